#include "edit/goto_endpoint.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "edit/curve_define.h"
#include "edit/modify.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "program/program.h"
#include "screen/cursor.h"
#include "screen/help.h"
#include "screen/panels.h"
#include "screen/render.h"

namespace qg {
namespace {

// Vertical distance counts six fifths of horizontal distance.
constexpr int VerticalWeightNumerator = 6;
constexpr int VerticalWeightDenominator = 5;

struct Candidate {
  int16_t endpoint;
  int16_t distance;  // sheet units, |dx| + floor(6 |dy| / 5)
};

int16_t distance_to(Point cursor, const Endpoint& e) {
  const int dx = std::abs(e.x - cursor.x);
  const int dy = std::abs(e.y - cursor.y);
  return static_cast<int16_t>(dx + VerticalWeightNumerator * dy / VerticalWeightDenominator);
}

bool in_view(const Viewport& v, const Endpoint& e) {
  return e.x >= v.view_min_x && e.x <= v.view_max_x && e.y >= v.view_min_y && e.y <= v.view_max_y;
}

// Live endpoints on offer, nearest first; every live endpoint at zoom 6.
void collect_candidates(const Program& p, std::vector<Candidate>& list) {
  const Drawing& d = p.drawing;
  for (int i = 0; i < d.endpoint_count; ++i) {
    const Endpoint& e = d.endpoints[i];
    if (e.x < 0) continue;
    if (p.view.zoom != 6 && !in_view(p.view, e)) continue;
    list.push_back(Candidate{static_cast<int16_t>(i), distance_to(p.view.cursor, e)});
  }
  std::sort(list.begin(), list.end(),
            [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
}

// The dashes come off in the reverse order they went on, as the curves may share pixels.
void repaint_endpoint_curves(Program& p, int endpoint, CurveLook look) {
  const Drawing& d = p.drawing;
  int curves[CurveCapacity];
  int n = 0;
  for (int l = d.endpoints[endpoint].links; l != NoLink && n < CurveCapacity; l = d.links[l].next) {
    curves[n++] = d.links[l].curve;
  }
  if (look == CurveLook::Dashed) {
    for (int i = 0; i < n; ++i) highlight_curve(p, curves[i]);
  } else {
    for (int i = n; i-- > 0;) unhighlight_curve(p, curves[i]);
  }
}

// The cursor, and in a line under way the rubber band with it, shown at the cursor.
void follow_cursor(Program& p) {
  if (p.edit.edit_mode == Free) {
    draw_cursor(p, CursorMove);
  } else {
    update_rubber_band(p);
  }
}

// Shows the candidates one by one until Enter (true) or Esc (false); `shown` is the last one
// shown.
bool choose_endpoint(Program& p, const std::vector<Candidate>& list, Point start, int& shown) {
  size_t k = 0;
  for (;;) {
    shown = list[k].endpoint;
    const Endpoint& e = p.drawing.endpoints[shown];
    p.view.cursor = Point{e.x, e.y};
    follow_cursor(p);
    repaint_endpoint_curves(p, shown, CurveLook::Dashed);
    const int ch = key_char(kbd_read(p.machine));
    if (ch == char_codes::Enter) return true;
    if (ch == char_codes::Esc) {
      // The highlight goes first: a rubber band drawn back across dashed curves would keep
      // their gaps and put them back when it is next taken off.
      repaint_endpoint_curves(p, shown, CurveLook::Normal);
      p.view.cursor = start;
      follow_cursor(p);
      return false;
    }
    if (ch == char_codes::Space) {
      repaint_endpoint_curves(p, shown, CurveLook::Normal);
      k = (k + 1) % list.size();
    } else if (ch == '/' || ch == '?') {
      show_help(p, HelpChoosingEndpoint);
    } else {
      refuse_key(p);
    }
  }
}

// After Enter: the panel comes off with the marker lifted, and the rubber band is
// drawn afresh to the endpoint. The marker went on over the ring with the dashes already
// off, so it keeps the ring's own pixels, whatever a construction curve made of them.
void accept_endpoint(Program& p) {
  Drawing& d = p.drawing;
  const bool free = p.edit.edit_mode == Free;
  if (!free) erase_curve(p, d.current_curve);
  {
    CursorLifted lift(p);
    close_selection_panel(p);
  }
  if (!free) {
    d.curves[d.current_curve].pixels_end = d.pixel_next;
    update_rubber_band(p);
  }
}

// After Esc: the rubber band, drawn back to the old cursor while the panel was open, and the
// marker come off before the panel does, and go on again after it, so that neither keeps
// pixels of the panel.
void close_after_cancel(Program& p) {
  Drawing& d = p.drawing;
  const bool free = p.edit.edit_mode == Free;
  if (!free) erase_curve(p, d.current_curve);
  {
    CursorLifted lift(p);
    close_selection_panel(p);
  }
  if (!free) {
    Curve& band = d.curves[d.current_curve];
    band.pixels_end = band.pixels_begin;
    update_rubber_band(p);
  }
}

}  // namespace

void goto_endpoint(Program& p) {
  const EditMode mode = p.edit.edit_mode;
  if ((mode != Free && mode != LineFirstEnd && mode != LineFollow) ||
      p.drawing.endpoint_count == 0 || !p.settings.drawing_shown) {
    refuse_key(p);
    return;
  }
  std::vector<Candidate> list;
  try {
    list.reserve(p.drawing.endpoint_count);
  } catch (const std::bad_alloc&) {
    show_message(p, "NOT ENOUGH MEMORY FOR GOTO");
    return;
  }
  collect_candidates(p, list);
  if (list.empty()) {
    refuse_key(p);
    return;
  }
  const Point start = p.view.cursor;
  open_selection_panel(p);
  int shown = 0;
  const bool accepted = choose_endpoint(p, list, start, shown);
  repaint_endpoint_curves(p, shown, CurveLook::Normal);
  if (accepted) {
    accept_endpoint(p);
  } else {
    close_after_cancel(p);
  }
  draw_cursor(p, CursorMove);
}

}  // namespace qg
