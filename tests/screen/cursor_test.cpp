#include "screen/cursor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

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

// Every place the marker can take in video memory: its left arm at each of the four pixels
// of a byte, its top arm on an even and an odd scan line. Over a background of every colour
// each pixel of the X turns 3, or 0 where it was 3; the centre, painted by both strokes, stays
// 3 on 3 and turns 0 on anything else. The kept entries follow the strokes: the diagonal from
// top left in entries 0 to 6, then the anti-diagonal from bottom left in 7 to 12, its centre's
// entry taken over by the pixel after it. Taking the marker off gives back every byte.
TEST_F(CursorTest, EveryPlacementPaintsTheXAndGivesBackTheScreen) {
  blank_start();
  uint32_t noise = 12345;
  for (uint8_t& b : m().vram) {
    noise = noise * 1103515245 + 12345;
    b = static_cast<uint8_t>(noise >> 16);
  }
  const auto background = m().vram;
  for (int py = 60; py <= 61; ++py) {
    for (int px = 120; px <= 123; ++px) {
      SCOPED_TRACE(testing::Message() << "centre " << px << "," << py);
      cursor_at_pixel(px, py);
      draw_cursor(p, CursorDrawFresh);
      std::array<PixelEntry, 13> kept{};
      for (int d = -3; d <= 3; ++d) {
        kept[d + 3] = PixelEntry{static_cast<int16_t>(px + d), static_cast<int16_t>(py + d), 0};
      }
      for (int d = -3; d <= 3; ++d) {
        if (d == 0) continue;
        kept[d < 0 ? d + 10 : d + 9] =
            PixelEntry{static_cast<int16_t>(px + d), static_cast<int16_t>(py - d), 0};
      }
      Machine bare = p.machine;
      bare.vram = background;
      for (PixelEntry& e : kept) e.under = static_cast<int16_t>(get_pixel(bare, e.x, e.y));
      for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(p.screen.cursor_under[i].x, kept[i].x) << i;
        EXPECT_EQ(p.screen.cursor_under[i].y, kept[i].y) << i;
        EXPECT_EQ(p.screen.cursor_under[i].under, kept[i].under) << i;
      }
      for (int y = py - 4; y <= py + 4; ++y) {
        for (int x = px - 4; x <= px + 4; ++x) {
          const int under = get_pixel(bare, x, y);
          int want = under;
          if (x == px && y == py) {
            want = under == 3 ? 3 : 0;
          } else if (x - px == y - py || x - px == py - y) {
            if (x - px >= -3 && x - px <= 3) want = under == 3 ? 0 : 3;
          }
          EXPECT_EQ(get_pixel(m(), x, y), want) << x << "," << y;
        }
      }
      draw_cursor(p, CursorRemove);
      ASSERT_EQ(m().vram, background);
    }
  }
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
