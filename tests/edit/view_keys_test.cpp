/*
 * Checks the viewport keys through the program fixture: cursor keys step and stay on the sheet,
 * number keys scroll, + and - change the zoom, and refused keys beep. Each fixture test calls
 * start(), presses keys, then reads back the viewport and the beep count. unit_to_pixel, pixel_x
 * and pixel_y give the screen positions the expectations are checked against.
 */
#include "edit/view_keys.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "model/viewport.h"

namespace qg::test {
namespace {

using ViewportTest = ProgramFixture;

// Below zero the expected pixel is the truncated quotient minus one: -1 / 3 truncates to 0, giving
// -1, and -3 and -4 both truncate to -1, giving -2. The offset is added afterwards.
TEST(UnitToPixelTest, TruncatesAndStepsBelowZero) {
  Viewport v;
  v.zoom = 3;
  const std::pair<int, int> cases[] = {{0, 0},   {2, 0},   {3, 1},     {-1, -1},
                                       {-3, -2}, {-4, -2}, {959, 319}, {599, 199}};
  for (auto [u, px] : cases) EXPECT_EQ(unit_to_pixel(v, u, 0), px) << u;
  v.zoom = 6;
  // -479 gives -79 - 1 + 80 = 0, while -480 would give -80 - 1 + 80 = -1, so -479 is the leftmost
  // unit on pixel 0 at zoom 6. 1434 / 6 = 239, and 239 + 80 = 319.
  EXPECT_EQ(unit_to_pixel(v, -479, 80), 0);
  EXPECT_EQ(unit_to_pixel(v, 1434, 80), 319);
  v.zoom = 1;
  // At zoom 1: -1 - 1 + 5 = 3.
  EXPECT_EQ(unit_to_pixel(v, -1, 5), 3);
}

TEST_F(ViewportTest, CursorKeysStepAndClamp) {
  start();
  struct Case {
    uint16_t key;
    Point from, to;
  };
  // The first eight cases start at the start-up cursor and move 3 units in the direction of each
  // key's place on the keypad. The last two show a step held at the sheet corners (0, 0) and (959,
  // 599).
  const Case cases[] = {
      {keys::Home, {479, 299}, {476, 296}},  {keys::Up, {479, 299}, {479, 296}},
      {keys::PgUp, {479, 299}, {482, 296}},  {keys::Left, {479, 299}, {476, 299}},
      {keys::Right, {479, 299}, {482, 299}}, {keys::End, {479, 299}, {476, 302}},
      {keys::Down, {479, 299}, {479, 302}},  {keys::PgDn, {479, 299}, {482, 302}},
      {keys::Home, {1, 2}, {0, 0}},          {keys::PgDn, {958, 598}, {959, 599}},
  };
  for (const Case& c : cases) {
    p.view.cursor = c.from;
    press({c.key});
    EXPECT_EQ(p.view.cursor, c.to) << std::hex << c.key;
  }
  // The last case leaves the cursor at (959, 599), and the refused keys below must not move it.
  const uint64_t beeps = p.machine.beeps;
  // The keypad's grey minus, its middle 5 and its grey plus sit among the cursor keys'
  // scan codes but are refused.
  const uint16_t keypad_minus = make_key(0x4A, 0), keypad_5 = make_key(0x4C, 0),
                 keypad_plus = make_key(0x4E, 0);
  press({keypad_minus, keypad_5, keypad_plus});
  EXPECT_EQ(p.machine.beeps - beeps, 3u);
  EXPECT_EQ(p.view.cursor, (Point{959, 599}));
}

TEST_F(ViewportTest, ScrollAtZoomThree) {
  start();
  p.view.cursor.x = 900;
  press({"4"});
  // One press of 4 adds 80 to scroll_x. At zoom 3 that puts view_min_x at -80 * 3 = -240 and
  // view_max_x at -240 + 959 = 719, so the cursor at 900 is pulled back to 719.
  EXPECT_EQ(p.view.scroll_x, 80);
  EXPECT_EQ(p.view.view_min_x, -240);
  EXPECT_EQ(p.view.view_max_x, 719);
  EXPECT_EQ(p.view.cursor.x, 719);
  press({"8"});
  EXPECT_EQ(p.view.scroll_y, 50);
  EXPECT_EQ(p.view.view_min_y, -150);
  // scroll_x falls by 80 per press (0, -80, -160) and scroll_y by 50 (0, -50, -100). The fourth
  // press changes neither, and view_max_x = 160 * 3 + 959.
  press({"3", "3", "3", "3"});  // right and up: x limit -160, y limit -100
  EXPECT_EQ(p.view.scroll_x, -160);
  EXPECT_EQ(p.view.scroll_y, -100);
  EXPECT_EQ(p.view.view_max_x, 959 + 480);
}

TEST_F(ViewportTest, ScrollAtZoomOneStopsAtItsLimit) {
  start();
  p.view.cursor = Point{159, 99};
  press({"+"});
  ASSERT_EQ(p.view.zoom, 1);
  // At zoom 1, cursor (159, 99) is recentred with scroll_x 0. Three presses add 80 each, and the
  // fourth leaves it at 240.
  const int16_t expected[] = {80, 160, 240, 240};
  for (int16_t sx : expected) {
    press({"4"});
    EXPECT_EQ(p.view.scroll_x, sx);
  }
}

TEST_F(ViewportTest, ScrollRefusals) {
  start();
  const uint64_t beeps = p.machine.beeps;
  // Key 5 beeps. At zoom 6, scroll_x stays at 80, the value that puts sheet unit 0 on pixel 80.
  press({"5"});
  press({"-", "4"});  // zoom 6 does not scroll
  EXPECT_EQ(p.machine.beeps - beeps, 2u);
  EXPECT_EQ(p.view.scroll_x, 80);
  p.edit.edit_mode = Viewscreen;
  press({"4"});
  EXPECT_EQ(p.machine.beeps - beeps, 3u);
}

TEST_F(ViewportTest, MagnifyRecentresOnTheCursor) {
  start();
  press({"+"});
  EXPECT_EQ(p.view.zoom, 1);
  // At zoom 1 the view is 320 by 200 units, placed so that the cursor lands on pixel (159, 99):
  // 479 - 320 and 299 - 200.
  EXPECT_EQ(p.view.scroll_x, -320);
  EXPECT_EQ(p.view.scroll_y, -200);
  EXPECT_EQ(p.view.view_min_x, 320);
  EXPECT_EQ(p.view.view_max_x, 639);
  EXPECT_EQ(p.view.view_min_y, 200);
  EXPECT_EQ(p.view.view_max_y, 399);
  EXPECT_EQ(p.view.cursor, (Point{479, 299}));
  EXPECT_EQ(pixel_x(p.view, 479), 159);
  EXPECT_EQ(pixel_y(p.view, 299), 99);

  press({"-"});
  p.view.cursor = Point{10, 590};
  press({"+"});
  // The recentred view is not held to the sheet: scroll_x 149 puts unit 10 at 10 + 149 = 159, so
  // the view starts 149 units left of the sheet.
  EXPECT_EQ(p.view.scroll_x, 149);
  EXPECT_EQ(p.view.view_min_x, -149);
  EXPECT_EQ(p.view.view_max_x, 170);
  EXPECT_EQ(p.view.scroll_y, -491);
  EXPECT_EQ(p.view.view_min_y, 491);
  EXPECT_EQ(p.view.view_max_y, 690);
  EXPECT_EQ(pixel_x(p.view, 10), 159);
  EXPECT_EQ(pixel_y(p.view, 590), 99);
  // '+' at zoom 1 recentres.
  p.view.cursor = Point{300, 300};
  press({"+"});
  // To put unit 300 on pixel 159 the view must start at 141, and to put it on pixel 99 at 201.
  EXPECT_EQ(p.view.scroll_x, -141);
  EXPECT_EQ(p.view.scroll_y, -201);
}

TEST_F(ViewportTest, DemagnifyToZoomSixThenRefused) {
  start();
  press({"-"});
  EXPECT_EQ(p.view.zoom, 6);
  // At zoom 6 the whole sheet, 160 by 100 pixels, sits from pixel (80, 48) to (239, 147).
  EXPECT_EQ(pixel_x(p.view, 0), 80);
  EXPECT_EQ(pixel_y(p.view, 0), 48);
  EXPECT_EQ(pixel_x(p.view, 959), 239);
  EXPECT_EQ(pixel_y(p.view, 599), 147);
  EXPECT_EQ(p.view.view_min_x, -479);
  EXPECT_EQ(p.view.view_max_y, 906);
  const uint64_t beeps = p.machine.beeps;
  press({"-"});
  EXPECT_EQ(p.machine.beeps - beeps, 1u);
  EXPECT_EQ(p.view.zoom, 6);
}

TEST_F(ViewportTest, CursorStepFollowsIncrementUnitAndZoom) {
  start();
  press({keys::Ins});
  // After Ins the step is ten times the zoom: 30 at zoom 3, then 10 at zoom 1 and 60 at zoom 6.
  EXPECT_EQ(p.view.cursor_step, 30);
  press({"+"});
  EXPECT_EQ(p.view.cursor_step, 10);
  press({"-", "-"});
  EXPECT_EQ(p.view.cursor_step, 60);
  press({"i"});
  // After i the step is 10 at zoom 6, and the further Ins gives 1.
  EXPECT_EQ(p.view.cursor_step, 10);
  press({keys::Ins});
  EXPECT_EQ(p.view.cursor_step, 1);
}

TEST_F(ViewportTest, ZoomRefusedOutsideFree) {
  start();
  // In Viewscreen mode both zoom keys beep and the zoom stays at 3.
  p.edit.edit_mode = Viewscreen;
  const uint64_t beeps = p.machine.beeps;
  press({"+", "-"});
  EXPECT_EQ(p.machine.beeps - beeps, 2u);
  EXPECT_EQ(p.view.zoom, 3);
}

}  // namespace
}  // namespace qg::test
