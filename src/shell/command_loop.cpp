/*
 * Reads keys one at a time and runs the command each one names. A character key is upper-cased and
 * looked up in CharacterTable, and a scan-code key in ExtendedTable; each entry carries a bit mask
 * of the edit modes it is allowed in. A key that is absent from its table, or not allowed in the
 * current mode, is refused. Some entries ask for the status box text to be rewritten after their
 * action. Before most commands, a rubber-band update that was put off is caught up. After every
 * key that reached a table, the drawing change is noted, and after every key the recovery file is
 * kept.
 */
#include "shell/command_loop.h"

#include <cctype>
#include <cstddef>

#include "edit/curve_define.h"
#include "edit/cut.h"
#include "edit/endpoint.h"
#include "edit/escape.h"
#include "edit/goto_endpoint.h"
#include "edit/history.h"
#include "edit/modify.h"
#include "edit/overlay.h"
#include "edit/smooth.h"
#include "edit/view_keys.h"
#include "edit/walk.h"
#include "files/file_menu.h"
#include "model/drawing.h"
#include "model/viewport.h"
#include "platform/keyboard.h"
#include "program/program.h"
#include "screen/cursor.h"
#include "screen/help.h"
#include "screen/line_input.h"
#include "screen/markers.h"
#include "screen/palette.h"
#include "screen/panels.h"
#include "screen/redraw.h"
#include "screen/render.h"
#include "screen/status_boxes.h"
#include "shell/recovery.h"

