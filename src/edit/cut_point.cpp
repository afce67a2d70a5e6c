#include "edit/cut_point.h"

#include <cmath>
#include <cstdint>

#include "program/program.h"

namespace qg {
namespace {

constexpr double ProbeOffset = 0.001;  // t step of the central difference for the tangent
constexpr double FlatLimit = 1e-05;    // |xp - xm| below this: a vertical tangent
constexpr double ZeroLimit = 1e-10;
// 2 pi / 3 to seven decimals; the root order and values depend on exactly this constant.
constexpr double AngleStep = 2.0943951;

double sgn(double v) { return v < 0.0 ? -1.0 : (v > 0.0 ? 1.0 : 0.0); }

double evaluate(const double poly[4], double t) {
  return poly[0] + poly[1] * t + poly[2] * (t * t) + poly[3] * (t * t * t);
}

// v + 0.5 truncated toward zero, kept in 16 bits as the sheet coordinate it becomes. Values
// beyond the 32-bit range (never reached by sheet geometry) are held at its ends first.
int16_t round_unit(double v) {
  const double r = std::trunc(v + 0.5);
  const double held = r < -2147483648.0 ? -2147483648.0 : (r > 2147483647.0 ? 2147483647.0 : r);
  return static_cast<int16_t>(static_cast<int32_t>(held));
}

// Power form of one axis: start s, controls c1, c2, end e; the coefficient combinations wrap
// in 16 bits before they become doubles.
void axis_polynomial(int16_t s, int16_t c1, int16_t c2, int16_t e, double poly[4]) {
  poly[0] = s;
  poly[1] = static_cast<int16_t>(3 * (c1 - s));
  poly[2] = static_cast<int16_t>(3 * (s - 2 * c1 + c2));
  poly[3] = static_cast<int16_t>(3 * (c1 - c2) + e - s);
}

int solve_true_cubic(const double poly[4], double v, double roots[3]) {
  const double a2 = poly[2] / poly[3], a1 = poly[1] / poly[3], a0 = (poly[0] - v) / poly[3];
  const double q = (a2 * a2 - 3.0 * a1) / 9.0;
  const double r = (2.0 * a2 * a2 * a2 - 9.0 * a2 * a1 + 27.0 * a0) / 54.0;
  const double w = q * q * q - r * r;
  if (w >= 0.0 && std::fabs(q) >= ZeroLimit) {
    // Rounding can push the cosine a hair past 1; held so the angle stays finite.
    double c = r / std::sqrt(q * q * q);
    c = c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
    const double theta = std::acos(c);
    const double m = -2.0 * std::sqrt(q), s = a2 / 3.0;
    roots[0] = m * std::cos(theta / 3.0) - s;
    roots[1] = m * std::cos(theta / 3.0 + AngleStep) - s;
    roots[2] = m * std::cos(theta / 3.0 + 2.0 * AngleStep) - s;
    return 3;
  }
  if (w >= 0.0) {
    roots[0] = -a2 / 3.0;
    return 1;
  }
  const double big = std::pow(std::sqrt(-w) + std::fabs(r), 1.0 / 3.0);
  roots[0] = -sgn(r) * (big + q / big) - a2 / 3.0;
  return 1;
}

int solve_quadratic(const double poly[4], double v, double roots[3]) {
  const double p0 = poly[0] - v, p1 = poly[1], p2 = poly[2];
  const double delta = p1 * p1 - 4.0 * p2 * p0;
  if (delta < 0.0) return 0;
  // With p1 = 0, sgn gives 0 and q is 0: the one root reported is t = 0.
  const double q = -0.5 * (p1 + sgn(p1) * std::sqrt(delta));
  roots[0] = q / p2;
  if (std::fabs(q) <= ZeroLimit) return 1;
  roots[1] = p0 / q;
  return 2;
}

// One probe: the roots of `axis` = v, then the root in [0, 1] whose `other` value lies
// closest to w. Sets t and the other value; 0 when no root lies in [0, 1].
int probe(const double axis[4], double v, const double other[4], double w, double& t,
          double& value) {
  double roots[3] = {0.0, 0.0, 0.0};
  const int n = solve_cubic(axis, v, roots);
  if (n == 0) return 0;
  value = closest_root(other, w, n, roots);
  t = roots[0];
  return t < 0.0 ? 0 : 1;
}

void set_tangent_point(Program& p, const double xs[4], const double ys[4], double t) {
  const Point cut = p.edit.cut_point;
  const double xp = evaluate(xs, t + ProbeOffset), yp = evaluate(ys, t + ProbeOffset);
  const double xm = evaluate(xs, t - ProbeOffset), ym = evaluate(ys, t - ProbeOffset);
  if (std::fabs(xp - xm) < FlatLimit) {
    p.edit.tangent_point = Point{cut.x, p.view.view_min_y};
    return;
  }
  const double m = (ym - yp) / (xm - xp);
  const double through = ym - m * xm;
  const double k = (cut.y + through) - (m * cut.x + through);
  const Viewport& v = p.view;
  // A cut point on the left or top edge of the view would be its own tangent point, which
  // gives no direction; the opposite edge does.
  if (std::fabs(m) < 1.0) {
    p.edit.tangent_point = Point{v.view_min_x, round_unit(m * v.view_min_x + k)};
    if (p.edit.tangent_point == cut) {
      p.edit.tangent_point = Point{v.view_max_x, round_unit(m * v.view_max_x + k)};
    }
  } else {
    p.edit.tangent_point = Point{round_unit((v.view_min_y - k) / m), v.view_min_y};
    if (p.edit.tangent_point == cut) {
      p.edit.tangent_point = Point{round_unit((v.view_max_y - k) / m), v.view_max_y};
    }
  }
}

}  // namespace

int solve_cubic(const double poly[4], double v, double roots[3]) {
  if (poly[3] != 0.0) return solve_true_cubic(poly, v, roots);
  if (poly[2] != 0.0) return solve_quadratic(poly, v, roots);
  if (poly[1] != 0.0) {
    roots[0] = (v - poly[0]) / poly[1];
    return 1;
  }
  return 0;
}

double closest_root(const double other[4], double w, int n, double roots[3]) {
  int best = -1;
  double best_value = 0.0;
  for (int i = 0; i < n; ++i) {
    if (roots[i] < 0.0 || roots[i] > 1.0) continue;
    const double value = evaluate(other, roots[i]);
    // Strictly closer only: of two roots at the same distance the earlier one stays.
    if (best < 0 || std::fabs(value - w) < std::fabs(best_value - w)) {
      best = i;
      best_value = value;
    }
  }
  roots[0] = best < 0 ? -1.0 : roots[best];
  return best_value;
}

int find_cut_point(Program& p) {
  const Curve& c = p.drawing.curves[p.edit.cut_curve];
  const Point cursor = p.view.cursor;
  p.edit.cut_point = cursor;
  const double cx = cursor.x, cy = cursor.y;
  double xs[4], ys[4];
  axis_polynomial(c.start.x, c.control1.x, c.control2.x, c.end.x, xs);
  axis_polynomial(c.start.y, c.control1.y, c.control2.y, c.end.y, ys);

  double t_a = 0.0, y_a = 0.0, t_b = 0.0, x_b = 0.0;
  const int vertical = probe(xs, cx, ys, cy, t_a, y_a);
  const int horizontal = probe(ys, cy, xs, cx, t_b, x_b);
  if (!vertical && !horizontal) return 0;

  double t = t_a;
  if (!vertical || (horizontal && std::fabs(cy - y_a) > std::fabs(cx - x_b))) {
    t = t_b;
    p.edit.cut_point.x = round_unit(x_b);
  } else {
    p.edit.cut_point.y = round_unit(y_a);
  }
  set_tangent_point(p, xs, ys, t);
  return 1;
}

}  // namespace qg
