#include "edit/cut.h"

#include "edit/cut_point.h"
#include "edit/modify.h"
#include "edit/smooth.h"
#include "model/viewport.h"
#include "program/program.h"
#include "screen/cga.h"
#include "screen/cursor.h"
#include "screen/markers.h"
#include "screen/panels.h"
#include "screen/render.h"

namespace qg {
namespace {

constexpr int CutColour = 3;

// The sheet position of a recorded screen pixel.
Point sheet_point(const Viewport& v, const PixelEntry& e) {
  return Point{static_cast<int16_t>((e.x - v.scroll_x) * v.zoom),
               static_cast<int16_t>((e.y - v.scroll_y) * v.zoom)};
}

// An endpoint off the sheet would be read as deleted (negative x) or never be reachable.
bool on_sheet(Point u) { return u.x >= 0 && u.x < SheetWidth && u.y >= 0 && u.y < SheetHeight; }

// A cut commits two curves and one endpoint before it deletes the cut curve; shown
// whatever ErrorSignal says, since a full table cannot be seen on the screen.
constexpr const char* NoNewCurveText = "MEMORY FULL - NO NEW CURVE";
constexpr const char* NoNewEndpointText = "MEMORY FULL - NO NEW ENDPOINT";

// Whether the tables take what a cut adds; refuses with the reason when not. After a full
// redraw that could not record everything, the curves on the screen cannot be taken off
// exactly, so no curve can be built either.
bool room_for_cut(Program& p) {
  const Drawing& d = p.drawing;
  const char* reason = nullptr;
  if (d.curve_count + 2 > CurveCapacity || d.pixel_next >= PixelCapacity || p.render.store_full) {
    reason = NoNewCurveText;
  } else if (d.endpoint_count + 1 > EndpointCapacity) {
    reason = NoNewEndpointText;
  }
  if (!reason) return true;
  refuse_key(p);
  show_message(p, reason);
  return false;
}

Point curve_point(const Curve& c, int k) { return k == 0 ? c.start : c.end; }
Point control_point(const Curve& c, int k) { return k == 0 ? c.control1 : c.control2; }

// Esc in CutFirstCurve puts the ring around the cut point back as if a new marker stood
// there. On an existing endpoint none was drawn, so the ring is kept as it is now (cursor
// marker off), and putting it back changes nothing.
void keep_ring_at_cut_point(Program& p) {
  constexpr int RingDx[MarkerPixels] = {-1, 0, 1, -1, 0, 1, -1, 1};
  constexpr int RingDy[MarkerPixels] = {-1, -1, -1, 1, 1, 1, 0, 0};
  const int px = pixel_x(p.view, p.edit.cut_point.x), py = pixel_y(p.view, p.edit.cut_point.y);
  CursorLifted lift(p);
  for (int i = 0; i < MarkerPixels; ++i) {
    const int x = px + RingDx[i], y = py + RingDy[i];
    p.edit.active_end[0].marker_under[i] =
        PixelEntry{static_cast<int16_t>(x), static_cast<int16_t>(y),
                   static_cast<int16_t>(get_pixel(p.machine, x, y))};
  }
}

// The straight replacement curve from its start to its end, without the two end pixels,
// recorded from its pixels_begin.
void draw_straight_replacement(Program& p, Curve& c) {
  CursorLifted lift(p);
  PixelWriter w = store_writer(p, c.pixels_begin);
  draw_recorded_line(p, pixel_x(p.view, c.start.x), pixel_y(p.view, c.start.y),
                     pixel_x(p.view, c.end.x), pixel_y(p.view, c.end.y), CutColour, w,
                     LineEnds::Neither, line_style_for(c.weight));
  c.pixels_end = store_index(p, w.next);
}

// Both ends of the replacement curve follow the cut curve: its far end along the cut curve's
// own direction at that endpoint, the cut point along the cut curve's tangent there.
void set_replacement_tangents(Program& p, const Curve& cut, int k) {
  EditState& e = p.edit;
  e.selected_end = 1;
  e.active_end[0].smoothing = 0;
  int j = k;
  // An end without a direction of its own (control point on its point) looks to the other.
  if (curve_point(cut, j) == control_point(cut, j)) j = 1 - j;
  smooth_through(p, control_point(cut, j));
  e.selected_end = 0;
  smooth_through(p, e.tangent_point);
}

}  // namespace

void cut_curve(Program& p) {
  EditState& e = p.edit;
  if (e.edit_mode != Free || !p.settings.drawing_shown) {
    refuse_key(p);
    return;
  }
  if (!room_for_cut(p)) return;
  const int endpoint = find_endpoint_at(p.drawing, p.view.cursor);
  if (endpoint < 0) {
    refuse_with_message(p, "NOT ON ENDPOINT");
    return;
  }
  const int c = select_curve_at_endpoint(p, endpoint, ChoiceFor::Cutting);
  if (c < 0) return;
  const Curve& curve = p.drawing.curves[c];
  if (curve.pixels_begin == curve.pixels_end) {
    unhighlight_curve(p, c);  // nothing to see, but nothing kept either
    refuse_key(p);
    return;
  }
  e.walk = WalkRange{WalkBuffer::PixelStore, curve.pixels_begin, curve.pixels_end,
                     p.view.cursor == curve.start ? curve.pixels_begin : curve.pixels_end - 1};
  e.cut_walk_save = e.walk;
  e.saved_cursor = p.view.cursor;
  e.cut_stage = 0;
  e.edit_mode = CutWalk;
  e.cut_curve = static_cast<int16_t>(c);
  p.view.cursor = sheet_point(p.view, p.drawing.pixel_store[e.walk.position]);
  draw_cursor(p, CursorMove);
}

void cut_at_cursor(Program& p) {
  if (!find_cut_point(p) || !on_sheet(p.edit.cut_point)) {
    refuse_key(p);
    return;
  }
  build_cut_curve(p, 0);
}

void build_cut_curve(Program& p, int k) {
  EditState& e = p.edit;
  const Curve& cut = p.drawing.curves[e.cut_curve];
  Curve& c = p.drawing.curves[p.drawing.current_curve];
  // Only the walk over the cut curve is worth keeping; Esc in CutFirstCurve returns to it.
  if (e.walk.buffer == WalkBuffer::PixelStore) e.cut_walk_save.position = e.walk.position;
  c.start = c.control1 = e.cut_point;
  c.end = c.control2 = curve_point(cut, k);
  p.view.cursor = c.end;
  mark_endpoint(p, 1);
  p.view.cursor = e.cut_point;
  draw_cursor(p, CursorMove);
  mark_endpoint(p, 0);
  if (k == 0 && e.active_end[0].endpoint >= 0) keep_ring_at_cut_point(p);
  e.edit_mode = k == 0 ? CutFirstCurve : CurveStraight;
  e.control_under = {0, 0};
  e.control_marked = {0, 0};
  c.kind = KindStraight;
  c.weight = cut.weight;
  c.pixels_begin = p.drawing.pixel_next;
  draw_straight_replacement(p, c);
  set_replacement_tangents(p, cut, k);
}

}  // namespace qg
