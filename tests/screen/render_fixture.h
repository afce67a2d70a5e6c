// A started program with a blank screen and no cursor marker, and helpers to build small
// drawings and backgrounds for the rendering tests.
#pragma once

#include <cstdint>
#include <vector>

#include "fixture.h"
#include "screen/cga.h"
#include "screen/cursor.h"
#include "screen/redraw.h"
#include "screen/render.h"

namespace qg::test {

struct RenderFixture : ProgramFixture {
  void SetUp() override {
    start();
    draw_cursor(p, CursorRemove);
    clear_screen(p.machine);
    // The marker is off the screen now: a later removal must put nothing back.
    for (PixelEntry& e : p.screen.cursor_under) e = PixelEntry{-100, -100, -1};
    queue.record_screens = true;  // from here on: the screens of any message a redraw shows
  }

  void set_view(int zoom, int scroll_x, int scroll_y) {
    p.view.zoom = static_cast<int16_t>(zoom);
    p.view.scroll_x = static_cast<int16_t>(scroll_x);
    p.view.scroll_y = static_cast<int16_t>(scroll_y);
  }

  // Every pixel of the 200 rows gets a colour from a fixed pseudo-random sequence.
  void fill_background(uint32_t seed) {
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        seed = seed * 1103515245u + 12345u;
        put_pixel_unchecked(p.machine, x, y, static_cast<int>((seed >> 16) & 3));
      }
    }
  }

  // Appends a curve to the drawing (counted) and returns its slot.
  int add_curve(CurveKind kind, Point start, Point c1, Point c2, Point end, int weight = 100) {
    const int slot = p.drawing.curve_count++;
    Curve& c = p.drawing.curves[slot];
    c = Curve{};
    c.kind = kind;
    c.start = start;
    c.control1 = c1;
    c.control2 = c2;
    c.end = end;
    c.weight = static_cast<int16_t>(weight);
    return slot;
  }
  int add_line(Point start, Point end, int weight = 100) {
    return add_curve(KindStraight, start, start, end, end, weight);
  }
  int add_endpoint(Point at) {
    const int slot = p.drawing.endpoint_count++;
    p.drawing.endpoints[slot] = Endpoint{at.x, at.y, NoLink, {}};
    return slot;
  }

  int pixel(int x, int y) const { return get_pixel(p.machine, x, y); }
};

}  // namespace qg::test
