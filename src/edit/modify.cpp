#include "edit/modify.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "model/viewport.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "program/program.h"
#include "screen/cursor.h"
#include "screen/help.h"
#include "screen/line_input.h"
#include "screen/markers.h"
#include "screen/panels.h"
#include "screen/render.h"
#include "screen/status_boxes.h"

namespace qg {
namespace {

// The F4 menu takes the message line's place (MessagePanel); this is its text row.
constexpr int MenuRow = 1;

constexpr int DrawColour = 3;

bool in_view(const Viewport& v, Point pt) {
  return pt.x >= v.view_min_x && pt.x <= v.view_max_x && pt.y >= v.view_min_y &&
         pt.y <= v.view_max_y;
}

bool all_points_in_view(const Viewport& v, const Curve& c) {
  return in_view(v, c.start) && in_view(v, c.end) && in_view(v, c.control1) &&
         in_view(v, c.control2);
}

bool is_closed(const Curve& c) { return c.start == c.end; }

// Every curve of endpoint e that may be offered for `purpose`, in list order. The walk is
// bounded so a damaged list cannot loop for ever.
std::vector<int> selection_candidates(const Program& p, int e, ChoiceFor purpose) {
  const bool on_screen = purpose == ChoiceFor::Cutting;
  const bool closed_twice = purpose == ChoiceFor::Smoothing;
  std::vector<int> out;
  const Drawing& d = p.drawing;
  if (e < 0 || e >= d.endpoint_count || d.endpoints[e].x < 0) return out;
  int link = d.endpoints[e].links;
  for (int guard = 0; link >= 0 && link < LinkCapacity && guard < LinkCapacity; ++guard) {
    const int c = d.links[link].curve;
    link = d.links[link].next;
    if (c < 0 || c > CurveCapacity) continue;
    if (p.edit.new_curve == 0 && c == d.current_curve) continue;
    const Curve& curve = d.curves[c];
    if (on_screen && p.view.zoom != 6 && !all_points_in_view(p.view, curve)) continue;
    out.push_back(c);
    if (closed_twice && is_closed(curve)) out.push_back(c);
  }
  return out;
}

int help_topic(ChoiceFor purpose) {
  if (purpose == ChoiceFor::Cutting) return HelpChoosingCutCurve;
  return purpose == ChoiceFor::Smoothing ? HelpChoosingSmoothCurve : HelpChoosingModifyCurve;
}

// Space steps through the candidates, each shown dashed; Enter takes it, Esc gives up (-1).
int choose_candidate(Program& p, const std::vector<int>& candidates, int topic) {
  const int n = static_cast<int>(candidates.size());
  int i = 0;
  open_selection_panel(p);
  int result = -1;
  for (;;) {
    highlight_curve(p, candidates[i]);
    const int c = key_char(kbd_read(p.machine));
    if (c == char_codes::Enter) {
      result = candidates[i];
      break;
    }
    if (c == char_codes::Esc) {
      unhighlight_curve(p, candidates[i]);
      break;
    }
    if (c == char_codes::Space) {
      unhighlight_curve(p, candidates[i]);
      i = (i + 1) % n;
    } else if (c == '/' || c == '?') {
      show_help(p, topic);
    } else {
      refuse_key(p);
    }
  }
  close_selection_panel(p);
  return result;
}

// start_change closes the menu too.
void close_menu(Program& p) {
  close_panel(p.machine, MessagePanel, p.screen.message_save_under.data());
}

// Erase Change Linewt, the initials in colour 3.
void open_menu(Program& p) {
  open_panel(p.machine, MessagePanel, 0, 3, p.screen.message_save_under.data());
  struct Piece {
    int column;
    int colour;
    std::string_view text;
  };
  constexpr Piece Pieces[] = {{1, 3, "E"},      {2, 1, "rase "}, {7, 3, "C"},
                              {8, 1, "hange "}, {14, 3, "L"},    {15, 1, "inewt"}};
  for (const Piece& piece : Pieces) {
    draw_text(p.machine, piece.column, MenuRow, piece.colour, piece.text, MessageWrapColumn,
              static_cast<int>(piece.text.size()));
  }
}

// Reads menu keys until one of E, C, L or Esc has acted on curve c.
void run_menu(Program& p, int c) {
  for (;;) {
    const int key = std::toupper(key_char(kbd_read(p.machine)));
    switch (key) {
      case char_codes::Esc:
        close_menu(p);
        unhighlight_curve(p, c);
        return;
      case 'C':
        start_change(p, c);
        update_status_box(p, BoxUpdate::Rewrite, CursorCare::KeepOnTop);
        return;
      case 'E':
        close_menu(p);
        delete_curve(p, c);
        return;
      case 'L': {
        Curve& curve = p.drawing.curves[c];
        curve.weight = prompt_line_weight(p, curve.weight, MenuRow);
        close_menu(p);
        // The curve takes its new look: what lay under its dashes is not wanted back.
        forget_highlight(p, c);
        CursorLifted lift(p);
        repaint_curve(p, c, DrawColour, CurveLook::Normal);
        return;
      }
      default: refuse_key(p); break;
    }
  }
}

Point end_point(const Curve& c, int end) { return end == 0 ? c.start : c.end; }

// Stored curve `curve` becomes the curve under construction, straight between its
// endpoints and recorded afresh on top of the store; ChangeBackup keeps what Esc gives back.
void make_current_straight(Program& p, int curve) {
  EditState& e = p.edit;
  Curve& c = p.drawing.curves[curve];
  e.saved_cursor = p.view.cursor;
  p.drawing.current_curve = static_cast<int16_t>(curve);
  e.new_curve = 0;
  e.change_backup.control1 = c.control1;
  e.change_backup.control2 = c.control2;
  c.control1 = c.start;
  c.control2 = c.end;
  e.change_backup.kind = c.kind;
  c.kind = KindStraight;
  e.edit_mode = CurveStraight;
  e.change_backup.pixels_begin = c.pixels_begin;
  e.change_backup.pixels_end = c.pixels_end;
  c.pixels_begin = p.drawing.pixel_next;
  e.control_under = {0, 0};
  e.control_marked = {0, 0};
}

// Takes curve c's link out of endpoint j's list and frees it. Returns 1 when the list is
// left empty, 0 when curves remain, -1 when c was not in the list.
int unlink_curve(Drawing& d, int j, int c) {
  int16_t* from = &d.endpoints[j].links;
  for (int guard = 0; *from >= 0 && *from < LinkCapacity && guard < LinkCapacity; ++guard) {
    CurveLink& link = d.links[*from];
    if (link.curve != c) {
      from = &link.next;
      continue;
    }
    *from = link.next;
    link.curve = -1;
    link.next = NoLink;
    return d.endpoints[j].links == NoLink ? 1 : 0;
  }
  return -1;
}

}  // namespace

void modification_menu(Program& p) {
  if (p.edit.edit_mode != Free || !p.settings.drawing_shown) {
    refuse_key(p);
    return;
  }
  const int e = find_endpoint_at(p.drawing, p.view.cursor);
  if (e < 0) {
    refuse_with_message(p, "NOT ON ENDPOINT");
    return;
  }
  const int c = select_curve_at_endpoint(p, e, ChoiceFor::Modifying);
  if (c < 0) return;
  open_menu(p);
  run_menu(p, c);
}

int select_curve_at_endpoint(Program& p, int e, ChoiceFor purpose) {
  const std::vector<int> candidates = selection_candidates(p, e, purpose);
  if (candidates.empty()) {
    refuse_with_message(p, "ENDPTS OR CONTROL PTS NOT ON SCREEN");
    return -1;
  }
  const int result = candidates.size() == 1 ? candidates.front()
                                            : choose_candidate(p, candidates, help_topic(purpose));
  if (result >= 0) highlight_curve(p, result);
  return result;
}

namespace {
constexpr int SelectionPanelWidth = 116;
constexpr int SelectionPanelHeight = 31;
constexpr int SelectionLowerTop = 168;
constexpr int SelectionLowerRow = 22;
constexpr int SelectionUpperTop = 0;
constexpr int SelectionUpperRow = 1;

// The selection panel with its top at `top`, at the left edge of the screen.
PanelRect selection_panel_rect(int top) {
  return PanelRect{0, top, SelectionPanelWidth, top + SelectionPanelHeight};
}
}  // namespace

// The panel stays away from the half of the view where the cursor is; its top is kept so
// that it closes where it opened.
void open_selection_panel(Program& p) {
  Machine& m = p.machine;
  const Viewport& v = p.view;
  const bool upper_half = v.cursor.y < (v.view_max_y + v.view_min_y) / 2;
  const int top = upper_half ? SelectionLowerTop : SelectionUpperTop;
  const int row = upper_half ? SelectionLowerRow : SelectionUpperRow;
  p.screen.selection_top = static_cast<int16_t>(top);
  open_panel(m, selection_panel_rect(top), 0, 3, p.screen.message_save_under.data());
  draw_text(m, 1, row, 1, "Select: ENTER", MessageWrapColumn, 13);
  draw_text(m, 1, row + 1, 1, "Next: SPACE", MessageWrapColumn, 11);
}

void close_selection_panel(Program& p) {
  close_panel(p.machine, selection_panel_rect(p.screen.selection_top),
              p.screen.message_save_under.data());
}

void start_change(Program& p, int curve) {
  close_menu(p);
  Curve& c = p.drawing.curves[curve];
  if (!in_view(p.view, c.start) || !in_view(p.view, c.end)) {
    unhighlight_curve(p, curve);
    refuse_with_message(p, "ENDPOINT NOT ON SCREEN");
    return;
  }
  make_current_straight(p, curve);
  // Drawn over the stored drawing, which stays beneath until F3 or Esc takes it off.
  draw_curve(p, curve, CursorCare::KeepOnTop);
  EditState& e = p.edit;
  const int selected = p.view.cursor == c.start ? 0 : 1;
  const int other = 1 - selected;
  e.selected_end = static_cast<int16_t>(selected);
  // Both ends are stored endpoints: nothing is drawn, a closed curve's second end gets -2.
  mark_endpoint(p, selected);
  p.view.cursor = end_point(c, other);
  mark_endpoint(p, other);
  p.view.cursor = end_point(c, selected);
  e.active_end[1].smoothing = 0;
  e.active_end[0].smoothing = 0;
}

void delete_curve(Program& p, int curve) {
  Drawing& d = p.drawing;
  Curve& c = d.curves[curve];
  c.kind = KindDeleted;
  forget_highlight(p, curve);
  erase_curve(p, curve);
  const int ends = is_closed(c) ? 1 : 2;  // a closed curve is linked once
  for (int end = 0; end < ends; ++end) {
    const int j = find_endpoint_at(d, end_point(c, end));
    if (j < 0) continue;
    // The endpoint goes with its last curve, and its marker with it.
    if (unlink_curve(d, j, curve) == 1) {
      d.endpoints[j].x = -1;
      erase_endpoint_marker(p, j);
    }
  }
}

}  // namespace qg
