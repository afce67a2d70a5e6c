/*
 * Checks that a full redraw paints the template at every zoom with the sheet's frame over it, lays
 * the curves afresh into the pixel store from its start, counts instead of records in viewscreen,
 * and warns and stops recording when the store fills. The fixture fills the template from a seeded
 * generator and marks it present and shown. Each test sets a view, redraws, reads the whole screen
 * back through layout_pixel and compares it with a screen worked out independently by
 * expected_template and add_frame.
 */
#include <array>
#include <vector>

#include "screen/markers.h"
#include "screen/panels.h"
#include "screen/render_fixture.h"

namespace qg::test {
namespace {

using Screen = std::array<int, ScreenWidth * ScreenHeight>;
constexpr uint16_t AnyKey = keys::Enter;  // any key takes a warning away

// A pixel of a picture in the interlaced layout: even rows from byte 0, odd rows from 2000h,
// 80 bytes a row, the leftmost pixel in the top two bits.
int layout_pixel(const uint8_t* bytes, int x, int y) {
  // Worked example: x 5, y 3 gives offset 2000h + 1 * 80 + 1 = 2051h, and a shift of 6 - 2 = 4, so
  // the pixel is bits 5..4 of that byte.
  const int offset = (y % 2) * 0x2000 + (y / 2) * 80 + x / 4;
  return (bytes[offset] >> (6 - 2 * (x % 4))) & 3;
}

// Flattens video memory into row-major colours 0..3 so two screens compare element by element.
Screen screen_of(const Program& p) {
  Screen s{};
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x)
      s[y * ScreenWidth + x] = layout_pixel(p.machine.vram.data(), x, y);
  }
  return s;
}

// Clips to the screen, so template pixels and frame lines that a scroll puts off screen are
// dropped.
void set(Screen& s, int x, int y, int c) {
  if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) s[y * ScreenWidth + x] = c;
}

// Zoom 3 maps template pixels one to one, zoom 1 spreads each over 3x3 screen pixels, and zoom 6
// shows a fixed window where phase picks the x offset (phase % 2) and y offset (phase / 2) of
// every other template pixel.
struct ViewCase {
  int zoom, scroll_x, scroll_y, phase;
};

// The template as each zoom must show it, worked out pixel by pixel.
Screen expected_template(const Program& p, const ViewCase& v) {
  Screen s{};
  const uint8_t* t = p.template_image.data();
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const int u = x - v.scroll_x, w = y - v.scroll_y;
      // Example at zoom 3, scroll 80,-50: screen 81,0 gives u 1, w 50. At zoom 1, scroll -1:
      // screen x 0 and 1 give u 1 and 2, both template x 0.
      if (v.zoom == 3 && u >= 0 && u < 320 && w >= 0 && w < 200) {
        set(s, x, y, layout_pixel(t, u, w));
      } else if (v.zoom == 1 && u >= 0 && u < 960 && w >= 0 && w < 600) {
        set(s, x, y, layout_pixel(t, u / 3, w / 3));
      } else if (v.zoom == 6 && x >= 80 && x < 240 && y >= 48 && y < 148) {
        set(s, x, y, layout_pixel(t, 2 * (x - 80) + v.phase % 2, 2 * (y - 48) + v.phase / 2));
      }
    }
  }
  return s;
}

// The sheet's border in colour 3 over what is there.
void add_frame(Screen& s, const ViewCase& v) {
  // Bounds start as the zoom 1 sheet, 960x600 at the scroll; zoom 3 shrinks it to 320x200, and
  // zoom 6 ignores the scroll.
  int left = v.scroll_x, top = v.scroll_y, right = 959 + v.scroll_x, bottom = 599 + v.scroll_y;
  if (v.zoom == 3) right = 319 + v.scroll_x, bottom = 199 + v.scroll_y;
  if (v.zoom == 6) left = 80, top = 48, right = 239, bottom = 147;
  for (int x = left; x <= right; ++x) set(s, x, top, 3), set(s, x, bottom, 3);
  for (int y = top; y <= bottom; ++y) set(s, left, y, 3), set(s, right, y, 3);
}

