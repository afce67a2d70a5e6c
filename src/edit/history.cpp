/*
 * Keeps snapshots of the drawing's live records in `p.history.states`, with `at` marking the one
 * the drawing now matches. `note_drawing_change` compares the drawing with that snapshot and, when
 * they differ, drops any redo snapshots, appends a new one and trims the oldest past
 * `HistoryCapacity`. Undo and redo only move `at`, put that snapshot back and redraw the whole
 * screen.
 */
#include "edit/history.h"

#include <algorithm>

#include "screen/panels.h"
#include "screen/redraw.h"

namespace qg {
namespace {

// Pixel ranges are left out, so a redraw that records a curve's pixels elsewhere does not count as
// a change.
bool same_shape(const Curve& a, const Curve& b) {
  return a.kind == b.kind && a.start == b.start && a.end == b.end && a.control1 == b.control1 &&
         a.control2 == b.control2 && a.weight == b.weight;
}

bool same_link(const CurveLink& a, const CurveLink& b) {
  return a.curve == b.curve && a.next == b.next;
}

// The drawing goes back to a kept state and the screen shows it as a redraw would.
void show_state(Program& p, size_t at) {
  DrawingHistory& h = p.history;
  h.at = at;
  ++h.changes;
  restore_drawing(h.states[at], p.drawing);
  // Restoring sets `current_curve` to `curve_count`, so no stored curve is left under change.
  p.edit.new_curve = 1;
  redraw_screen(p, CursorCare::KeepOnTop);
}

}  // namespace

DrawingState capture_drawing(const Drawing& d) {
  DrawingState s;
  // Only the first `curve_count` curves, `endpoint_count` endpoints and `link_count` links are
  // kept; slots beyond them are not part of a state.
  s.curves.assign(d.curves.begin(), d.curves.begin() + d.curve_count);
  s.endpoints.reserve(d.endpoint_count);
  for (int i = 0; i < d.endpoint_count; ++i) {
    const Endpoint& e = d.endpoints[i];
    s.endpoints.push_back(EndpointPlace{e.x, e.y, e.links});
  }
  s.links.assign(d.links.begin(), d.links.begin() + d.link_count);
  return s;
}

void restore_drawing(const DrawingState& s, Drawing& d) {
  std::copy(s.curves.begin(), s.curves.end(), d.curves.begin());
  for (size_t i = 0; i < s.endpoints.size(); ++i) {
    Endpoint& e = d.endpoints[i];
    e.x = s.endpoints[i].x;
    e.y = s.endpoints[i].y;
    e.links = s.endpoints[i].links;
  }
  std::copy(s.links.begin(), s.links.end(), d.links.begin());
  d.curve_count = static_cast<uint16_t>(s.curves.size());
  d.endpoint_count = static_cast<uint16_t>(s.endpoints.size());
  d.link_count = static_cast<uint16_t>(s.links.size());
  d.current_curve = static_cast<int16_t>(d.curve_count);
}

bool same_drawing(const DrawingState& a, const Drawing& d) {
  // The counts are checked first, so the loops below stay within both the state and the live
  // tables.
  if (a.curves.size() != d.curve_count || a.endpoints.size() != d.endpoint_count ||
      a.links.size() != d.link_count) {
    return false;
  }
  for (size_t i = 0; i < a.curves.size(); ++i) {
    if (!same_shape(a.curves[i], d.curves[i])) return false;
  }
  for (size_t i = 0; i < a.endpoints.size(); ++i) {
    const Endpoint& e = d.endpoints[i];
    if (!(a.endpoints[i] == EndpointPlace{e.x, e.y, e.links})) return false;
  }
  for (size_t i = 0; i < a.links.size(); ++i) {
    if (!same_link(a.links[i], d.links[i])) return false;
  }
  return true;
}

void start_history(Program& p) {
  DrawingHistory& h = p.history;
  h.states.clear();
  h.states.push_back(capture_drawing(p.drawing));
  h.at = 0;
  ++h.changes;
}

void note_drawing_change(Program& p) {
  const EditMode mode = p.edit.edit_mode;
  if (mode != Free && mode != Viewscreen) return;
  DrawingHistory& h = p.history;
  if (h.states.empty()) {
    // Nobody started the history: what the program holds now is where it begins.
    start_history(p);
    return;
  }
  if (same_drawing(h.states[h.at], p.drawing)) return;
  // Everything after `at` (what could be redone) is dropped; e.g. 5 states with at = 2 become 3,
  // then 4 after the push, with at = 3.
  h.states.resize(h.at + 1);
  h.states.push_back(capture_drawing(p.drawing));
  // Keeps at most `HistoryCapacity` undo steps beside the current state; `at` is set after the
  // trim, so it still points at the newest state.
  if (h.states.size() > HistoryCapacity + 1) h.states.pop_front();
  h.at = h.states.size() - 1;
  ++h.changes;
}

void undo_change(Program& p) {
  const DrawingHistory& h = p.history;
  if (h.states.empty() || h.at == 0) {
    refuse_with_message(p, "NOTHING TO UNDO");
    return;
  }
  show_state(p, h.at - 1);
}

void redo_change(Program& p) {
  const DrawingHistory& h = p.history;
  // Also refuses when no history was started, since at + 1 >= 0.
  if (h.at + 1 >= h.states.size()) {
    refuse_with_message(p, "NOTHING TO REDO");
    return;
  }
  show_state(p, h.at + 1);
}

}  // namespace qg
