/*
 * Tests for fixing a curve's first end with F1. Keys go through EditFixture, which checks the
 * drawing tables after each key and collects the messages the program waited on. The cases cover
 * the sheet's bounds, how error_signal shapes a refusal, refusing a third end, starting on a
 * stored endpoint, resetting edit state for a new curve, dotted construction lines, and the rubber
 * band deferred while keys wait.
 */
#include "edit/edit_fixture.h"
#include "screen/cga.h"
#include "screen/cursor.h"

namespace qg::test {
namespace {

using EndpointTest = EditFixture;

// Moves the cursor without a key and redraws it, so the next F1 starts from `at`.
void place_cursor(Program& p, Point at) {
  p.view.cursor = at;
  draw_cursor(p, CursorMove);
}

TEST_F(EndpointTest, EndpointMustLieOnTheSheet) {
  struct Case {
    Point at;
    bool accepted;
  };
  // The four corners of a 960 by 600 sheet are accepted; one unit past any edge is refused.
  const Case cases[] = {
      {{0, 0}, true},   {{959, 599}, true}, {{0, 599}, true},    {{959, 0}, true},
      {{-1, 0}, false}, {{0, -1}, false},   {{960, 599}, false}, {{959, 600}, false},
  };
  start();
  p.settings.error_signal = 1;
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.at.x << "," << t.at.y);
    place_cursor(p, t.at);
    messages.clear();
    const uint64_t beeps = p.machine.beeps;
    press({keys::F1, keys::Space});  // Space answers a message, or is refused in LineFirstEnd
    if (t.accepted) {
      EXPECT_EQ(mode(), LineFirstEnd);
      EXPECT_TRUE(messages.empty());
      press_each({keys::Esc});
    } else {
      EXPECT_EQ(mode(), Free);
      EXPECT_EQ(p.machine.beeps, beeps + 1);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], "ENDPT MUST BE ON DRAWING");
    }
  }
}

TEST_F(EndpointTest, RefusalMessagesFollowTheErrorSignal) {
  start();
  p.settings.drawing_shown = 0;
  // With the drawing hidden, F1 is refused. Signal 1 shows a message and beeps once. Signal 0
  // shows nothing, so F1 and the Space both beep. Signal -1 stays silent.
  for (int signal : {1, 0, -1}) {
    p.settings.error_signal = static_cast<int16_t>(signal);
    messages.clear();
    const uint64_t beeps = p.machine.beeps;
    press({keys::F1, keys::Space});
    EXPECT_EQ(mode(), Free);
    ASSERT_EQ(messages.size(), signal == 1 ? 1u : 0u);
    if (signal == 1) {
      EXPECT_EQ(messages[0], "DRAWING REMOVED");
    }
    // The Space that no message took is refused as well.
    EXPECT_EQ(p.machine.beeps - beeps, signal == -1 ? 0u : (signal == 1 ? 1u : 2u));
  }
}

TEST_F(EndpointTest, F1IsRefusedOnceBothEndsAreFixed) {
  // Two F1 presses fix both ends and enter CurveStraight. The third F1, and one more after Up
  // moves into CurveShaping, each beep, giving two beeps.
  start();
  press_each({keys::F1, keys::Right, keys::F1});
  const uint64_t beeps = p.machine.beeps;
  press_each({keys::F1});
  EXPECT_EQ(mode(), CurveStraight);
  press_each({keys::Up, keys::F1});
  EXPECT_EQ(mode(), CurveShaping);
  EXPECT_EQ(p.machine.beeps, beeps + 2);
}

TEST_F(EndpointTest, StartOnAnExistingEndpointDrawsNothing) {
  start();
  // The line's far end is endpoint 1, where the cursor now stands.
  straight_line_right(10);
  const auto before = vram();
  press_each({keys::F1});
  EXPECT_EQ(mode(), LineFirstEnd);
  EXPECT_EQ(p.edit.active_end[0].endpoint, 1);
  EXPECT_EQ(screen_changes(before), 0);
}

TEST_F(EndpointTest, NewStartClearsSmoothingAndStartsTheRecordAtPixelNext) {
  start();
  straight_line_right(10);
  // These values are set to nonzero first, so the checks below prove that F1 clears them.
  p.edit.active_end[0].smoothing = 1;
  p.edit.active_end[1].smoothing = 1;
  p.edit.control_under = {3, 3};
  press_each({keys::Down, keys::F1});
  const Curve& c = curve(1);
  EXPECT_EQ(p.edit.active_end[0].smoothing, 0);
  EXPECT_EQ(p.edit.active_end[1].smoothing, 0);
  EXPECT_EQ(p.edit.active_end[0].endpoint, -1);
  EXPECT_EQ(p.edit.control_under, (std::array<int16_t, 2>{0, 0}));
  EXPECT_EQ(p.edit.selected_end, 0);
  EXPECT_EQ(c.pixels_begin, p.drawing.pixel_next);
  EXPECT_EQ(c.start, p.view.cursor);
  EXPECT_EQ(c.control1, p.view.cursor);
}

TEST_F(EndpointTest, ConstructionLineIsDottedAndTakesTheWeight) {
  start();
  p.settings.line_weight = -50;
  press_each({keys::F1});
  repeat(keys::Right, 10);
  press_each({keys::F1});
  const Curve& c = curve(0);
  EXPECT_EQ(c.weight, -50);
  EXPECT_EQ(c.kind, KindStraight);
  // Ten steps of 3 units run from screen pixel 159 to 169, and the record keeps only the 9 pixels
  // strictly between the ends.
  ASSERT_EQ(c.pixels_end - c.pixels_begin, 9);
  // Written and blanked pixels alternate along the record.
  for (int i = c.pixels_begin + 1; i < c.pixels_end; ++i) {
    const PixelEntry &a = p.drawing.pixel_store[i - 1], &b = p.drawing.pixel_store[i];
    EXPECT_NE(get_pixel(p.machine, a.x, a.y), get_pixel(p.machine, b.x, b.y)) << i;
  }
}

TEST_F(EndpointTest, CursorKeysWaitingDeferTheRubberBand) {
  start();
  press_each({keys::F1});
  const auto placed = vram();
  queue.keys.push_back(keys::Space);  // a key waiting keeps the redraw owed
  dispatch_key(p, keys::Right);
  dispatch_key(p, keys::Right);
  EXPECT_EQ(p.settings.deferred_update, 1);
  EXPECT_EQ(mode(), LineFirstEnd);
  EXPECT_EQ(screen_changes(placed), 0);
  // Two steps of 3 units from 479 give 485. The screen still shows the placed end, because the
  // redraw is owed.
  EXPECT_EQ(p.view.cursor, (Point{485, 299}));
  // Any key but a cursor key pays the debt first.
  dispatch_key(p, key_for_char('h'));
  EXPECT_EQ(p.settings.deferred_update, 0);
  EXPECT_EQ(mode(), LineFollow);
  EXPECT_EQ(curve(0).pixels_end - curve(0).pixels_begin, 1);  // pixel 160 between 159 and 161
  EXPECT_GT(screen_changes(placed), 0);
}

}  // namespace
}  // namespace qg::test
