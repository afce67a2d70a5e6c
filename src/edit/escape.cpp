#include "edit/escape.h"

#include <cctype>

#include "edit/curve_define.h"
#include "edit/modify.h"
#include "screen/markers.h"
#include "screen/render.h"
#include "model/viewport.h"
#include "screen/cga.h"
#include "screen/cursor.h"
#include "screen/panels.h"
#include "program/program.h"

namespace qg {
namespace {

// Asks before ending the program; any key but Y gives the screen back.
void quit_prompt(Program& p) {
  uint8_t* save = p.screen.message_save_under.data();
  open_panel(p.machine, 0, 0, 200, 17, 0, 3, save);
  draw_text(p.machine, 1, 1, 3, "Quit Quillograph? (y/n)", MessageWrapColumn, 23);
  if (std::toupper(kbd_read(p.machine) & 0xFF) == 'Y') end_program(p);
  close_panel(p.machine, 0, 0, 200, 17, save);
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

bool making_curve(int mode) { return mode >= LineFirstEnd && mode <= CurveShaping; }

// Esc while the selected end is smoothing only drops that tangent. Returns false when
// nothing was smoothing and Esc must back out of the mode instead.
bool stop_smoothing(Program& p) {
  EditState& e = p.edit;
  const int mode = e.edit_mode;
  const int k = e.selected_end;
  if (!making_curve(mode) || !e.active_end[k].smoothing) return false;
  const bool curve_on_top = mode == CurveStraight || mode == CurveShaping;
  const bool end_ring_over = k == 0 && curve_on_top && end_marker_over_start_tangent(p);
  e.active_end[k].smoothing = 0;
  uncover_tangents(p);
  if (end_ring_over) {
    lift_end_ring(p);
    erase_tangent(p, k);
    put_back_end_ring(p);
  } else {
    erase_tangent(p, k);
  }
  cover_tangents(p);
  if (curve_on_top && e.active_end[1 - k].smoothing && p.settings.tangents_shown) {
    draw_tangent(p, 1 - k);
  }
  return true;
}

void cancel_line(Program& p) {
  if (p.edit.active_end[0].endpoint < 0) remove_new_endpoint_marker(p, 0);
  p.view.cursor = p.drawing.curves[p.drawing.current_curve].start;
  p.edit.edit_mode = Free;
}

// A stored curve under change gets back its control points, kind and pixel range; its old
// drawing is still on the screen and only needs its normal look again.
void cancel_change(Program& p) {
  EditState& e = p.edit;
  Drawing& d = p.drawing;
  Curve& c = d.curves[d.current_curve];
  c.control1 = e.change_backup.control1;
  c.control2 = e.change_backup.control2;
  c.pixels_begin = e.change_backup.pixels_begin;
  c.pixels_end = e.change_backup.pixels_end;
  unhighlight_curve(p, d.current_curve);
  c.kind = e.change_backup.kind;
  e.new_curve = 1;
  d.current_curve = static_cast<int16_t>(d.curve_count);
  p.view.cursor = e.saved_cursor;
}

// A cut given up after its first replacement curve was committed takes that curve off too.
void cancel_cut(Program& p) {
  EditState& e = p.edit;
  if (e.cut_stage == 2) delete_curve(p, p.drawing.curve_count - 1);
  unhighlight_curve(p, e.cut_curve);
  p.view.cursor = e.saved_cursor;
  e.cut_stage = 0;
}

void cancel_curve(Program& p) {
  EditState& e = p.edit;
  const Curve& c = p.drawing.curves[p.drawing.current_curve];
  erase_curve(p, p.drawing.current_curve);
  // A new end ring placed over the start's tangent comes off before that tangent, after
  // the end's own tangent, which went on later still.
  const bool end_ring_first = end_marker_over_start_tangent(p);
  if (end_ring_first) {
    if (e.active_end[1].smoothing) {
      e.active_end[1].smoothing = 0;
      erase_tangent(p, 1);
    }
    remove_new_endpoint_marker(p, 1);
  }
  // Tangents went on after the endpoint markers, so they come off before them.
  for (int k = 0; k < 2; ++k) {
    if (!e.active_end[k].smoothing) continue;
    e.active_end[k].smoothing = 0;
    erase_tangent(p, k);
  }
  if (e.new_curve) {
    // The end's ring went on after the start's and may cover it: it comes off first.
    if (e.active_end[1].endpoint == -1 && !end_ring_first) remove_new_endpoint_marker(p, 1);
    if (e.active_end[0].endpoint < 0) remove_new_endpoint_marker(p, 0);
    p.view.cursor = c.start;
  } else {
    cancel_change(p);
  }
  if (e.cut_stage != 0) {
    cancel_cut(p);
  } else {
    // A curve begun from a cut never walked is cancelled as a new curve, but the cut curve
    // it began on is still dashed (outside a cut nothing is, and this does nothing).
    unhighlight_curve(p, e.cut_curve);
  }
  e.edit_mode = Free;
}

// Removes the marker of the control point not under the cursor, then cancels as a
// straight curve would be.
void cancel_shaping(Program& p) {
  EditState& e = p.edit;
  Curve& c = p.drawing.curves[p.drawing.current_curve];
  // The curve went on after the mark, so it comes off first; its emptied range leaves
  // nothing for the cancel's own erase.
  erase_curve(p, p.drawing.current_curve);
  c.pixels_end = c.pixels_begin;
  e.selected_end = static_cast<int16_t>(1 - e.selected_end);
  const Point q = e.selected_end == 0 ? c.control1 : c.control2;
  // The cursor marker may cover that mark: off first, so it does not put the mark back.
  draw_cursor(p, CursorRemove);
  if (e.control_marked[e.selected_end]) {
    put_pixel(p.machine, pixel_x(p.view, q.x), pixel_y(p.view, q.y), e.control_under[e.selected_end]);
  }
  draw_cursor(p, CursorDrawFresh);
  cancel_curve(p);
}

void cancel_cut_walk(Program& p) {
  p.view.cursor = p.edit.saved_cursor;
  draw_cursor(p, CursorMove);
  unhighlight_curve(p, p.edit.cut_curve);
  p.edit.edit_mode = Free;
  p.edit.cut_stage = 0;
}

// Back to walking the cut curve, where the walk stood when F1 was pressed.
void cancel_first_cut_curve(Program& p) {
  EditState& e = p.edit;
  e.edit_mode = CutWalk;
  erase_curve(p, p.drawing.current_curve);
  erase_tangent(p, 0);
  erase_tangent(p, 1);
  remove_new_endpoint_marker(p, 0);
  e.walk = e.cut_walk_save;
  e.cut_stage = 0;
}

}  // namespace

void escape_key(Program& p) {
  if (stop_smoothing(p)) return;
  switch (p.edit.edit_mode) {
    case Free:
    case Viewscreen: quit_prompt(p); break;
    case LineFollow:
      erase_curve(p, p.drawing.current_curve);
      cancel_line(p);
      break;
    case LineFirstEnd: cancel_line(p); break;
    case CurveShaping: cancel_shaping(p); break;
    case CurveStraight: cancel_curve(p); break;
    case CutWalk: cancel_cut_walk(p); break;
    case CutFirstCurve: cancel_first_cut_curve(p); break;
    default: break;
  }
  if (p.edit.edit_mode != Viewscreen) draw_cursor(p, CursorMove);
}

}  // namespace qg
