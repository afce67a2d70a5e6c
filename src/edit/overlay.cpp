#include "edit/overlay.h"

#include "edit/curve_define.h"
#include "model/viewport.h"
#include "program/program.h"
#include "screen/cga.h"
#include "screen/cursor.h"
#include "screen/markers.h"
#include "screen/render.h"

namespace qg {
namespace {

Curve& current(Program& p) { return p.drawing.curves[p.drawing.current_curve]; }

Point& control_of(Curve& c, int end) { return end == 0 ? c.control1 : c.control2; }

bool is_curve_mode(EditMode mode) {
  return mode == CurveStraight || mode == CurveShaping || mode == CutFirstCurve;
}

// A control point's one-pixel mark shows on any colour.
int mark_colour(int under) { return under == 3 ? 0 : 3; }

// The end whose control point carries a mark on the screen, or -1.
int marked_end(const Program& p) {
  const EditState& e = p.edit;
  const int k = 1 - e.selected_end;
  return e.edit_mode == CurveShaping && e.control_marked[k] ? k : -1;
}

// The new end's ring went on over the start's tangent, and the end's own tangent (when
// shown) over both: they come off before that tangent goes, in reverse order.
void lift_end_ring(Program& p) {
  if (p.edit.active_end[1].smoothing && p.settings.tangents_shown) erase_tangent(p, 1);
  remove_new_endpoint_marker(p, 1);
}

// The ring goes on again, marked with the cursor marker standing on the end as when F1
// placed it; the end's tangent is drawn again by the caller.
void put_back_end_ring(Program& p) {
  const Point cursor = p.view.cursor;
  p.view.cursor = p.drawing.curves[p.drawing.current_curve].end;
  draw_cursor(p, CursorMove);
  mark_endpoint(p, 1);
  p.view.cursor = cursor;
  draw_cursor(p, CursorMove);
}

}  // namespace

bool end_marker_over_start_tangent(const Program& p) {
  const EditState& e = p.edit;
  const ActiveEnd& start = e.active_end[0];
  const ActiveEnd& end = e.active_end[1];
  if (!e.new_curve || end.endpoint != -1 || !start.smoothing) return false;
  for (int i = start.tangent_begin; i < start.tangent_end; ++i) {
    const PixelEntry& t = e.tangent_buffer[static_cast<size_t>(i)];
    if (t.under == 3) continue;
    for (const PixelEntry& r : end.marker_under) {
      if (r.x == t.x && r.y == t.y) return true;
    }
  }
  return false;
}

void lift_control_mark(Program& p) {
  const int k = marked_end(p);
  if (k < 0) return;
  const Point q = control_of(current(p), k);
  CursorLifted lift(p);
  put_pixel(p.machine, pixel_x(p.view, q.x), pixel_y(p.view, q.y), p.edit.control_under[k]);
}

void put_down_control_mark(Program& p) {
  const int k = marked_end(p);
  if (k < 0) return;
  const Point q = control_of(current(p), k);
  const int px = pixel_x(p.view, q.x), py = pixel_y(p.view, q.y);
  CursorLifted lift(p);
  p.edit.control_under[k] = static_cast<int16_t>(get_pixel(p.machine, px, py));
  put_pixel(p.machine, px, py, mark_colour(p.edit.control_under[k]));
}

void mark_control_point_left(Program& p, int left) {
  EditState& e = p.edit;
  const int now = e.selected_end;
  const Point q = control_of(current(p), left);
  const int px = pixel_x(p.view, q.x);
  const int py = pixel_y(p.view, q.y);
  erase_curve(p, p.drawing.current_curve);
  if (pixel_x(p.view, p.view.cursor.x) == px && pixel_y(p.view, p.view.cursor.y) == py) {
    e.control_under[left] = e.control_under[now];
    e.control_marked[left] = e.control_marked[now];
  } else {
    {
      // The marker at the new place may cover the point just left: it comes off while that
      // point is read and marked, and keeps the mark when it goes on again.
      CursorLifted lift(p);
      e.control_under[left] = static_cast<int16_t>(get_pixel(p.machine, px, py));
      e.control_marked[left] = 1;
      put_pixel(p.machine, px, py, mark_colour(e.control_under[left]));
    }
    // The mark left under the cursor's centre vanishes when the cursor moves on; a control
    // point never marked has nothing there to take away.
    if (e.control_marked[now]) {
      PixelEntry& centre = p.screen.cursor_under[3];
      centre.under = e.control_under[now];
      // The curve may have been recorded over that mark since; its record must give back
      // what lay under the mark, not the mark.
      const Curve& cc = p.drawing.curves[p.drawing.current_curve];
      for (int32_t i = cc.pixels_begin; i < cc.pixels_end; ++i) {
        PixelEntry& entry = p.drawing.pixel_store[i];
        if (entry.x == centre.x && entry.y == centre.y) entry.under = centre.under;
      }
    }
    e.control_marked[now] = 0;
  }
  repaint_curve(p, p.drawing.current_curve, 3, CurveLook::Normal);
}

void take_off_shaping_aids(Program& p) {
  EditState& e = p.edit;
  Curve& c = current(p);
  // The curve went on after the mark, so it comes off first; its emptied range leaves
  // nothing for a later erase.
  erase_curve(p, p.drawing.current_curve);
  c.pixels_end = c.pixels_begin;
  e.selected_end = static_cast<int16_t>(1 - e.selected_end);
  const Point q = control_of(c, e.selected_end);
  // The cursor marker may cover the mark: off first, so that it does not put the mark back.
  CursorLifted lift(p);
  if (e.control_marked[e.selected_end]) {
    put_pixel(p.machine, pixel_x(p.view, q.x), pixel_y(p.view, q.y),
              e.control_under[e.selected_end]);
  }
}

void uncover_tangents(Program& p) {
  const EditMode mode = p.edit.edit_mode;
  if (is_curve_mode(mode) || mode == LineFollow) erase_curve(p, p.drawing.current_curve);
  lift_control_mark(p);
}

void cover_tangents(Program& p) {
  put_down_control_mark(p);
  const EditMode mode = p.edit.edit_mode;
  Curve& c = current(p);
  if (mode == LineFollow) {
    c.pixels_end = c.pixels_begin;  // its old range is off already
    update_rubber_band(p);
  } else if (is_curve_mode(mode)) {
    draw_curve(p, p.drawing.current_curve, CursorCare::KeepOnTop);
    repaint_curve(p, p.drawing.current_curve, 3, CurveLook::Normal);
  }
}

void lay_tangent(Program& p, int end, const std::function<void()>& record) {
  EditState& e = p.edit;
  const int other = 1 - end;
  const bool shown = p.settings.tangents_shown != 0;
  // In a line the band is off already: S took it off before the choice.
  const bool curve_shown = e.edit_mode != LineFirstEnd && e.edit_mode != LineFollow;
  const int cc = p.drawing.current_curve;
  if (curve_shown) erase_curve(p, cc);
  lift_control_mark(p);
  if (e.active_end[other].smoothing && shown) erase_tangent(p, other);
  {
    CursorLifted lift(p);
    record();
  }
  if (!shown) erase_tangent(p, end);
  if (e.active_end[other].smoothing && shown) draw_tangent(p, other);
  put_down_control_mark(p);
  if (curve_shown) draw_curve(p, cc, CursorCare::KeepOnTop);
}

void stop_tangent(Program& p, int end) {
  EditState& e = p.edit;
  const EditMode mode = e.edit_mode;
  const bool curve_on_top = mode == CurveStraight || mode == CurveShaping;
  const bool end_ring_over = end == 0 && curve_on_top && end_marker_over_start_tangent(p);
  e.active_end[end].smoothing = 0;
  uncover_tangents(p);
  if (end_ring_over) {
    lift_end_ring(p);
    erase_tangent(p, end);
    put_back_end_ring(p);
  } else {
    erase_tangent(p, end);
  }
  cover_tangents(p);
  if (curve_on_top && e.active_end[1 - end].smoothing && p.settings.tangents_shown) {
    draw_tangent(p, 1 - end);
  }
}

void hide_tangent(Program& p, int end) {
  uncover_tangents(p);
  erase_tangent(p, end);
  cover_tangents(p);
}

void take_off_tangents(Program& p) {
  const bool remark_end = end_marker_over_start_tangent(p) && p.view.cursor == current(p).end;
  if (remark_end) {
    if (p.edit.active_end[1].smoothing) erase_tangent(p, 1);
    remove_new_endpoint_marker(p, 1);
  }
  for (int end = 0; end < 2; ++end) {
    if (p.edit.active_end[end].smoothing && !(remark_end && end == 1)) erase_tangent(p, end);
  }
  if (remark_end) mark_endpoint(p, 1);
}

void take_off_curve_aids(Program& p) {
  EditState& e = p.edit;
  erase_curve(p, p.drawing.current_curve);
  const bool end_ring_first = end_marker_over_start_tangent(p);
  if (end_ring_first) {
    if (e.active_end[1].smoothing) {
      e.active_end[1].smoothing = 0;
      erase_tangent(p, 1);
    }
    remove_new_endpoint_marker(p, 1);
  }
  for (int k = 0; k < 2; ++k) {
    if (!e.active_end[k].smoothing) continue;
    e.active_end[k].smoothing = 0;
    erase_tangent(p, k);
  }
  if (!e.new_curve) return;  // a changed curve's ends are stored endpoints: no new rings
  if (e.active_end[1].endpoint == -1 && !end_ring_first) remove_new_endpoint_marker(p, 1);
  if (e.active_end[0].endpoint < 0) remove_new_endpoint_marker(p, 0);
}

}  // namespace qg
