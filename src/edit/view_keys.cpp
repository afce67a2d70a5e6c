/*
 * Handles the cursor, scroll and zoom keys through the shared Viewport in p.view. move_cursor
 * steps the cursor within the view bounds and then redraws it, or in the line and curve modes
 * updates or defers the rubber band. scroll_view and zoom_view act only in Free mode. After
 * changing scroll or zoom they rebuild the view bounds, clamp the cursor and redraw the screen.
 */
#include "edit/view_keys.h"

#include <algorithm>

#include "edit/curve_define.h"
#include "model/viewport.h"
#include "platform/keyboard.h"
#include "program/program.h"
#include "screen/cursor.h"
#include "screen/panels.h"
#include "screen/redraw.h"

namespace qg {
namespace {

struct ScrollLimits {
  int16_t low_x, high_x, low_y, high_y;
};

// Zoom 6 does not scroll.
constexpr ScrollLimits Zoom1Limits{-880, 240, -550, 150};
constexpr ScrollLimits Zoom3Limits{-160, 160, -100, 100};

constexpr int16_t Zoom6ScrollX = 80, Zoom6ScrollY = 48;

// Steps are done in int and clamped before narrowing: step_up(200, 80, 240) gives 240, not 280.
int16_t step_down(int value, int step, int low) {
  return static_cast<int16_t>(std::max(value - step, low));
}
int16_t step_up(int value, int step, int high) {
  return static_cast<int16_t>(std::min(value + step, high));
}

// One coordinate moved a step in `direction` (-1 towards `low`, 1 towards `high`, 0 not at all).
int16_t step_towards(int value, int direction, int step, int low, int high) {
  if (direction < 0) return step_down(value, step, low);
  if (direction > 0) return step_up(value, step, high);
  return static_cast<int16_t>(value);
}

// The eight keys of the keypad's cursor block that move the cursor, and where each moves it.
struct CursorKey {
  uint8_t scan;
  int dx, dy;  // -1, 0 or 1; y grows downwards
};

// Laid out as on the keypad: the corner keys move diagonally.
constexpr CursorKey CursorKeys[] = {
    {scan_codes::Home, -1, -1}, {scan_codes::Up, 0, -1},   {scan_codes::PgUp, 1, -1},
    {scan_codes::Left, -1, 0},  {scan_codes::Right, 1, 0}, {scan_codes::End, -1, 1},
    {scan_codes::Down, 0, 1},   {scan_codes::PgDn, 1, 1},
};

const CursorKey* find_cursor_key(int scan_code) {
  for (const CursorKey& k : CursorKeys) {
    if (k.scan == scan_code) return &k;
  }
  return nullptr;
}

bool cursor_walks_tangent(const Program& p) {
  const EditMode mode = p.edit.edit_mode;
  return (mode == CurveStraight || mode == CurveShaping) &&
         p.edit.active_end[p.edit.selected_end].smoothing;
}

}  // namespace

void move_cursor(Program& p, int scan_code) {
  const EditMode mode = p.edit.edit_mode;
  if (mode == CutWalk || mode == CutFirstCurve || mode == Viewscreen || cursor_walks_tangent(p)) {
    refuse_key(p);
    return;
  }
  Viewport& v = p.view;
  const int s = v.cursor_step;
  Point& c = v.cursor;
  // An unknown scan code is refused, yet it still reaches the redraw below.
  if (const CursorKey* key = find_cursor_key(scan_code)) {
    c.x = step_towards(c.x, key->dx, s, v.view_min_x, v.view_max_x);
    c.y = step_towards(c.y, key->dy, s, v.view_min_y, v.view_max_y);
  } else {
    refuse_key(p);
  }
  // Relies on the order of EditMode: the modes from LineFirstEnd through CurveShaping draw a
  // rubber band. With a key already waiting, the update is only flagged in deferred_update.
  if (mode >= LineFirstEnd && mode <= CurveShaping) {
    if (kbd_ready(p.machine)) {
      p.settings.deferred_update = 1;
    } else {
      update_rubber_band(p);
      p.settings.deferred_update = 0;
    }
  } else {
    draw_cursor(p, CursorMove);
  }
}

void scroll_view(Program& p, char digit) {
  Viewport& v = p.view;
  // '5' has no direction. Characters outside '1'..'9' change nothing, yet still redraw.
  if (p.edit.edit_mode != Free || v.zoom == 6 || digit == '5') {
    refuse_key(p);
    return;
  }
  const ScrollLimits& lim = v.zoom == 1 ? Zoom1Limits : Zoom3Limits;
  // The left column raises scroll_x by 80 and the right column lowers it; the bottom row lowers
  // scroll_y by 50 and the top row raises it. At zoom 3 with scroll_x 120, '7' gives min(200, 160)
  // = 160.
  if (digit == '1' || digit == '4' || digit == '7')
    v.scroll_x = step_up(v.scroll_x, 80, lim.high_x);
  if (digit == '3' || digit == '6' || digit == '9')
    v.scroll_x = step_down(v.scroll_x, 80, lim.low_x);
  if (digit == '1' || digit == '2' || digit == '3')
    v.scroll_y = step_down(v.scroll_y, 50, lim.low_y);
  if (digit == '7' || digit == '8' || digit == '9')
    v.scroll_y = step_up(v.scroll_y, 50, lim.high_y);
  set_view_bounds(v);
  clamp_cursor(v);
  redraw_screen(p, CursorCare::KeepOnTop);
}

void zoom_view(Program& p, ZoomStep step) {
  Viewport& v = p.view;
  const bool out = step == ZoomStep::Out;
  if (p.edit.edit_mode != Free || (out && v.zoom == 6)) {
    refuse_key(p);
    return;
  }
  // Out goes 1, 3, 6 and in goes 6, 3, 1. Zooming in at zoom 1 is not refused: it keeps zoom 1 and
  // still redraws.
  if (out) {
    v.zoom = v.zoom == 1 ? 3 : 6;
  } else {
    v.zoom = v.zoom == 6 ? 3 : 1;
  }
  switch (v.zoom) {
    case 1:
      // Centres the cursor within Zoom1Limits. Cursor x 500 gives 341, so scroll_x is -341; cursor
      // x 1200 gives 1041, which clamps to 880, so scroll_x is -880.
      v.scroll_x = static_cast<int16_t>(-clamp(v.cursor.x - 159, -240, 880));
      v.scroll_y = static_cast<int16_t>(-clamp(v.cursor.y - 99, -150, 550));
      break;
    case 3:
      v.scroll_x = 0;
      v.scroll_y = 0;
      break;
    default:
      v.scroll_x = Zoom6ScrollX;
      v.scroll_y = Zoom6ScrollY;
      break;
  }
  // The bounds and the cursor step follow the new zoom and scroll before the cursor is clamped
  // into them.
  set_view_bounds(v);
  set_cursor_step(v);
  clamp_cursor(v);
  redraw_screen(p, CursorCare::KeepOnTop);
}

}  // namespace qg
