#include "screen/cursor.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "model/viewport.h"
#include "screen/cga.h"
#include "screen/panels.h"

namespace qg::test {
namespace {

struct CursorTest : ProgramFixture {
  // A blank screen with the cursor's X not yet drawn.
  void blank_start() {
    start();
    draw_cursor(p, CursorRemove);
    m().vram.fill(0);
  }
  Machine& m() { return p.machine; }
  // Sets the cursor so that it stands on screen pixel (px, py) at zoom 3, no scroll.
  void cursor_at_pixel(int px, int py) {
    p.view.cursor = Point{static_cast<int16_t>(3 * px), static_cast<int16_t>(3 * py)};
  }
};

TEST_F(CursorTest, XShapeOnBackgroundHasAClearCentre) {
  blank_start();
  cursor_at_pixel(100, 50);
  draw_cursor(p, CursorDrawFresh);
  for (int d = -3; d <= 3; ++d) {
    if (d == 0) continue;
    EXPECT_EQ(get_pixel(m(), 100 + d, 50 + d), 3) << d;
    EXPECT_EQ(get_pixel(m(), 100 + d, 50 - d), 3) << d;
  }
  EXPECT_EQ(get_pixel(m(), 100, 50), 0);  // painted twice: back to 0 on a 0 background
  EXPECT_EQ(get_pixel(m(), 101, 50), 0);
  EXPECT_EQ(p.screen.cursor_under[3].under, 0);
  draw_cursor(p, CursorRemove);
  for (uint8_t b : m().vram) ASSERT_EQ(b, 0);
}

TEST_F(CursorTest, OverColourThreeTheCentreStaysAndArmsTurnZero) {
  blank_start();
  cursor_at_pixel(100, 50);
  put_pixel(m(), 100, 50, 3);
  put_pixel(m(), 101, 51, 3);
  const auto before = m().vram;
  draw_cursor(p, CursorDrawFresh);
  EXPECT_EQ(get_pixel(m(), 100, 50), 3);
  EXPECT_EQ(get_pixel(m(), 101, 51), 0);
  EXPECT_EQ(get_pixel(m(), 102, 52), 3);
  EXPECT_EQ(p.screen.cursor_under[3].under, 3);  // entry 3 keeps what lay under the centre
  draw_cursor(p, CursorRemove);
  EXPECT_EQ(m().vram, before);
}

TEST_F(CursorTest, CornerCursorKeepsOffScreenPointsAsMinusOne) {
  blank_start();
  cursor_at_pixel(0, 0);
  m().vram.fill(0x55);  // every pixel colour 1
  const auto before = m().vram;
  draw_cursor(p, CursorDrawFresh);
  int off = 0;
  for (const PixelEntry& e : p.screen.cursor_under) off += e.under == -1;
  EXPECT_EQ(off, 9);
  int changed = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) changed += get_pixel(m(), x, y) != 1;
  }
  EXPECT_EQ(changed, 4);  // (0,0) to (3,3): the only marker pixels on the screen
  draw_cursor(p, CursorRemove);
  EXPECT_EQ(m().vram, before);
}

TEST_F(CursorTest, RepeatedCallsAreIdempotent) {
  blank_start();
  cursor_at_pixel(10, 10);
  draw_cursor(p, CursorDrawFresh);
  const auto once = m().vram;
  draw_cursor(p, CursorMove);
  EXPECT_EQ(m().vram, once);
  draw_cursor(p, CursorRemove);
  const auto removed = m().vram;
  draw_cursor(p, CursorRemove);
  EXPECT_EQ(m().vram, removed);
}

TEST_F(CursorTest, PositionBoxShowsTheCursorInUnits) {
  start();
  p.view.cursor = Point{479, 299};
  Machine expected = p.machine;
  p.screen.position_box_on = 1;
  update_position_box(p, PositionBoxUpdate::Toggled, CursorCare::KeepOnTop);
  // The same text written by hand where the box keeps it: "%4d %4d" at column 30, row 23.
  draw_text(expected, 30, 23, 1, " 479  299", 39, 9);
  for (int y = 184; y < 192; ++y) {
    for (int x = 240; x < 312; ++x) {
      ASSERT_EQ(get_pixel(p.machine, x, y), get_pixel(expected, x, y)) << x << "," << y;
    }
  }
}

TEST_F(CursorTest, PositionBoxKeyTwiceRestoresTheScreen) {
  start();
  const auto before = vram();
  press({"p"});
  EXPECT_EQ(p.screen.position_box_on, 1);
  EXPECT_NE(vram(), before);
  press({"P"});
  EXPECT_EQ(p.screen.position_box_on, 0);
  EXPECT_EQ(vram(), before);
}

// A marker standing over a box keeps the box's pixels; switching the box off must give back
// the screen as it was without leaving any of them behind.
TEST_F(CursorTest, BoxesSwitchedOffUnderTheMarkerLeaveNoTrace) {
  start();
  struct Case {
    const char* key;
    Point cursor;  // inside the box's area
  };
  const Case cases[] = {{"P", {780, 558}}, {"W", {150, 570}}};
  for (const Case& c : cases) {
    p.view.cursor = c.cursor;
    draw_cursor(p, CursorMove);
    press({keys::Left});
    const auto moved = vram();
    press({keys::Right, c.key, c.key, keys::Left});
    EXPECT_EQ(vram(), moved) << c.key;
  }
}

}  // namespace
}  // namespace qg::test