// Counts every differing pixel so a failure reports how much is wrong rather than only where.
int mismatches(const Screen& a, const Screen& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

struct RedrawTest : RenderFixture {
  void SetUp() override {
    RenderFixture::SetUp();
    // Keeps the top byte of each generator state, so the template is the same on every run.
    uint32_t seed = 77;
    for (uint8_t& b : p.template_image) {
      seed = seed * 1664525u + 1013904223u;
      b = static_cast<uint8_t>(seed >> 24);
    }
    // Both flags are needed before the template is drawn; tests clear one to hide it.
    p.settings.template_present = 1;
    p.settings.template_shown = 1;
  }

  void view(const ViewCase& v) {
    set_view(v.zoom, v.scroll_x, v.scroll_y);
    p.settings.template_phase = static_cast<int16_t>(v.phase);
  }

  // A redraw with the cursor, the marker then taken off again.
  void redraw() {
    redraw_screen(p, CursorCare::KeepOnTop);
    // Without this the cursor's pixels would count as mismatches.
    draw_cursor(p, CursorRemove);
  }

  // Full-width lines at pixel rows 2, 7, 12, ...: each records 318 pixels, 319 in viewscreen.
  void add_long_lines(int n) {
    for (int k = 0; k < n; ++k) {
      // At k 0 the sheet y is 6, which is pixel row 2 at zoom 3.
      const int16_t y = static_cast<int16_t>(3 * (2 + 5 * k));
      add_line({0, y}, {957, y});
    }
  }

  // Whether the last key read found "WARNING! TOO MANY PIXELS" on the message line.
  bool warning_was_shown() const {
    // No recorded screen means no message was shown.
    if (queue.screens.empty()) return false;
    // The reference text is drawn on a fresh mode 4 machine at text column and row 1 in colour 3,
    // and only its pixel rows 8..15 are compared with the last recorded screen.
    Machine ref;
    bios_set_mode(ref, 4);
    draw_text(ref, 1, 1, 3, "WARNING! TOO MANY PIXELS", MessageWrapColumn, MessageMaxLength);
    for (int y = 8; y < 16; ++y) {
      for (int x = 8; x < 8 + 8 * MessageMaxLength; ++x) {
        if (layout_pixel(queue.screens.back().data(), x, y) != layout_pixel(ref.vram.data(), x, y))
          return false;
      }
    }
    return true;
  }
};

TEST_F(RedrawTest, TemplateAndFrameAtEveryZoom) {
  const ViewCase cases[] = {
      {3, 0, 0, 0},    {3, 80, -50, 0},    {3, -160, 100, 0},  {3, 160, -100, 0}, {1, -1, 0, 0},
      {1, 240, -7, 0}, {1, -880, -550, 0}, {1, -321, -199, 0}, {1, 2, 149, 0},    {6, 80, 48, 0},
      {6, 80, 48, 1},  {6, 80, 48, 2},     {6, 80, 48, 3},
  };
  for (const ViewCase& v : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << v.zoom << " scroll " << v.scroll_x << ","
                                    << v.scroll_y << " phase " << v.phase);
    view(v);
    // The bytes after each bank belong to no row and must survive.
    for (int i = 0x1F40; i < 0x2000; ++i) p.machine.vram[i] = 0xA5;
    for (int i = 0x3F40; i < 0x4000; ++i) p.machine.vram[i] = 0x5A;
    redraw();
    Screen expected = expected_template(p, v);
    add_frame(expected, v);
    EXPECT_EQ(mismatches(screen_of(p), expected), 0);
    EXPECT_EQ(p.machine.vram[0x1F40], 0xA5);
    EXPECT_EQ(p.machine.vram[0x3FFF], 0x5A);
  }
}

TEST_F(RedrawTest, TemplateOffsetsOfTheEdgeCases) {
  view({3, 80, -50, 0});
  redraw();
  const uint8_t* t = p.template_image.data();
  // x 79 lies left of the sheet at scroll 80, so it stays colour 0.
  EXPECT_EQ(pixel(81, 0), layout_pixel(t, 1, 50));
  EXPECT_EQ(pixel(79, 0), 0);
  view({1, -1, 0, 0});
  redraw();
  EXPECT_EQ(pixel(0, 1), layout_pixel(t, 0, 0));
  EXPECT_EQ(pixel(1, 1), layout_pixel(t, 0, 0));
  EXPECT_EQ(pixel(2, 1), layout_pixel(t, 1, 0));
  view({1, 240, 0, 0});
  redraw();
  // At scroll 240, screen x 317, 318 and 319 give u 77, 78 and 79, which divided by 3 are 25, 26
  // and 26.
  EXPECT_EQ(pixel(318, 1), layout_pixel(t, 26, 0));
  EXPECT_EQ(pixel(319, 1), layout_pixel(t, 26, 0));
  EXPECT_EQ(pixel(317, 1), layout_pixel(t, 25, 0));
}

