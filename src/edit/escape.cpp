#include "edit/escape.h"

#include <cctype>

#include "edit/modify.h"
#include "edit/overlay.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "program/program.h"
#include "screen/cursor.h"
#include "screen/markers.h"
#include "screen/panels.h"
#include "screen/render.h"

namespace qg {
namespace {

// The quit question, in the message line's place.
constexpr PanelRect QuitPromptPanel{0, 0, 200, 17};

// Asks before ending the program; any key but Y gives the screen back.
void quit_prompt(Program& p) {
  uint8_t* save = p.screen.message_save_under.data();
  open_panel(p.machine, QuitPromptPanel, 0, 3, save);
  draw_text(p.machine, 1, 1, 3, "Quit Quillograph? (y/n)", MessageWrapColumn, 23);
  if (std::toupper(key_char(kbd_read(p.machine))) == 'Y') end_program(p);
  close_panel(p.machine, QuitPromptPanel, save);
}

bool making_curve(EditMode mode) { return mode >= LineFirstEnd && mode <= CurveShaping; }

// Esc while the selected end is smoothing only drops that tangent. Returns false when
// nothing was smoothing and Esc must back out of the mode instead.
bool stop_smoothing(Program& p) {
  EditState& e = p.edit;
  const EditMode mode = e.edit_mode;
  const int k = e.selected_end;
  if (!making_curve(mode) || !e.active_end[k].smoothing) return false;
  stop_tangent(p, k);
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
  take_off_curve_aids(p);
  if (e.new_curve) {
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

// Removes the curve and the marker of the control point not under the cursor, then cancels
// as a straight curve would be.
void cancel_shaping(Program& p) {
  take_off_shaping_aids(p);
  cancel_curve(p);
}

void cancel_cut_walk(Program& p) {
  p.view.cursor = p.edit.saved_cursor;
  draw_cursor(p, CursorMove);
  unhighlight_curve(p, p.edit.cut_curve);
  p.edit.edit_mode = Free;
  p.edit.cut_stage = 0;
}

// Back to walking the cut curve, where the walk stood when F1 was pressed. Its aids come off
// from the top: the curve, both tangents (always recorded here), the ring at the cut point.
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
