#include "edit/cut_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "program/program.h"

namespace qg::test {
namespace {

// The three-root case worked out in long double with the same 2.0943951 angle step, so the
// order and the small error the step brings are both part of the expectation.
std::vector<long double> three_roots_reference(const double poly[4], double v) {
  const long double a2 = static_cast<long double>(poly[2]) / poly[3];
  const long double a1 = static_cast<long double>(poly[1]) / poly[3];
  const long double a0 = (static_cast<long double>(poly[0]) - v) / poly[3];
  const long double q = (a2 * a2 - 3 * a1) / 9, r = (2 * a2 * a2 * a2 - 9 * a2 * a1 + 27 * a0) / 54;
  const long double theta = std::acos(r / std::sqrt(q * q * q));
  const long double m = -2 * std::sqrt(q), s = a2 / 3, step = 2.0943951L;
  return {m * std::cos(theta / 3) - s, m * std::cos(theta / 3 + step) - s,
          m * std::cos(theta / 3 + 2 * step) - s};
}

TEST(SolveCubicTest, ThreeRootsSmallestLargestMiddle) {
  // (t - 0.2)(t - 0.5)(t - 0.9)
  const double poly[4] = {-0.09, 0.73, -1.6, 1.0};
  double roots[3] = {};
  ASSERT_EQ(solve_cubic(poly, 0.0, roots), 3);
  const auto ref = three_roots_reference(poly, 0.0);
  const double exact[3] = {0.2, 0.9, 0.5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(roots[i], static_cast<double>(ref[i]), 1e-12) << i;
    EXPECT_NEAR(roots[i], exact[i], 1e-6) << i;
  }
  // The same cubic shifted by the target value.
  const double shifted[4] = {99.91, 0.73, -1.6, 1.0};
  ASSERT_EQ(solve_cubic(shifted, 100.0, roots), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(roots[i], exact[i], 1e-6) << i;
}

TEST(SolveCubicTest, SingleAndLowerDegreeRoots) {
  struct Case {
    double poly[4];
    double v;
    int count;
    double roots[2];
  };
  const Case cases[] = {
      // t^3 + t - 2 = (t - 1)(t^2 + t + 2): W < 0, R < 0.
      {{-2.0, 1.0, 0.0, 1.0}, 0.0, 1, {1.0, 0.0}},
      // t^3 + t + 2: W < 0, R > 0, root -1.
      {{0.0, 1.0, 0.0, 1.0}, -2.0, 1, {-1.0, 0.0}},
      // (t - 0.5)^3: Q = 0, the single root -a2 / 3.
      {{-0.125, 0.75, -1.5, 1.0}, 0.0, 1, {0.5, 0.0}},
      // 2t^2 - 3t + 1: q = 2, roots q / p2 then (p0 - v) / q.
      {{1.0, -3.0, 2.0, 0.0}, 0.0, 2, {1.0, 0.5}},
      // p1 > 0: t^2 + 3t + 2 = 0, q = -2, roots -2 and -1.
      {{2.0, 3.0, 1.0, 0.0}, 0.0, 2, {-2.0, -1.0}},
      // t^2 = 0: q = 0.
      {{0.0, 0.0, 1.0, 0.0}, 0.0, 1, {0.0, 0.0}},
      // t^2 = 0.25 with p1 = 0: sgn(0) = 0 makes q = 0 and the one root reported 0.
      {{0.0, 0.0, 1.0, 0.0}, 0.25, 1, {0.0, 0.0}},
      // Linear.
      {{1.0, 4.0, 0.0, 0.0}, 3.0, 1, {0.5, 0.0}},
  };
  for (const Case& c : cases) {
    double roots[3] = {7.0, 7.0, 7.0};
    ASSERT_EQ(solve_cubic(c.poly, c.v, roots), c.count) << c.poly[0] << " " << c.v;
    for (int i = 0; i < c.count; ++i) EXPECT_NEAR(roots[i], c.roots[i], 1e-12) << i;
  }
}

TEST(SolveCubicTest, NoRoots) {
  double roots[3] = {};
  const double complex_pair[4] = {1.0, 0.0, 1.0, 0.0};  // t^2 + 1
  EXPECT_EQ(solve_cubic(complex_pair, 0.0, roots), 0);
  const double constant[4] = {100.0, 0.0, 0.0, 0.0};
  EXPECT_EQ(solve_cubic(constant, 100.0, roots), 0);
  EXPECT_EQ(solve_cubic(constant, 50.0, roots), 0);
}

TEST(ClosestRootTest, ChoosesNearestInUnitRange) {
  const double other[4] = {0.0, 200.0, 0.0, 0.0};  // 200 t
  struct Case {
    std::vector<double> roots;
    double w;
    double t;
    double value;
  };
  const Case cases[] = {
      {{0.1, 0.9, 0.5}, 110.0, 0.5, 100.0},
      {{0.25, 0.75}, 100.0, 0.25, 50.0},  // a tie keeps the earlier root
      {{0.75, 0.25}, 100.0, 0.75, 150.0},
      {{-1e-12, 1.0 + 1e-12, 0.6}, 0.0, 0.6, 120.0},  // just outside [0, 1]: not used
      {{1.0 + 1e-12, 0.0}, 300.0, 0.0, 0.0},          // the ends themselves count
  };
  for (const Case& c : cases) {
    double roots[3] = {};
    for (size_t i = 0; i < c.roots.size(); ++i) roots[i] = c.roots[i];
    const double value = closest_root(other, c.w, static_cast<int>(c.roots.size()), roots);
    EXPECT_DOUBLE_EQ(roots[0], c.t) << c.w;
    EXPECT_DOUBLE_EQ(value, c.value) << c.w;
  }
  double outside[3] = {-0.5, 1.5, -1e-15};
  closest_root(other, 0.0, 3, outside);
  EXPECT_EQ(outside[0], -1.0);
}

struct FindCutPointTest : ::testing::Test {
  FindCutPointTest() : program(std::make_unique<Program>()), p(*program) {}

  void curve(Point start, Point c1, Point c2, Point end) {
    Curve& c = p.drawing.curves[3];
    c = Curve{KindBezier, start, end, c1, c2, 100, 0, 0};
    p.edit.cut_curve = 3;
  }
  void view_min(int16_t x, int16_t y) {
    p.view.view_min_x = x;
    p.view.view_min_y = y;
  }
  int find_at(Point cursor) {
    p.view.cursor = cursor;
    return find_cut_point(p);
  }

  std::unique_ptr<Program> program;
  Program& p;
};

TEST_F(FindCutPointTest, StraightLines) {
  view_min(-30, -60);
  curve({100, 100}, {100, 100}, {400, 100}, {400, 100});
  ASSERT_EQ(find_at({250, 100}), 1);
  EXPECT_EQ(p.edit.cut_point, (Point{250, 100}));
  EXPECT_EQ(p.edit.tangent_point, (Point{-30, 100}));
  curve({200, 50}, {200, 50}, {200, 500}, {200, 500});
  ASSERT_EQ(find_at({200, 300}), 1);
  EXPECT_EQ(p.edit.cut_point, (Point{200, 300}));
  EXPECT_EQ(p.edit.tangent_point, (Point{200, -60}));
}

// Controls at thirds make the axes linear in t, so both probes are exact.
TEST_F(FindCutPointTest, EqualDistancesTakeTheVerticalProbe) {
  curve({0, 0}, {64, 64}, {128, 128}, {192, 192});
  ASSERT_EQ(find_at({48, 96}), 1);  // vertical: (48, 48); horizontal: (96, 96); both 48 off
  EXPECT_EQ(p.edit.cut_point, (Point{48, 48}));
  EXPECT_EQ(p.edit.tangent_point, (Point{0, 0}));  // slope 1 meets the top edge
}

TEST_F(FindCutPointTest, SteepLineTakesTheHorizontalProbe) {
  view_min(-30, -60);
  curve({0, 0}, {32, 64}, {64, 128}, {96, 192});  // x = 96 t, y = 192 t
  ASSERT_EQ(find_at({24, 96}), 1);                // vertical 48 off, horizontal 24 off
  EXPECT_EQ(p.edit.cut_point, (Point{48, 96}));
  EXPECT_EQ(p.edit.tangent_point, (Point{-29, -60}));  // -60 / 2 + 0.5 truncated toward zero
}

// A cut point on the left or top edge of the view finds its tangent point on the opposite
// edge instead of on itself.
TEST_F(FindCutPointTest, CutPointOnTheViewEdge) {
  p.view.view_max_x = 400;
  p.view.view_max_y = 500;
  view_min(96, 0);
  curve({0, 0}, {64, 32}, {128, 64}, {192, 96});  // x = 192 t, y = 96 t: slope 0.5
  ASSERT_EQ(find_at({96, 48}), 1);
  EXPECT_EQ(p.edit.cut_point, (Point{96, 48}));
  EXPECT_EQ(p.edit.tangent_point, (Point{400, 200}));
  view_min(0, 96);
  curve({0, 0}, {32, 64}, {64, 128}, {96, 192});  // x = 96 t, y = 192 t: slope 2
  ASSERT_EQ(find_at({48, 96}), 1);
  EXPECT_EQ(p.edit.cut_point, (Point{48, 96}));
  EXPECT_EQ(p.edit.tangent_point, (Point{250, 500}));
}

// Expected values from an independent computation: the curve's roots found numerically in 40
// digits, the slope from the analytic derivative.
TEST_F(FindCutPointTest, BezierCurve) {
  curve({100, 500}, {200, 100}, {500, 100}, {700, 400});
  struct Case {
    Point view_min, cursor, cut, tangent;
  };
  const Case cases[] = {
      // t = 0.40502, y = 204.18 (35.8 off) beats x = 242.14 (57.9 off); slope -0.43416.
      {{0, 0}, {300, 240}, {300, 204}, {0, 334}},
      {{-30, -60}, {300, 240}, {300, 204}, {-30, 347}},
      // Two horizontal roots (t = 0.29091, 0.78680); the vertical one is closer; slope 0.90982.
      {{0, 0}, {600, 250}, {600, 282}, {0, -263}},
      // Horizontal roots at t = 0.09167 and 1; x = 132.31 (2.3 off) beats y = 405.73;
      // slope -2.4413 meets the top edge.
      {{-30, -60}, {130, 400}, {132, 400}, {320, -60}},
  };
  for (const Case& c : cases) {
    view_min(c.view_min.x, c.view_min.y);
    ASSERT_EQ(find_at(c.cursor), 1) << c.cursor.x;
    EXPECT_EQ(p.edit.cut_point, c.cut) << c.cursor.x;
    EXPECT_EQ(p.edit.tangent_point, c.tangent) << c.cursor.x;
  }
}

TEST_F(FindCutPointTest, NoPointLeavesCursorAndTangent) {
  curve({100, 100}, {100, 100}, {400, 100}, {400, 100});
  p.edit.tangent_point = Point{7, 8};
  EXPECT_EQ(find_at({500, 200}), 0);  // beyond the line's end and off its y
  EXPECT_EQ(p.edit.cut_point, (Point{500, 200}));
  EXPECT_EQ(p.edit.tangent_point, (Point{7, 8}));
}

}  // namespace
}  // namespace qg::test
