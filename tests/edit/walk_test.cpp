#include "edit/walk.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "edit/edit_support.h"
#include "fixture.h"
#include "model/drawing.h"
#include "screen/redraw.h"

namespace qg::test {
namespace {

constexpr Point A{479, 299};  // the cursor at start-up
constexpr Point E{539, 299};  // 20 steps right of A at zoom 3: pixel (179, 99)
constexpr int First = 100;    // walks over PixelStore entries from here

struct WalkTest : SnoopFixture {
  // A walk in CutWalk over entries with these x (y counts up from 10), standing on `pos`.
  void walk_over(const std::vector<int16_t>& xs, int pos) {
    p.edit.edit_mode = CutWalk;
    for (size_t i = 0; i < xs.size(); ++i) {
      p.drawing.pixel_store[First + i] = PixelEntry{xs[i], static_cast<int16_t>(10 + i), 0};
    }
    p.edit.walk = WalkRange{WalkBuffer::PixelStore, First, First + static_cast<int32_t>(xs.size()),
                            First + pos};
  }
  int position() const { return p.edit.walk.position - First; }
  // A neighbour leaving E towards `through`, and a new curve from A to E (end 1 selected)
  // smoothing against it.
  void smoothing_at_e(Point through) {
    DrawingBuilder{p.drawing}.line(E, through);
    redraw_screen(p, CursorCare::KeepOnTop);
    press({keys::F1});
    press_n(keys::Right, 20);
    press({keys::F1, "S"});
    ASSERT_EQ(p.edit.active_end[1].smoothing, 1);
  }
  Point control2() const { return p.drawing.curves[p.drawing.current_curve].control2; }
};

struct DirectionCase {
  const char* name;
  std::vector<int16_t> xs;
  int pos;
  int16_t before;  // WalkDirection before the first move
  char key;
  int16_t direction;  // worked out at the first move
  int after;          // position after the move
};

void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

const DirectionCase DirectionCases[] = {
    {"NextToTheRight", {10, 11, 12}, 0, 0, '>', 1, 1},
    {"NextToTheLeft", {13, 12, 11, 10}, 1, 1, '>', 0, 0},
    {"LessGoesTheOtherWay", {10, 11, 12}, 1, 0, '<', 1, 0},
    // A vertical first step at the first entry looks at the far end.
    {"VerticalAtStartFarEndRight", {10, 10, 10, 12}, 0, 0, '>', 1, 1},
    {"VerticalAtStartFarEndLevel", {10, 10, 10}, 0, 0, '>', 1, 1},
    {"VerticalAtStartFarEndLeft", {10, 10, 9}, 0, 1, '>', 0, 0},
    // Inside the range a vertical step gives 0 whatever lies beyond.
    {"VerticalInside", {9, 10, 10, 12}, 1, 1, '>', 0, 0},
    // On the last entry the entry before decides, or along a vertical step the first.
    {"LastAfterRise", {8, 9, 10}, 2, 0, '>', 1, 2},
    {"LastAfterFall", {12, 11, 10}, 2, 1, '>', 0, 1},
    {"LastVerticalFirstLevel", {10, 10, 10}, 2, 1, '>', 0, 1},
    {"LastVerticalFirstRight", {11, 10, 10}, 2, 1, '>', 0, 1},
    {"LastVerticalFirstLeft", {9, 10, 10}, 2, 0, '>', 1, 2},
    // A single entry has no neighbour: the direction is left as it was.
    {"SingleEntryKeepsOne", {10}, 0, 1, '>', 1, 0},
    {"SingleEntryKeepsZero", {10}, 0, 0, '>', 0, 0},
};

struct WalkDirection : WalkTest, ::testing::WithParamInterface<DirectionCase> {};

TEST_P(WalkDirection, IsWorkedOutWhereTheWalkStarts) {
  const DirectionCase& c = GetParam();
  start();
  walk_over(c.xs, c.pos);
  p.edit.walk_direction = c.before;
  move_along(p, c.key, WalkStep::First);
  EXPECT_EQ(p.edit.walk_direction, c.direction);
  EXPECT_EQ(position(), c.after);
  const Point expected{static_cast<int16_t>(3 * c.xs[c.after]),
                       static_cast<int16_t>(3 * (10 + c.after))};
  EXPECT_EQ(p.view.cursor, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkDirection, ::testing::ValuesIn(DirectionCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(WalkTest, TheSenseFixedAtTheFirstMoveHoldsWhereTheLineTurnsBack) {
  start();
  const std::vector<int16_t> xs{10, 11, 12, 13, 12, 11, 10};
  walk_over(xs, 0);
  std::vector<int> cursor_x;
  for (int i = 0; i < 8; ++i) {
    move_along(p, '>', i == 0 ? WalkStep::First : WalkStep::Next);
    cursor_x.push_back(p.view.cursor.x);
  }
  // Leftwards after the turn, and stopped on the last entry.
  EXPECT_EQ(cursor_x, (std::vector<int>{33, 36, 39, 36, 33, 30, 30, 30}));
  EXPECT_EQ(position(), 6);
}

TEST_F(WalkTest, TenEntriesAKeyStopExactlyOnTheEnds) {
  start();
  walk_over(std::vector<int16_t>(25, 0), 0);
  for (size_t i = 0; i < 25; ++i) p.drawing.pixel_store[First + i].x = static_cast<int16_t>(i);
  p.view.increment = 10;
  std::vector<int> positions;
  const char walk[] = {'>', '>', '>', '>', '<', '<', '<', '<'};
  for (size_t i = 0; i < sizeof walk; ++i) {
    move_along(p, walk[i], i == 0 ? WalkStep::First : WalkStep::Next);
    positions.push_back(position());
  }
  EXPECT_EQ(positions, (std::vector<int>{10, 20, 24, 24, 14, 4, 0, 0}));
}

TEST_F(WalkTest, TheCursorTakesTheSheetPositionOfThePixel) {
  start();
  struct View {
    int16_t zoom, scroll_x, scroll_y;
    PixelEntry entry;
    Point cursor;
  };
  const View views[] = {
      {3, 0, 0, {100, 50, 0}, {300, 150}},
      {1, -80, 20, {15, 30, 0}, {95, 10}},
      {6, 80, 48, {100, 60, 0}, {120, 72}},
  };
  for (const View& v : views) {
    p.view.zoom = v.zoom;
    p.view.scroll_x = v.scroll_x;
    p.view.scroll_y = v.scroll_y;
    walk_over({v.entry.x, static_cast<int16_t>(v.entry.x + 1)}, 0);
    p.drawing.pixel_store[First].y = v.entry.y;
    p.drawing.pixel_store[First + 1].y = v.entry.y;
    move_along(p, '<', WalkStep::First);
    EXPECT_EQ(p.view.cursor, v.cursor) << "zoom " << v.zoom;
    EXPECT_EQ(p.view.cursor.x % v.zoom, 0);
  }
}

TEST_F(WalkTest, InCutWalkTheCommandLoopWorksOutTheDirectionOnce) {
  start();
  walk_over({10, 11, 12, 13, 12}, 0);
  p.edit.cut_stage = 0;
  press({".", ">", ">", ">", ","});
  EXPECT_EQ(p.edit.cut_stage, 1);
  EXPECT_EQ(position(), 3);
  EXPECT_EQ(p.view.cursor, (Point{39, 39}));
}

TEST_F(WalkTest, KeysWaitingDeferTheRedrawOfTheCurve) {
  start();
  smoothing_at_e(Point{539, 449});
  struct Seen {
    int16_t deferred;
    EditMode mode;
    Point control;
  };
  const std::vector<Seen> seen = watch({">", ">", ">"}, [&] {
    return Seen{p.settings.deferred_update, p.edit.edit_mode, control2()};
  });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].deferred, 1);
  EXPECT_EQ(seen[2].deferred, 1);
  EXPECT_EQ(seen[2].mode, CurveStraight);
  EXPECT_EQ(seen[2].control, E);
  EXPECT_EQ(seen[3].deferred, 0);
  EXPECT_EQ(seen[3].mode, CurveShaping);
  EXPECT_EQ(seen[3].control, p.view.cursor);
  EXPECT_EQ(p.edit.active_end[1].walk_started, 1);
}

// A control point walked along the tangent ends exactly on the line through E at F3. The
// walk and the snapped points are worked out by hand from the line stepping.
TEST_F(WalkTest, F3PutsAShallowWalkedControlPointOnTheTangent) {
  start();
  // m = 1/3: pixels (0, 39) to E (179, 99) to (319, 146); '>' goes right along the second
  // part: (180, 99), (181, 100), (182, 100).
  smoothing_at_e(Point{839, 399});
  press({">", ">", ">"});
  ASSERT_EQ(p.view.cursor, (Point{546, 300}));
  ASSERT_EQ(control2(), (Point{546, 300}));
  const int curve = p.drawing.current_curve;
  press({keys::F3});
  // y = trunc(299 + (546 - 539) / 3 + 0.5) = trunc(301.83) = 301.
  EXPECT_EQ(p.drawing.curves[curve].control2, (Point{546, 301}));
  EXPECT_EQ(p.edit.edit_mode, Free);
}

TEST_F(WalkTest, F3PutsASteepWalkedControlPointOnTheTangent) {
  start();
  // m = 3: pixels (213, 199) to E (179, 99) to (146, 0). The entry after E is straight
  // above it, so '>' walks back towards the bottom-right and '<' up: (179, 98), (178, 97).
  smoothing_at_e(Point{589, 449});
  press({"<", "<"});
  ASSERT_EQ(p.edit.walk_direction, 0);
  ASSERT_EQ(control2(), (Point{534, 291}));
  const int curve = p.drawing.current_curve;
  press({keys::F3});
  // x = trunc(539 + (291 - 299) / 3 + 0.5) = trunc(536.83) = 536.
  EXPECT_EQ(p.drawing.curves[curve].control2, (Point{536, 291}));
}

TEST_F(WalkTest, F3LeavesAControlPointWalkedOnAVerticalTangent) {
  start();
  smoothing_at_e(Point{539, 449});
  press({">"});  // straight above E: '>' steps up to (179, 98)
  ASSERT_EQ(control2(), (Point{537, 294}));
  const int curve = p.drawing.current_curve;
  press({keys::F3});
  EXPECT_EQ(p.drawing.curves[curve].control2, (Point{537, 294}));
}

TEST_F(WalkTest, EachEndKeepsItsOwnWalkPosition) {
  start();
  smoothing_at_e(Point{539, 449});
  press({">", ">", keys::F2});
  ASSERT_EQ(p.edit.selected_end, 0);
  EXPECT_EQ(p.edit.active_end[1].walk_position, TangentEntries + 99 - 2);
  // End 0 is not smoothing: the walk is refused there.
  const uint64_t beeps = p.machine.beeps;
  press({">"});
  EXPECT_EQ(p.machine.beeps, beeps + 1);
  press({keys::F2});
  EXPECT_EQ(p.edit.walk.position, TangentEntries + 99 - 2);
  EXPECT_EQ(p.edit.active_end[1].walk_started, 0);
  press({">"});
  EXPECT_EQ(p.edit.walk.position, TangentEntries + 99 - 3);
}

}  // namespace
}  // namespace qg::test