TEST_F(RedrawTest, TemplateHiddenOrAbsentLeavesColourZero) {
  // Covers a hidden template that is present and a shown one that is absent; both leave only the
  // frame on a blank screen.
  for (int shown : {0, 1}) {
    p.settings.template_shown = static_cast<int16_t>(shown);
    p.settings.template_present = static_cast<int16_t>(1 - shown);
    redraw();
    Screen expected{};
    add_frame(expected, {3, 0, 0, 0});
    EXPECT_EQ(mismatches(screen_of(p), expected), 0);
  }
}

TEST_F(RedrawTest, CurvesAreLaidDownAfreshAndComeOffExactly) {
  add_endpoint({30, 30});
  add_endpoint({600, 90});
  add_endpoint({900, 500});
  const int a = add_line({30, 30}, {600, 90});
  const int deleted = add_line({30, 30}, {900, 500});
  // The deleted curve takes no room: b begins where a ends.
  p.drawing.curves[deleted].kind = KindDeleted;
  const int b = add_curve(KindBezier, {600, 90}, {700, 600}, {100, 500}, {900, 500});
  const int c = add_line({900, 500}, {30, 30}, -100);
  // Stale store values show the redraw restarts at 0 instead of continuing from them.
  p.drawing.pixel_next = 5000;  // dead space from earlier edits
  p.drawing.curves[a].pixels_begin = 4000;
  p.view.cursor = {600, 90};
  redraw_screen(p, CursorCare::KeepOnTop);
  const Curve* cv = p.drawing.curves.data();
  EXPECT_EQ(cv[a].pixels_begin, 0);
  EXPECT_GT(cv[a].pixels_end, 0);
  EXPECT_EQ(cv[deleted].pixels_begin, cv[a].pixels_end);
  EXPECT_EQ(cv[b].pixels_begin, cv[a].pixels_end);
  EXPECT_GT(cv[b].pixels_end, cv[b].pixels_begin);
  EXPECT_EQ(cv[c].pixels_begin, cv[b].pixels_end);
  EXPECT_EQ(p.drawing.pixel_next, cv[c].pixels_end);
  EXPECT_FALSE(p.render.store_full);
  EXPECT_TRUE(queue.screens.empty());
  // Endpoint markers are drawn by the redraw and record what they cover; the first endpoint lies
  // at screen 10,10.
  EXPECT_EQ(p.drawing.endpoints[0].marker_under[7].x, 11);

  // Taking things off in reverse order peels each layer back to what lay beneath it when drawn.
  for (int slot : {c, b, a}) erase_curve(p, slot);
  for (int j : {2, 1, 0}) erase_endpoint_marker(p, j);
  draw_cursor(p, CursorRemove);
  const Screen taken_off = screen_of(p);
  p.settings.drawing_shown = 0;
  // A hidden drawing redraws to exactly the screen left after everything came off, and the store
  // is emptied.
  redraw();
  EXPECT_EQ(p.drawing.pixel_next, 0);
  EXPECT_EQ(mismatches(taken_off, screen_of(p)), 0);
}

TEST_F(RedrawTest, DrawingHiddenShowsFrameAndTemplateOnly) {
  add_endpoint({300, 300});
  const int a = add_line({300, 300}, {600, 400});
  p.drawing.curves[a].pixels_begin = 12;
  p.drawing.curves[a].pixels_end = 34;
  p.settings.drawing_shown = 0;
  redraw();
  EXPECT_EQ(p.drawing.pixel_next, 0);
  // A redraw with the drawing hidden leaves each curve's recorded range as it was.
  EXPECT_EQ(p.drawing.curves[a].pixels_begin, 12);
  Screen expected = expected_template(p, {3, 0, 0, 0});
  add_frame(expected, {3, 0, 0, 0});
  EXPECT_EQ(mismatches(screen_of(p), expected), 0);
}

