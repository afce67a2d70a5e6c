#include "edit/smooth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
constexpr Point E{539, 299};  // 20 steps right of A at zoom 3: the shared endpoint

struct SmoothTest : SnoopFixture {
  // Lays the neighbouring curves down and shows them, the cursor at `cursor`.
  void show(Point cursor) {
    p.view.cursor = cursor;
    redraw_screen(p, CursorCare::KeepOnTop);
  }
  // A new curve from A whose end lies on E: CurveStraight with end 1 selected.
  void curve_from_a_to_e() {
    press({keys::F1});
    press_n(keys::Right, 20);
    press({keys::F1});
  }
  const PixelEntry& tangent(int i) const { return p.edit.tangent_buffer[i]; }

  DrawingBuilder build{p.drawing};
};

// At zoom 3 with no scroll a sheet coordinate u >= 0 lies on pixel u / 3.
Point pixel_of(Point u) {
  return Point{static_cast<int16_t>(u.x / 3), static_cast<int16_t>(u.y / 3)};
}
Point at(const PixelEntry& e) { return Point{e.x, e.y}; }
// Pixels a recorded line from a to b gives: the larger axis distance, at least 1.
int line_length(Point a, Point b) {
  return std::max({1, std::abs(a.x - b.x), std::abs(a.y - b.y)});
}

struct TangentCase {
  const char* name;
  Point e;        // the endpoint shared with the neighbour
  Point through;  // the neighbour's control point there
  bool straight;  // the neighbour is a straight line to `through`
  double slope;
  Point first;  // tangent ends on the view's border, sheet units
  Point second;
};

// The view at zoom 3 is [0, 959] x [0, 599]. Worked out by hand: m = dy / dx,
// b = E.y - m E.x, r(v) = v + 0.5 truncated toward zero.
const TangentCase TangentCases[] = {
    // A straight neighbour's control point lies on the shared end: its far end is taken.
    {"Horizontal", {300, 300}, {600, 300}, true, 0.0, {0, 300}, {959, 300}},
    {"Vertical", {300, 300}, {300, 450}, false, VerticalSlope, {300, 0}, {300, 599}},
    // m = 1/3, b = 200: y(0) = 200, y(959) = r(519.67) = 520.
    {"ShallowSlope", {300, 300}, {600, 400}, false, 1.0 / 3.0, {0, 200}, {959, 520}},
    // m = 3, b = -600: y(0) = -599 is off, x at y 599 = r(399.67) = 400; y(959) off,
    // x at y 0 = r(200) = 200.
    {"SteepSlope", {300, 300}, {350, 450}, false, 3.0, {400, 599}, {200, 0}},
    // m = -3, b = 1200: x at y 599 = r(200.33) = 200; x at y 0 = r(400) = 400.
    {"SteepFalling", {300, 300}, {250, 450}, false, -3.0, {200, 599}, {400, 0}},
    // m = 1/10, b = -0.7: y(0) = r(-0.7) = 0, truncated toward zero, so on the left edge
    // (rounding down would leave the view and end at (7, 0)); y(959) = r(95.2) = 95.
    {"RoundsTowardZero", {7, 0}, {17, 1}, false, 1.0 / 10.0, {0, 0}, {959, 95}},
    // y = 2x through the top-left corner: both searches stop there, so the second end
    // moves to the bottom edge at x = r(299.5) = 300.
    {"TopLeftCorner", {100, 200}, {200, 400}, false, 2.0, {0, 0}, {300, 599}},
    // y = 2x - 1319 through the bottom-right corner: the second end moves to the top edge
    // at x = r(659.5) = 660.
    {"BottomRightCorner", {700, 81}, {800, 281}, false, 2.0, {959, 599}, {660, 0}},
};

void PrintTo(const TangentCase& c, std::ostream* os) { *os << c.name; }

struct TangentGeometry : SmoothTest, ::testing::WithParamInterface<TangentCase> {};

TEST_P(TangentGeometry, SIsRecordedFromTheFirstEndThroughTheEndpointToTheSecond) {
  const TangentCase& c = GetParam();
  start();
  if (c.straight) {
    build.line(c.e, c.through);
  } else {
    build.add(c.e, c.through, c.through, c.through);
  }
  show(c.e);
  const uint64_t beeps = p.machine.beeps;
  press({keys::F1, "s"});  // one neighbour: no choice to make
  EXPECT_EQ(p.machine.beeps, beeps);
  const ActiveEnd& a = p.edit.active_end[0];
  ASSERT_EQ(a.smoothing, 1);
  EXPECT_DOUBLE_EQ(a.slope, c.slope);
  const Point first = pixel_of(c.first), e = pixel_of(c.e), second = pixel_of(c.second);
  EXPECT_EQ(a.tangent_begin, 0);
  EXPECT_EQ(a.walk_position, line_length(first, e));
  EXPECT_EQ(a.tangent_end, a.walk_position + line_length(e, second) + 1);
  EXPECT_EQ(at(tangent(0)), first);
  EXPECT_EQ(at(tangent(a.walk_position)), e);
  EXPECT_EQ(at(tangent(a.tangent_end - 1)), second);
  EXPECT_EQ(get_pixel(p.machine, first.x, first.y), 3);
  EXPECT_EQ(get_pixel(p.machine, second.x, second.y), 3);
  const WalkRange& w = p.edit.walk;
  EXPECT_EQ(w.buffer, WalkBuffer::Tangents);
  EXPECT_EQ(w.begin, 0);
  EXPECT_EQ(w.end, a.tangent_end);
  EXPECT_EQ(w.position, a.walk_position);
  EXPECT_EQ(a.walk_started, 0);
}

