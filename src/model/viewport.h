// The window on the sheet: zoom, scroll offsets, the bounds the cursor may take, the cursor
// and its step. The only place that turns sheet units into screen pixels. Numbers only: the
// keys that move the window are in edit/view_keys.h.
#pragma once

#include <cstdint>

#include "model/drawing.h"

namespace qg {

inline constexpr int SheetWidth = 960;   // units, x 0..959
inline constexpr int SheetHeight = 600;  // units, y 0..599

struct Viewport {
  int16_t zoom = 3;      // sheet units per screen pixel: 1, 3 or 6
  int16_t scroll_x = 0;  // screen pixel where sheet coordinate 0 is shown
  int16_t scroll_y = 0;
  int16_t view_min_x = 0;  // the cursor stays within these (sheet units)
  int16_t view_max_x = 959;
  int16_t view_min_y = 0;
  int16_t view_max_y = 599;
  Point cursor{479, 299};
  int16_t increment = 1;        // 1 or 10 (Ins)
  int16_t unit_increments = 0;  // 1: the increment counts sheet units; 0: screen pixels ('I')
  int16_t cursor_step = 3;      // sheet units per cursor key
  int16_t saved_zoom = 3;       // kept while viewscreen is on
  int16_t saved_scroll_x = 0;
  int16_t saved_scroll_y = 0;
};

// trunc(u / zoom) + offset, one less for negative u. Every drawn pixel passes here, so the
// three zooms divide by constants (a multiplication) rather than by a variable.
inline int16_t unit_to_pixel(const Viewport& v, int u, int offset) {
  int q = 0;
  switch (v.zoom) {
    case 1: q = u; break;
    case 3: q = u / 3; break;
    case 6: q = u / 6; break;
    default: q = u / v.zoom; break;
  }
  return static_cast<int16_t>(q + offset - (u < 0 ? 1 : 0));
}
inline int16_t pixel_x(const Viewport& v, int u) { return unit_to_pixel(v, u, v.scroll_x); }
inline int16_t pixel_y(const Viewport& v, int u) { return unit_to_pixel(v, u, v.scroll_y); }

// Cursor step from the increment, its unit and the zoom.
void set_cursor_step(Viewport& v);

// The bounds the cursor may take at the current zoom and scroll.
void set_view_bounds(Viewport& v);
// Brings the cursor back within the bounds.
void clamp_cursor(Viewport& v);

}  // namespace qg