TEST_F(RedrawTest, ViewscreenDrawsPlainCurvesAndCounts) {
  p.edit.edit_mode = Viewscreen;
  add_endpoint({30, 30});
  const int solid = add_line({30, 30}, {300, 30});  // pixels x 10..100 of row 10
  const int construction = add_line({30, 60}, {300, 60}, -1);
  const int deleted = add_line({30, 90}, {300, 90});
  p.drawing.curves[deleted].kind = KindDeleted;
  for (int slot : {solid, construction}) {
    p.drawing.curves[slot].pixels_begin = 50;
    p.drawing.curves[slot].pixels_end = 60;
  }
  // The stale count is overwritten, since the result is just the two lines' counts.
  p.render.viewscreen_pixels = 999;
  redraw_screen(p, CursorCare::KeepOnTop);
  // Each line spans pixels 10..100: a draw_line count of 90, less two, is 88. The solid and the
  // construction line both count, the deleted one does not, and only the solid one is drawn.
  EXPECT_EQ(p.render.viewscreen_pixels, 88 + 88);
  Screen expected = expected_template(p, {3, 0, 0, 0});
  for (int x = 10; x <= 100; ++x) set(expected, x, 10, 3);
  EXPECT_EQ(mismatches(screen_of(p), expected), 0);  // no frame, marker or cursor
  EXPECT_EQ(p.drawing.curves[solid].pixels_end, 60);
  EXPECT_EQ(p.drawing.curves[construction].pixels_begin, 50);
  EXPECT_TRUE(queue.screens.empty());
}

TEST_F(RedrawTest, ViewscreenWarnsWhenTheDrawingNeedsTheWholeStore) {
  p.edit.edit_mode = Viewscreen;
  add_long_lines(33);  // 33 x 317 = 10461 pixels
  redraw_screen(p, CursorCare::KeepOnTop);
  EXPECT_EQ(p.render.viewscreen_pixels, 10461);
  EXPECT_TRUE(queue.screens.empty());
  add_long_lines(1);  // 10778
  // The warning waits for a key, so one must be queued or the redraw would block.
  queue.keys.push_back(AnyKey);
  const Screen after_message = [&] {
    redraw_screen(p, CursorCare::KeepOnTop);
    return screen_of(p);
  }();
  EXPECT_EQ(p.render.viewscreen_pixels, 10778);
  EXPECT_TRUE(warning_was_shown());
  EXPECT_TRUE(queue.keys.empty());
  // Pixel row 12 belongs to the third long line, so colour 3 there shows the warning panel was
  // removed.
  EXPECT_EQ(after_message[12 * ScreenWidth + 200], 3);  // the panel was taken off again
}

TEST_F(RedrawTest, FullStoreStopsRecordingWarnsAndStaysErasable) {
  // With the template hidden, erasing everything must leave only the frame.
  p.settings.template_shown = 0;
  add_long_lines(34);  // 34 x 318 = 10812 entries wanted
  queue.keys.push_back(AnyKey);
  redraw_screen(p, CursorCare::KeepOnTop);
  EXPECT_TRUE(p.render.store_full);
  EXPECT_TRUE(warning_was_shown());
  EXPECT_EQ(p.drawing.pixel_next, PixelCapacity);
  const Curve& last = p.drawing.curves[33];
  // 34 lines would need 10812 entries; the last begins at 10494 and its 173 recorded pixels x
  // 1..173 end it at PixelCapacity, 10667.
  EXPECT_EQ(last.pixels_begin, 33 * 318);
  EXPECT_EQ(last.pixels_end, PixelCapacity);
  // The last line shows only the pixels that were recorded: x 1..173.
  const int last_row = 2 + 5 * 33;
  EXPECT_EQ(pixel(173, last_row), 3);
  EXPECT_EQ(pixel(174, last_row), 0);

  // Curves recorded into a full store still come off cleanly, in reverse order.
  for (int slot = 33; slot >= 0; --slot) erase_curve(p, slot);
  draw_cursor(p, CursorRemove);
  Screen frame_only{};
  add_frame(frame_only, {3, 0, 0, 0});
  EXPECT_EQ(mismatches(screen_of(p), frame_only), 0);

  // A drawing that fits again clears the flag and shows no warning.
  p.drawing.curve_count = 33;
  // Clears earlier screens so any new message would show up here.
  queue.screens.clear();
  redraw_screen(p, CursorCare::KeepOnTop);
  EXPECT_FALSE(p.render.store_full);
  EXPECT_TRUE(queue.screens.empty());
  EXPECT_EQ(p.drawing.pixel_next, 33 * 318);
}

}  // namespace
}  // namespace qg::test