INSTANTIATE_TEST_SUITE_P(Slopes, TangentGeometry, ::testing::ValuesIn(TangentCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SmoothTest, TheTangentOfTheEndPointGoesIntoTheSecondHalfUnderTheCurve) {
  start();
  build.line(E, Point{539, 449});  // leaves E straight down
  show(A);
  curve_from_a_to_e();
  press({"S"});
  const ActiveEnd& a = p.edit.active_end[1];
  ASSERT_EQ(a.smoothing, 1);
  EXPECT_EQ(a.slope, VerticalSlope);
  // E is pixel (179, 99): 99 pixels from the top edge, then 101 from E to the bottom.
  EXPECT_EQ(a.tangent_begin, TangentEntries);
  EXPECT_EQ(a.walk_position, TangentEntries + 99);
  EXPECT_EQ(a.tangent_end, TangentEntries + 99 + 101);
  for (int i = a.tangent_begin; i < a.tangent_end; ++i) EXPECT_EQ(tangent(i).x, 179) << i;
  EXPECT_EQ(p.edit.walk.begin, TangentEntries);
  EXPECT_EQ(p.edit.active_end[0].smoothing, 0);
  EXPECT_EQ(p.edit.edit_mode, CurveStraight);
  EXPECT_EQ(curve_look(p, p.drawing.current_curve), Look::Normal);
}

TEST_F(SmoothTest, WhileShapingTheControlPointGoesBackOntoItsEndpointFirst) {
  start();
  build.line(E, Point{539, 449});
  show(A);
  curve_from_a_to_e();
  press_n(keys::Up, 5);
  ASSERT_EQ(p.edit.edit_mode, CurveShaping);
  ASSERT_EQ(p.drawing.curves[p.drawing.current_curve].control2, (Point{539, 284}));
  press({"S"});
  EXPECT_EQ(p.view.cursor, E);
  EXPECT_EQ(p.drawing.curves[p.drawing.current_curve].control2, E);
  EXPECT_EQ(p.edit.active_end[1].smoothing, 1);
  EXPECT_EQ(p.edit.edit_mode, CurveShaping);
}

TEST_F(SmoothTest, WhileFollowingTheRubberBandGoesAndTheCursorReturnsToTheStart) {
  start();
  build.line(E, Point{539, 449});
  show(E);
  const auto screen = vram();
  press({keys::F1});
  press_n(keys::Down, 5);  // the rubber band runs down the neighbour
  ASSERT_EQ(p.edit.edit_mode, LineFollow);
  press({"e", "S"});  // hidden tangent: the screen shows only what F1 found
  EXPECT_EQ(p.view.cursor, E);
  EXPECT_EQ(p.edit.active_end[0].smoothing, 1);
  EXPECT_EQ(p.edit.active_end[0].slope, VerticalSlope);
  EXPECT_EQ(p.edit.edit_mode, LineFollow);
  EXPECT_EQ(screen_diff(vram(), screen), "");
}

TEST_F(SmoothTest, EscInTheChoicePutsCursorAndControlPointBack) {
  start();
  build.line(E, Point{539, 449});
  build.line(E, Point{699, 299});
  show(A);
  curve_from_a_to_e();
  press_n(keys::Up, 5);
  const Point shaped{539, 284};
  const auto seen = watch({"S", keys::Space, keys::Esc}, [&] { return looks(p, 2); });
  const std::vector<std::string> expected{"NN", "DN", "ND", "NN"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(p.view.cursor, shaped);
  EXPECT_EQ(p.drawing.curves[p.drawing.current_curve].control2, shaped);
  EXPECT_EQ(p.edit.active_end[1].smoothing, 0);
  EXPECT_EQ(p.edit.edit_mode, CurveShaping);
  EXPECT_EQ(p.edit.last_smoothing_curve, -1);
}

TEST_F(SmoothTest, AClosedNeighbourChosenAgainAlternatesItsControlPoints) {
  start();
  constexpr Point Loop{300, 300};
  build.add(Loop, Point{450, 300}, Point{300, 450}, Loop);
  show(Loop);
  const uint64_t beeps = p.machine.beeps;
  press({keys::F1});
  struct Step {
    double slope;
    int16_t toggle;
  };
  // First by position (its start is this end), then the toggle flips each time.
  const Step steps[] = {{0.0, 0}, {VerticalSlope, 1}, {0.0, 0}};
  for (const Step& s : steps) {
    press({"S", keys::Enter});  // offered twice: the choice opens
    EXPECT_EQ(p.edit.active_end[0].smoothing, 1);
    EXPECT_EQ(p.edit.active_end[0].slope, s.slope);
    EXPECT_EQ(p.edit.closed_toggle, s.toggle);
    EXPECT_EQ(p.edit.last_smoothing_curve, 0);
    press({keys::Esc});  // stops smoothing only
    EXPECT_EQ(p.edit.active_end[0].smoothing, 0);
    EXPECT_EQ(p.edit.edit_mode, LineFirstEnd);
  }
  EXPECT_EQ(p.machine.beeps, beeps);
}

TEST_F(SmoothTest, RefusalsSayWhyWhenAsked) {
  start();
  build.line(E, Point{539, 449});
  show(A);
  p.settings.error_signal = 1;
  auto message = [&] { return message_text(p.machine, 1); };
  // A new endpoint has no other curve.
  press({keys::F1});
  auto seen = watch({"S", keys::Space}, message);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "NO SMOOTHING CURVE");
  EXPECT_EQ(p.edit.active_end[0].smoothing, 0);
  press_n(keys::Right, 20);
  press({keys::F1, "S"});
  ASSERT_EQ(p.edit.active_end[1].smoothing, 1);
  const auto screen = vram();
  seen = watch({"S", keys::Space}, message);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "ALREADY SMOOTHING");
  EXPECT_EQ(screen_diff(vram(), screen), "");
  // Changing the neighbour, alone at its lower end: nothing to smooth against there.
  press({keys::Esc, keys::Esc});
  ASSERT_EQ(p.edit.edit_mode, Free);
  p.view.cursor = Point{539, 449};
  press({keys::F4, "C"});
  ASSERT_EQ(p.edit.edit_mode, CurveStraight);
  ASSERT_EQ(p.edit.selected_end, 1);
  seen = watch({"S", keys::Space}, message);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "NO SMOOTHING CURVE");
  EXPECT_EQ(p.edit.active_end[1].smoothing, 0);
  // In Free, S is refused.
  press({keys::Esc});
  p.settings.error_signal = 0;
  EXPECT_EQ(beeps_of({"S"}), 1u);
  EXPECT_EQ(p.edit.active_end[0].smoothing, 0);
  EXPECT_EQ(p.edit.active_end[1].smoothing, 0);
}

