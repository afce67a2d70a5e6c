#include "edit/smooth.h"

#include "edit/curve_define.h"
#include "edit/modify.h"
#include "edit/overlay.h"
#include "model/viewport.h"
#include "program/program.h"
#include "screen/cursor.h"
#include "screen/panels.h"
#include "screen/render.h"

namespace qg {
namespace {

constexpr int DrawColour = 3;
constexpr double Rounding = 0.5;
// Far outside any view yet safe to convert: a rounded intersection that misses the view is
// only compared with the bounds, never drawn, and out-of-range doubles must not reach int.
constexpr double CoordinateLimit = 32767.0;

// A sheet coordinate from tangent geometry: v + 0.5 truncated toward zero.
int rounded(double v) {
  double r = v + Rounding;
  if (!(r > -CoordinateLimit)) r = -CoordinateLimit;  // also catches NaN
  if (r > CoordinateLimit) r = CoordinateLimit;
  return static_cast<int>(r);
}

struct TangentEnds {
  int x1, y1, x2, y2;
};

bool in_range(int v, int low, int high) { return low <= v && v <= high; }

// Where the line y = m x + b meets the view's side at x = edge; off that side, where it
// crosses the horizontal edge tried first (`y_first`), or else the other one (`y_other`).
void clip_end(const Viewport& v, double m, double b, int edge, int y_first, int y_other, int& x,
              int& y) {
  y = rounded(m * edge + b);
  if (in_range(y, v.view_min_y, v.view_max_y)) {
    x = edge;
    return;
  }
  x = rounded((y_first - b) / m);
  if (in_range(x, v.view_min_x, v.view_max_x)) {
    y = y_first;
  } else {
    x = rounded((y_other - b) / m);
    y = y_other;
  }
}

// Where the line y = m x + b leaves the view to the left (first) and to the right (second).
TangentEnds clip_sloped(const Viewport& v, double m, double b) {
  TangentEnds t{};
  clip_end(v, m, b, v.view_min_x, v.view_max_y, v.view_min_y, t.x1, t.y1);
  clip_end(v, m, b, v.view_max_x, v.view_min_y, v.view_max_y, t.x2, t.y2);
  return t;
}

// A line through the top-left or bottom-right corner is found at that corner by both
// searches; its second end then goes to the opposite edge.
void separate_corner_ends(const Viewport& v, double m, double b, TangentEnds& t) {
  if (m == 0.0) return;
  if (t.x1 == v.view_min_x && t.y1 == v.view_min_y && t.y2 == v.view_min_y) {
    t.x2 = rounded((v.view_max_y - b) / m);
    t.y2 = v.view_max_y;
  }
  if (t.x1 == v.view_max_x && t.y1 == v.view_max_y && t.x2 == v.view_max_x) {
    t.x2 = rounded((v.view_min_y - b) / m);
    t.y2 = v.view_min_y;
  }
}

// The tangent through E and P clipped to the view; sets the end's slope.
TangentEnds tangent_ends(const Viewport& v, Point e, Point through, ActiveEnd& a) {
  if (through.x == e.x) {
    a.slope = VerticalSlope;
    return TangentEnds{e.x, v.view_min_y, e.x, v.view_max_y};
  }
  const double m = static_cast<double>(through.y - e.y) / static_cast<double>(through.x - e.x);
  const double b = e.y - m * e.x;
  a.slope = m;
  TangentEnds t = clip_sloped(v, m, b);
  separate_corner_ends(v, m, b, t);
  return t;
}

Point end_point(const Curve& c, int end) { return end == 0 ? c.start : c.end; }
Point control_point(const Curve& c, int end) { return end == 0 ? c.control1 : c.control2; }

// Records the tangent into end s's half of the TangentBuffer: from (x1, y1) up to E, then
// from E (recorded again, where the walk starts) to (x2, y2).
void record_tangent(Program& p, int s, Point e, const TangentEnds& t) {
  EditState& ed = p.edit;
  ActiveEnd& a = ed.active_end[s];
  const PixelEntry* base = ed.tangent_buffer.data();
  PixelWriter w = tangent_writer(p, s);
  const Viewport& v = p.view;
  const int ex = pixel_x(v, e.x), ey = pixel_y(v, e.y);
  draw_recorded_line(p, pixel_x(v, t.x1), pixel_y(v, t.y1), ex, ey, DrawColour, w, LineEnds::First,
                     LineStyle::Solid);
  a.walk_position = static_cast<int16_t>(w.next - base);
  draw_recorded_line(p, ex, ey, pixel_x(v, t.x2), pixel_y(v, t.y2), DrawColour, w, LineEnds::Both,
                     LineStyle::Solid);
  a.tangent_end = static_cast<int16_t>(w.next - base);
}

// The control point of curve c whose direction the tangent takes (steps 8 and 9 of S).
Point neighbour_control_point(Program& p, int c) {
  EditState& ed = p.edit;
  const Curve& nc = p.drawing.curves[c];
  const Curve& cur = p.drawing.curves[p.drawing.current_curve];
  int k;
  if (c == ed.last_smoothing_curve && nc.start == nc.end) {
    ed.closed_toggle = static_cast<int16_t>(1 - ed.closed_toggle);
    k = ed.closed_toggle;
  } else {
    k = end_point(cur, ed.selected_end) == nc.start ? 0 : 1;
  }
  // An end whose control point lies on it has no direction of its own.
  if (control_point(nc, k) == end_point(nc, k)) k = 1 - k;
  ed.last_smoothing_curve = static_cast<int16_t>(c);
  return control_point(nc, k);
}

// The endpoint S smooths against, or -1 when it has no other curve. Outside an edit the
// index may be left over from the last one (even past EndpointCount after a clear); the
// mode test refuses S there, so only a changed curve's fresh endpoint has its list read.
int smoothing_endpoint(const Program& p) {
  const EditState& ed = p.edit;
  const ActiveEnd& a = ed.active_end[ed.selected_end];
  const int e = a.endpoint == -2 ? ed.active_end[0].endpoint : a.endpoint;
  if (e < 0) return -1;
  if (ed.new_curve == 0) {
    if (e >= p.drawing.endpoint_count) return -1;
    const int first = p.drawing.endpoints[e].links;
    if (first < 0 || p.drawing.links[first].next == NoLink) return -1;
  }
  return e;
}

// Puts the cursor (and, when shaping, the selected control point) back onto the selected
// end before the choice. Returns false when S is not allowed in this mode.
bool prepare_for_choice(Program& p) {
  EditState& ed = p.edit;
  const Curve& cur = p.drawing.curves[p.drawing.current_curve];
  switch (ed.edit_mode) {
    case LineFirstEnd:
    case CurveStraight: return true;
    case LineFollow:
      p.view.cursor = cur.start;
      erase_curve(p, p.drawing.current_curve);
      draw_cursor(p, CursorMove);
      return true;
    case CurveShaping:
      p.view.cursor = end_point(cur, ed.selected_end);
      update_rubber_band(p);
      draw_cursor(p, CursorMove);
      return true;
    default: refuse_key(p); return false;
  }
}

}  // namespace

void smooth(Program& p) {
  EditState& ed = p.edit;
  if (ed.active_end[ed.selected_end].smoothing) {
    refuse_with_message(p, "ALREADY SMOOTHING");
    return;
  }
  const int e = smoothing_endpoint(p);
  if (e < 0) {
    refuse_with_message(p, "NO SMOOTHING CURVE");
    return;
  }
  const Point remembered = p.view.cursor;
  if (!prepare_for_choice(p)) return;
  const int c = select_curve_at_endpoint(p, e, ChoiceFor::Smoothing);
  if (c < 0) {
    p.view.cursor = remembered;
    if (ed.edit_mode == LineFollow || ed.edit_mode == CurveShaping) update_rubber_band(p);
    draw_cursor(p, CursorMove);
    return;
  }
  unhighlight_curve(p, c);  // ends the highlight of the choice
  smooth_through(p, neighbour_control_point(p, c));
}

void smooth_through(Program& p, Point through) {
  EditState& ed = p.edit;
  const int s = ed.selected_end;
  ActiveEnd& a = ed.active_end[s];
  a.smoothing = 1;
  const Point e = end_point(p.drawing.curves[p.drawing.current_curve], s);
  const TangentEnds t = tangent_ends(p.view, e, through, a);
  lay_tangent(p, s, [&] { record_tangent(p, s, e, t); });
  a.walk_started = 0;
  ed.walk = WalkRange{WalkBuffer::Tangents, a.tangent_begin, a.tangent_end, a.walk_position};
}

}  // namespace qg
