#include "screen/markers.h"

#include "model/viewport.h"
#include "program/program.h"
#include "screen/cga.h"
#include "screen/cursor.h"
#include "screen/render.h"

namespace qg {
namespace {

constexpr int MarkerColour = 3;

// The ring around an endpoint's pixel, in the order its pixels are kept: the three above,
// the three below, then left and right.
constexpr int RingDx[MarkerPixels] = {-1, 0, 1, -1, 0, 1, -1, 1};
constexpr int RingDy[MarkerPixels] = {-1, -1, -1, 1, 1, 1, 0, 0};

// Ring entries that are the marker's diagonal corners, and the CursorUnder entries that hold
// the same pixels while the cursor marker stands on the endpoint's pixel.
constexpr int DiagonalRing[4] = {0, 2, 3, 5};
constexpr int DiagonalCursorUnder[4] = {2, 10, 9, 4};

// The four orthogonal neighbours painted by mark_endpoint, in this order: below, right,
// above, left.
constexpr int CrossDx[4] = {0, 1, 0, -1};
constexpr int CrossDy[4] = {1, 0, -1, 0};

PixelEntry ring_point(int px, int py, int i) {
  return PixelEntry{static_cast<int16_t>(px + RingDx[i]), static_cast<int16_t>(py + RingDy[i]), 0};
}

void put_back_ring(Program& p, const std::array<PixelEntry, MarkerPixels>& under) {
  CursorLifted lift(p);
  for (const PixelEntry& e : under) put_pixel(p.machine, e.x, e.y, e.under);
}

}  // namespace

int draw_endpoint_markers(Program& p) {
  const int count = p.drawing.endpoint_count;
  for (int j = 0; j < count; ++j) {
    Endpoint& ep = p.drawing.endpoints[j];
    if (ep.x < 0) continue;
    const int px = pixel_x(p.view, ep.x), py = pixel_y(p.view, ep.y);
    // Pixel by pixel, so a later marker keeps colour 3 where it covers an earlier one.
    for (int i = 0; i < MarkerPixels; ++i) {
      PixelEntry& e = ep.marker_under[i];
      e = ring_point(px, py, i);
      e.under = static_cast<int16_t>(get_pixel(p.machine, e.x, e.y));
      put_pixel(p.machine, e.x, e.y, MarkerColour);
    }
  }
  return count;
}

void erase_endpoint_marker(Program& p, int endpoint) {
  put_back_ring(p, p.drawing.endpoints[endpoint].marker_under);
}

void mark_endpoint(Program& p, int end) {
  ActiveEnd& ae = p.edit.active_end[end];
  const Point cursor = p.view.cursor;
  if (end == 1 && cursor == p.drawing.curves[p.drawing.current_curve].start) {
    ae.endpoint = -2;  // the curve closes on its own start
    return;
  }
  ae.endpoint = static_cast<int16_t>(find_endpoint_at(p.drawing, p.view.cursor));
  if (ae.endpoint >= 0) return;
  const int px = pixel_x(p.view, cursor.x), py = pixel_y(p.view, cursor.y);
  for (int i = 0; i < MarkerPixels; ++i) {
    ae.marker_under[i] = ring_point(px, py, i);
    ae.marker_under[i].under =
        static_cast<int16_t>(get_pixel(p.machine, ae.marker_under[i].x, ae.marker_under[i].y));
  }
  // The cursor marker covers the diagonal corners now: what lies beneath is what it keeps.
  for (int d = 0; d < 4; ++d) {
    ae.marker_under[DiagonalRing[d]].under = p.screen.cursor_under[DiagonalCursorUnder[d]].under;
  }
  mark_cursor_point(p);
}

void mark_cursor_point(Program& p) {
  // The corners turn colour 3 when the cursor marker next leaves and puts back what it keeps.
  for (int idx : DiagonalCursorUnder) p.screen.cursor_under[idx].under = MarkerColour;
  const int px = pixel_x(p.view, p.view.cursor.x), py = pixel_y(p.view, p.view.cursor.y);
  for (int i = 0; i < 4; ++i) put_pixel(p.machine, px + CrossDx[i], py + CrossDy[i], MarkerColour);
}

void remove_new_endpoint_marker(Program& p, int end) {
  put_back_ring(p, p.edit.active_end[end].marker_under);
}

void draw_tangent(Program& p, int end) {
  const ActiveEnd& ae = p.edit.active_end[end];
  for (int i = ae.tangent_begin; i < ae.tangent_end; ++i) {
    const PixelEntry& e = p.edit.tangent_buffer[i];
    put_pixel_unchecked(p.machine, e.x, e.y, MarkerColour);
  }
}

void erase_tangent(Program& p, int end) {
  const ActiveEnd& ae = p.edit.active_end[end];
  const PixelEntry* base = p.edit.tangent_buffer.data();
  restore_pixels(p, base + ae.tangent_begin, base + ae.tangent_end);
}

}  // namespace qg