// S outside an edit is refused for the mode alone, even when the last edit's selected end
// names an endpoint that a clear has since taken away: that index is no new endpoint.
TEST_F(SmoothTest, InFreeAStaleEndpointGivesOnlyTheRefusal) {
  start();
  curve_from_a_to_e();
  press({keys::F3});
  press_n(keys::Down, 10);
  press({keys::F1});
  press_n(keys::Up, 10);
  press({keys::F1, keys::F3});  // the second curve ends on the stored endpoint E
  ASSERT_EQ(p.edit.selected_end, 1);
  ASSERT_EQ(p.edit.active_end[1].endpoint, 1);
  press({"C", "y"});
  ASSERT_EQ(p.drawing.endpoint_count, 0);
  p.settings.error_signal = 1;
  const auto screen = vram();
  const uint64_t beeps = p.machine.beeps;
  const auto seen = watch({"S"}, [&] { return message_text(p.machine, 1); });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], "");  // the command loop asks for the next key; no message waits
  EXPECT_EQ(p.machine.beeps, beeps + 1);
  EXPECT_EQ(screen_diff(vram(), screen), "");
}

TEST_F(SmoothTest, HiddenTangentsAreRecordedButLeaveTheScreenAlone) {
  start();
  build.line(E, Point{839, 399});  // m = 1/3
  show(A);
  press({"e"});
  curve_from_a_to_e();
  const auto screen = vram();
  press({"S"});
  const ActiveEnd& a = p.edit.active_end[1];
  ASSERT_EQ(a.smoothing, 1);
  EXPECT_GT(a.tangent_end, a.walk_position);
  EXPECT_EQ(screen_diff(vram(), screen), "");
  press({">"});
  const PixelEntry& stand = tangent(p.edit.walk.position);
  EXPECT_EQ(p.edit.walk.position, a.walk_position + 1);
  EXPECT_EQ(p.view.cursor,
            (Point{static_cast<int16_t>(3 * stand.x), static_cast<int16_t>(3 * stand.y)}));
  EXPECT_EQ(p.edit.edit_mode, CurveShaping);
}

TEST_F(SmoothTest, AutoSmoothTakesTheLastCurvesControlPoint) {
  start();
  press({keys::F1});
  press_n(keys::Right, 20);
  press({keys::F1});
  press_n(keys::Up, 10);  // its second control point straight above its end
  press({keys::F3, "a", keys::F1});
  ASSERT_EQ(p.view.cursor, E);
  const ActiveEnd& a = p.edit.active_end[0];
  EXPECT_EQ(a.smoothing, 1);
  EXPECT_EQ(a.slope, VerticalSlope);
  EXPECT_EQ(at(tangent(a.walk_position)), (Point{179, 99}));
  EXPECT_EQ(p.edit.walk.end, a.tangent_end);
}

}  // namespace
}  // namespace qg::test
