#include "edit/endpoint.h"

#include "edit/cut.h"
#include "edit/smooth.h"
#include "model/viewport.h"
#include "program/program.h"
#include "screen/cursor.h"
#include "screen/markers.h"
#include "screen/panels.h"
#include "screen/render.h"

namespace qg {
namespace {

constexpr int SheetMaxX = SheetWidth - 1;
constexpr int SheetMaxY = SheetHeight - 1;

// Refusals when a table could not take what the new curve needs; shown whatever
// ErrorSignal says, since the user cannot tell a full table from the screen.
constexpr const char* NoNewCurveText = "MEMORY FULL - NO NEW CURVE";
constexpr const char* NoNewEndpointText = "MEMORY FULL - NO NEW ENDPOINT";

void refuse_for_memory(Program& p, const char* text) {
  refuse_key(p);
  show_message(p, text);
}

bool on_sheet(Point c) { return c.x >= 0 && c.x <= SheetMaxX && c.y >= 0 && c.y <= SheetMaxY; }

// A new curve needs a free curve slot and room in the PixelStore; after a full redraw
// that could not record everything, curves on the screen cannot be taken off exactly.
bool room_for_new_curve(const Program& p) {
  const Drawing& d = p.drawing;
  return d.curve_count < CurveCapacity && d.pixel_next < PixelCapacity && !p.render.store_full;
}

// Whether end k at the cursor would need a new endpoint, and the table has no room for it
// beside the new endpoints the curve already holds.
bool endpoint_table_short(const Program& p, int k) {
  const Curve& c = p.drawing.curves[p.drawing.current_curve];
  if (k == 1 && p.view.cursor == c.start) return false;
  if (find_endpoint_at(p.drawing, p.view.cursor) >= 0) return false;
  const int held = (k == 1 && p.edit.active_end[0].endpoint == -1) ? 1 : 0;
  return p.drawing.endpoint_count + held + 1 > EndpointCapacity;
}

// With AutoSmooth, a curve started where the curve added last ended continues it without
// a kink: end 0 gets the tangent through that curve's last control point.
void auto_smooth(Program& p, Point start) {
  const int cc = p.drawing.current_curve;
  if (!p.settings.auto_smooth || cc == 0) return;
  const Curve& last = p.drawing.curves[cc - 1];
  if (last.kind == KindDeleted || !(last.end == start)) return;
  smooth_through(p, last.control2 == last.end ? last.control1 : last.control2);
}

void start_endpoint(Program& p) {
  if (!room_for_new_curve(p)) {
    refuse_for_memory(p, NoNewCurveText);
    return;
  }
  if (endpoint_table_short(p, 0)) {
    refuse_for_memory(p, NoNewEndpointText);
    return;
  }
  EditState& e = p.edit;
  Curve& c = p.drawing.curves[p.drawing.current_curve];
  c.start = p.view.cursor;
  c.control1 = p.view.cursor;
  e.control_under = {0, 0};
  e.control_marked = {0, 0};
  mark_endpoint(p, 0);
  e.edit_mode = LineFirstEnd;
  // The rubber band is recorded from here and overwritten each time until F3.
  c.pixels_begin = p.drawing.pixel_next;
  c.pixels_end = p.drawing.pixel_next;
  e.selected_end = 0;
  e.active_end[0].smoothing = 0;
  e.active_end[1].smoothing = 0;
  auto_smooth(p, c.start);
}

void end_endpoint(Program& p) {
  if (endpoint_table_short(p, 1)) {
    refuse_for_memory(p, NoNewEndpointText);
    return;
  }
  EditState& e = p.edit;
  const int cc = p.drawing.current_curve;
  Curve& c = p.drawing.curves[cc];
  const bool following = e.edit_mode == LineFollow;
  c.kind = KindStraight;
  c.end = p.view.cursor;
  c.control2 = p.view.cursor;
  if (following) erase_curve(p, cc);
  mark_endpoint(p, 1);
  if (following) {
    CursorLifted lift(p);
    PixelWriter w = store_writer(p, c.pixels_begin);
    draw_recorded_line(p, pixel_x(p.view, c.start.x), pixel_y(p.view, c.start.y),
                       pixel_x(p.view, c.end.x), pixel_y(p.view, c.end.y), 3, w, LineEnds::Neither,
                       line_style_for(p.settings.line_weight));
    c.pixels_end = store_index(p, w.next);
  } else {
    c.pixels_end = p.drawing.pixel_next;
  }
  c.weight = p.settings.line_weight;
  e.edit_mode = CurveStraight;
  e.selected_end = 1;
}

}  // namespace

void define_endpoint(Program& p) {
  if (!p.settings.drawing_shown) {
    refuse_with_message(p, "DRAWING REMOVED");
    return;
  }
  if (!on_sheet(p.view.cursor)) {
    refuse_with_message(p, "ENDPT MUST BE ON DRAWING");
    return;
  }
  switch (p.edit.edit_mode) {
    case Free: start_endpoint(p); break;
    case LineFirstEnd:
    case LineFollow: end_endpoint(p); break;
    case CutWalk: cut_at_cursor(p); break;
    default: refuse_key(p); break;
  }
}

}  // namespace qg
