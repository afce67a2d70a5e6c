/*
 * Keeps the viewport's derived numbers in step with its settings: the cursor step from the
 * increment, and the cursor bounds from zoom and scroll. clamp_cursor reads the bounds, so after
 * zoom or scroll change, set_view_bounds must run before it.
 */
#include "model/viewport.h"

namespace qg {
namespace {

// A value below low gives low, otherwise one above high gives high; for example (5, 0, 3) gives 3.
int clamp_between(int v, int low, int high) { return v < low ? low : (v < high ? v : high); }

}  // namespace

void set_cursor_step(Viewport& v) {
  // With unit increments the step is the increment in sheet units; otherwise it is that many
  // screen pixels, so increment 10 at zoom 3 gives 30 units.
  v.cursor_step = static_cast<int16_t>(v.unit_increments ? v.increment : v.zoom * v.increment);
}

void set_view_bounds(Viewport& v) {
  switch (v.zoom) {
    case 1:
      v.view_min_x = static_cast<int16_t>(-v.scroll_x);
      v.view_max_x = static_cast<int16_t>(319 - v.scroll_x);
      v.view_min_y = static_cast<int16_t>(-v.scroll_y);
      v.view_max_y = static_cast<int16_t>(199 - v.scroll_y);
      break;
    case 3:
      // At zoom 3 the 320 x 200 screen spans 960 x 600 units; scroll_x 10 shifts the x bounds to
      // -30..929.
      v.view_min_x = static_cast<int16_t>(-3 * v.scroll_x);
      v.view_max_x = static_cast<int16_t>(959 - 3 * v.scroll_x);
      v.view_min_y = static_cast<int16_t>(-3 * v.scroll_y);
      v.view_max_y = static_cast<int16_t>(599 - 3 * v.scroll_y);
      break;
    default:
      // Any other zoom gets fixed bounds, whatever the scroll.
      v.view_min_x = -479;
      v.view_max_x = 1434;
      v.view_min_y = -287;
      v.view_max_y = 906;
      break;
  }
}

void clamp_cursor(Viewport& v) {
  v.cursor.x = static_cast<int16_t>(clamp_between(v.cursor.x, v.view_min_x, v.view_max_x));
  v.cursor.y = static_cast<int16_t>(clamp_between(v.cursor.y, v.view_min_y, v.view_max_y));
}

}  // namespace qg