namespace qg {
namespace {

using Action = void (*)(Program&);

constexpr uint8_t AnyMode = 0xFF;
// One bit per EditMode value, so the masks below work only while every mode value is below 8.
constexpr uint8_t mode_bit(EditMode mode) { return static_cast<uint8_t>(1u << mode); }
constexpr uint8_t FreeOnly = mode_bit(Free);
constexpr uint8_t FreeOrViewscreen = mode_bit(Free) | mode_bit(Viewscreen);
constexpr uint8_t ViewscreenOnly = mode_bit(Viewscreen);
constexpr uint8_t NotViewscreen = static_cast<uint8_t>(~mode_bit(Viewscreen));

struct KeyCommand {
  int key;        // upper-case character, or scan code in the extended table
  // NotViewscreen is the complement of the viewscreen bit. For example, 'W' passes in every mode
  // but Viewscreen.
  uint8_t modes;  // edit modes in which the loop lets the key through
  Action action;
  // When set, run_command rewrites the status box after the action, for commands whose effect the
  // status text shows.
  bool status_refresh;
};

// Any nonzero value becomes 0, and 0 becomes 1.
void toggle(int16_t& flag) { flag = static_cast<int16_t>(!flag); }

void key_zoom_in(Program& p) { zoom_view(p, ZoomStep::In); }
void key_zoom_out(Program& p) { zoom_view(p, ZoomStep::Out); }

// ',' and '.' share their keys with '<' and '>'.
void walk(Program& p, char key) {
  EditState& e = p.edit;
  const EditMode mode = e.edit_mode;
  ActiveEnd& selected = e.active_end[e.selected_end];
  // Refused outside the modes from CurveStraight to CutFirstCurve in enum order. Also refused when
  // the selected end is not smoothing, unless the mode is CutWalk.
  if ((!selected.smoothing && mode != CutWalk) || mode < CurveStraight || mode > CutFirstCurve) {
    refuse_key(p);
    return;
  }
  if (mode == CutWalk) {
    // The first walk of a cut uses WalkStep::First, and cut_stage then stays 1, so later keys step
    // on with Next. Outside cutting, the selected end's walk_started flag plays the same part.
    move_along(p, key, e.cut_stage == 0 ? WalkStep::First : WalkStep::Next);
    e.cut_stage = 1;
  } else if (selected.walk_started) {
    move_along(p, key, WalkStep::Next);
  } else {
    selected.walk_started = 1;
    move_along(p, key, WalkStep::First);
  }
}
void key_walk_back(Program& p) { walk(p, '<'); }
void key_walk_on(Program& p) { walk(p, '>'); }

void key_help(Program& p) { show_help(p, HelpForCurrentMode); }
void key_auto_smooth(Program& p) { toggle(p.settings.auto_smooth); }

// The question of 'C', in the message line's place.
constexpr PanelRect ClearPromptPanel{0, 0, 168, 17};

void key_clear(Program& p) {
  if (!p.settings.drawing_shown) {
    refuse_with_message(p, "DRAWING REMOVED");
    return;
  }
  uint8_t* save = p.screen.message_save_under.data();
  open_panel(p.machine, ClearPromptPanel, 0, 3, save);
  draw_text(p.machine, 1, 1, 3, "Clear Screen? (y/n)", MessageWrapColumn, 19);
  // The answer is read straight from the keyboard, and any key other than y or Y counts as no.
  const int answer = std::toupper(key_char(kbd_read(p.machine)));
  if (answer == 'Y') {
    clear_drawing(p.drawing);
    // A yes clears and redraws the whole screen instead of closing the panel.
    redraw_screen(p, CursorCare::KeepOnTop);
  } else {
    close_panel(p.machine, ClearPromptPanel, save);
  }
}

void key_template_phase(Program& p) {
  // The phase cycles 0, 1, 2, 3, 0 only at zoom 6. At other zooms the key only redraws.
  if (p.view.zoom == 6)
    p.settings.template_phase = static_cast<int16_t>((p.settings.template_phase + 1) % 4);
  redraw_screen(p, CursorCare::KeepOnTop);
}

void key_tangents(Program& p) {
  toggle(p.settings.tangents_shown);
  EditState& e = p.edit;
  const EditMode mode = e.edit_mode;
  const bool curve_on_top = mode == CurveStraight || mode == CurveShaping || mode == CutFirstCurve;
  for (int k = 0; k < 2; ++k) {
    // In LineFirstEnd only the selected end shows its tangent; in LineFollow and the curve modes
    // both ends do.
    const bool shows =
        (mode == LineFirstEnd && k == e.selected_end) || mode == LineFollow || curve_on_top;
    // An end that is not smoothing, or a hidden drawing, gets no tangent drawn or hidden.
    if (!e.active_end[k].smoothing || !p.settings.drawing_shown || !shows) continue;
    if (p.settings.tangents_shown) {
      draw_tangent(p, k);
      continue;
    }
    hide_tangent(p, k);
  }
}

void key_error_signal(Program& p) {
  int16_t& s = p.settings.error_signal;
  // The signal cycles 1 to 0 to -1 and back to 1: from -1, s - 1 is -2, which wraps to 1.
  s = static_cast<int16_t>(s - 1 == -2 ? 1 : s - 1);
}

void key_increments(Program& p) {
  toggle(p.view.unit_increments);
  // The cursor step depends on both the unit flag and the increment, so it is set again after
  // either changes.
  set_cursor_step(p.view);
}

void key_line_weight(Program& p) {
  uint8_t* save = p.screen.message_save_under.data();
  open_panel(p.machine, MessagePanel, 0, 3, save);
  // The weight prompt runs inside the message panel, which is opened and closed around it with
  // message_save_under.
  p.settings.line_weight = prompt_line_weight(p, p.settings.line_weight, 1);
  close_panel(p.machine, MessagePanel, save);
}

void key_position_box(Program& p) {
  toggle(p.screen.position_box_on);
  update_position_box(p, PositionBoxUpdate::Toggled, CursorCare::KeepOnTop);
}

void key_drawing_shown(Program& p) {
  if (p.drawing.curve_count == 0) {
    refuse_with_message(p, "NO DRAWING");
    return;
  }
  toggle(p.settings.drawing_shown);
  // Only Free redraws. In Viewscreen the flag changes but the screen stays until the next redraw.
  if (p.edit.edit_mode == Free) redraw_screen(p, CursorCare::KeepOnTop);
}

void key_smooth(Program& p) { smooth(p); }

void key_template_shown(Program& p) {
  if (!p.settings.template_present) {
    refuse_with_message(p, "NO TEMPLATE");
    return;
  }
  toggle(p.settings.template_shown);
  redraw_screen(p, CursorCare::KeepOnTop);
}

void key_memory_box(Program& p) {
  toggle(p.screen.memory_box_on);
  show_memory_box(p);
}

void key_viewscreen(Program& p) {
  Viewport& v = p.view;
  // The mask lets only Free and Viewscreen in, so the else branch always leaves Viewscreen.
  // Entering it saves zoom and scroll and shows zoom 3 at the origin; leaving puts the saved
  // values back.
  if (p.edit.edit_mode == Free) {
    p.edit.edit_mode = Viewscreen;
    v.saved_zoom = v.zoom;
    v.saved_scroll_x = v.scroll_x;
    v.saved_scroll_y = v.scroll_y;
    v.zoom = 3;
    v.scroll_x = 0;
    v.scroll_y = 0;
  } else {
    p.edit.edit_mode = Free;
    v.zoom = v.saved_zoom;
    v.scroll_x = v.saved_scroll_x;
    v.scroll_y = v.saved_scroll_y;
  }
  redraw_screen(p, CursorCare::KeepOnTop);
}

void key_status_box(Program& p) {
  toggle(p.screen.status_box_on);
  update_status_box(p, p.screen.status_box_on ? BoxUpdate::Open : BoxUpdate::Remove,
                    CursorCare::KeepOnTop);
}

void key_increment_size(Program& p) {
  // Toggles between 1 and 10; any value other than 1 becomes 1.
  p.view.increment = static_cast<int16_t>(p.view.increment == 1 ? 10 : 1);
  set_cursor_step(p.view);
}

// Keys are looked up after toupper, so letters appear here upper-case only, and each walk command
// is listed under both its keys.
constexpr KeyCommand CharacterTable[] = {
    {char_codes::Esc, AnyMode, escape_key, true},
    {'+', AnyMode, key_zoom_in, false},
    {'-', AnyMode, key_zoom_out, false},
    {',', AnyMode, key_walk_back, false},
    {'<', AnyMode, key_walk_back, false},
    {'.', AnyMode, key_walk_on, false},
    {'>', AnyMode, key_walk_on, false},
    {'/', AnyMode, key_help, false},
    {'?', AnyMode, key_help, false},
    {'A', AnyMode, key_auto_smooth, true},
    {'C', FreeOnly, key_clear, false},
    {'D', FreeOnly, key_template_phase, false},
    {'E', AnyMode, key_tangents, true},
    {'H', AnyMode, key_error_signal, true},
    {'I', AnyMode, key_increments, true},
    {'L', NotViewscreen, key_line_weight, true},
    {'P', NotViewscreen, key_position_box, false},
    {'R', FreeOrViewscreen, key_drawing_shown, false},
    {'S', AnyMode, key_smooth, false},
    {'T', FreeOrViewscreen, key_template_shown, false},
    {'U', ViewscreenOnly, key_memory_box, false},
    {'V', FreeOrViewscreen, key_viewscreen, false},
    {'W', NotViewscreen, key_status_box, false},
    {char_codes::CtrlY, FreeOrViewscreen, redo_change, false},
    {char_codes::CtrlZ, FreeOrViewscreen, undo_change, false},
};

constexpr KeyCommand ExtendedTable[] = {
    {scan_codes::F1, AnyMode, define_endpoint, true},
    {scan_codes::F2, AnyMode, other_control_point, true},
    {scan_codes::F3, AnyMode, define_curve, true},
    {scan_codes::F4, AnyMode, modification_menu, false},
    {scan_codes::F5, AnyMode, cut_curve, true},
    {scan_codes::F9, AnyMode, palette_menu, false},
    {scan_codes::F10, AnyMode, file_menu, false},
    {scan_codes::Ins, AnyMode, key_increment_size, true},
    {scan_codes::Del, AnyMode, goto_endpoint, false},
};

template <std::size_t N>
void run_command(Program& p, const KeyCommand (&table)[N], int key) {
  // A linear search in which the first entry with the key decides. A mode outside the entry's mask
  // refuses the key without running it, and a key found nowhere is refused as well.
  for (const KeyCommand& c : table) {
    if (c.key != key) continue;
    if (!(c.modes & mode_bit(p.edit.edit_mode))) {
      refuse_key(p);
      return;
    }
    c.action(p);
    if (c.status_refresh) update_status_box(p, BoxUpdate::Rewrite, CursorCare::KeepOnTop);
    return;
  }
  refuse_key(p);
}

void catch_up_rubber_band(Program& p) {
  update_rubber_band(p);
  // The flag is cleared only after the update has run, so the next key does not repeat it.
  p.settings.deferred_update = 0;
}

bool is_walk_key(int c) { return c == ',' || c == '.' || c == '<' || c == '>'; }

}  // namespace

// key holds the scan code in the high byte and the character code in the low one; a character code
// of 0 marks an extended key.
void dispatch_key(Program& p, uint16_t key) {
  const int c = key_char(key);
  const int scan = key_scan(key);
  if (c != 0) {
    // A walk key while the selected end is smoothing keeps the update deferred; every other
    // character key catches it up first.
    if (p.settings.deferred_update &&
        !(p.edit.active_end[p.edit.selected_end].smoothing && is_walk_key(c))) {
      catch_up_rubber_band(p);
    }
    // Digits scroll before the table is consulted, so '1' to '9' never reach CharacterTable.
    if (c >= '1' && c <= '9') {
      scroll_view(p, static_cast<char>(c));
      return;
    }
    run_command(p, CharacterTable, std::toupper(c));
  } else {
    // The whole cursor block of the keypad; move_cursor refuses its keys that move nothing.
    if (scan >= scan_codes::Home && scan <= scan_codes::PgDn) {
      move_cursor(p, scan);
      return;
    }
    // Cursor-block keys returned above without catching up the deferred update; the remaining
    // extended keys catch it up here.
    if (p.settings.deferred_update) catch_up_rubber_band(p);
    run_command(p, ExtendedTable, scan);
  }
  // Scrolling and cursor keys never change the drawing; any other command may have finished
  // a change.
  note_drawing_change(p);
}

void command_loop(Program& p) {
  for (;;) {
    const EditMode mode = p.edit.edit_mode;
    // Both flags are set only while waiting for the key. A close request asks to quit only in Free
    // and Viewscreen, as judged by the mode from before the key.
    p.machine.awaiting_command = true;
    p.machine.close_asks_quit = mode == Free || mode == Viewscreen;
    const uint16_t key = kbd_read(p.machine);
    p.machine.awaiting_command = false;
    p.machine.close_asks_quit = false;
    dispatch_key(p, key);
    keep_recovery(p);
  }
}

}  // namespace qg
