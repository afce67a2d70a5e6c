#include "edit/modify.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edit/edit_support.h"
#include "fixture.h"
#include "model/drawing.h"
#include "screen/redraw.h"

namespace qg::test {
namespace {

constexpr Point A{479, 299};  // the cursor at start-up
constexpr Point B{539, 299};  // 20 steps right of A at zoom 3

struct ModifyTest : SnoopFixture {
  // A straight line from the cursor, `n` steps in direction `k`; the cursor ends on its end.
  void line_to(uint16_t k, int n) {
    press({keys::F1});
    press_n(k, n);
    press({keys::F1, keys::F3});
  }
  // Three straight lines at A, committed in the order right, left, up; the cursor back at A.
  void draw_star() {
    line_to(keys::Right, 20);
    press_n(keys::Left, 20);
    line_to(keys::Left, 20);
    press_n(keys::Right, 20);
    line_to(keys::Up, 20);
    press_n(keys::Down, 20);
  }
  // A curve from A to B, committed with its second control point dragged ten steps from B
  // in direction `bend`; the cursor ends on B.
  void bent_curve_to_b(uint16_t bend) {
    press({keys::F1});
    press_n(keys::Right, 20);
    press({keys::F1});
    press_n(bend, 10);
    press({keys::F3});
  }
};

// The screen a fresh program shows after `ks`.
std::array<uint8_t, VramSize> fresh_screen(const std::vector<uint16_t>& ks) {
  FakeFrontEnd q;
  q.keys.push_back(keys::Space);  // the sign-on's key; the title picture is the fixture's
  auto prog = std::make_unique<Program>();
  prog->machine.front = &q;
  start_up(*prog);
  for (uint16_t k : ks) q.keys.push_back(k);
  try {
    command_loop(*prog);
  } catch (const ProgramEnd&) {
  }
  return prog->machine.vram;
}

bool same_curve(const Curve& a, const Curve& b) {
  return a.kind == b.kind && a.start == b.start && a.end == b.end && a.control1 == b.control1 &&
         a.control2 == b.control2 && a.weight == b.weight && a.pixels_begin == b.pixels_begin &&
         a.pixels_end == b.pixels_end;
}

TEST_F(ModifyTest, SpaceStepsThroughTheCurvesInListOrderAndWraps) {
  start();
  draw_star();
  ASSERT_EQ(p.view.cursor, A);
  ASSERT_EQ(p.drawing.curve_count, 3);
  const auto before = vram();
  const auto seen = watch({keys::F4, keys::Space, keys::Space, keys::Space, keys::Enter, keys::Esc},
                          [&] { return looks(p, 3); });
  // Read by: the command loop (F4), the choice four times, the menu, the command loop.
  const std::vector<std::string> expected{"NNN", "DNN", "NDN", "NND", "DNN", "DNN", "NNN"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(screen_diff(vram(), before), "");
  EXPECT_EQ(p.edit.edit_mode, Free);
}

TEST_F(ModifyTest, MenuShowsItsChoicesAndRefusesOtherKeys) {
  start();
  line_to(keys::Right, 20);
  const auto before = vram();
  const uint64_t beeps = p.machine.beeps;
  // The initials in colour 3, the rest of each word in colour 1.
  auto menu_shown = [&] {
    const Machine& m = p.machine;
    return std::string(shows_text(m, 1, 1, 3, "E") && shows_text(m, 2, 1, 1, "rase ") &&
                               shows_text(m, 7, 1, 3, "C") && shows_text(m, 8, 1, 1, "hange ") &&
                               shows_text(m, 14, 1, 3, "L") && shows_text(m, 15, 1, 1, "inewt")
                           ? "menu"
                           : "");
  };
  const auto seen = watch({keys::F4, "x", keys::Esc}, menu_shown);
  const std::vector<std::string> expected{"", "menu", "menu", ""};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(p.machine.beeps - beeps, 1u);
  EXPECT_EQ(screen_diff(vram(), before), "");
}

TEST_F(ModifyTest, EscInTheChoiceLeavesEverythingDrawnNormally) {
  start();
  draw_star();
  const auto before = vram();
  const auto seen = watch({keys::F4, keys::Space, keys::Esc}, [&] { return looks(p, 3); });
  const std::vector<std::string> expected{"NNN", "DNN", "NDN", "NNN"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(screen_diff(vram(), before), "");
  EXPECT_EQ(p.drawing.curves[1].kind, KindStraight);
}

TEST_F(ModifyTest, ACurveUnderTheCursorMarkerComesBackWhole) {
  start();
  line_to(keys::PgDn, 20);  // a diagonal that runs into the marker's arm at its end
  const auto before = vram();
  press({keys::F4, keys::Esc});
  EXPECT_EQ(screen_diff(vram(), before), "");
  press({keys::F4, "L", keys::Enter});
  EXPECT_EQ(screen_diff(vram(), before), "");
  press_n(keys::Up, 10);
  EXPECT_EQ(looks(p, 1), "N");
}

TEST_F(ModifyTest, RefusalsChangeNothing) {
  start();
  line_to(keys::Right, 20);
  p.settings.error_signal = 1;
  press_n(keys::Left, 1);
  const auto before = vram();
  // Off every endpoint: the message waits for a key of its own.
  const auto seen = watch({keys::F4, keys::Space}, [&] { return message_text(p.machine, 1); });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "NOT ON ENDPOINT");
  EXPECT_EQ(screen_diff(vram(), before), "");
  p.settings.error_signal = 0;
  press_n(keys::Right, 1);
  EXPECT_EQ(beeps_of({keys::F1, keys::F4}), 1u);  // only in Free
  EXPECT_EQ(p.edit.edit_mode, LineFirstEnd);
  press({keys::Esc});
  p.settings.drawing_shown = 0;
  EXPECT_EQ(beeps_of({keys::F4}), 1u);
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(p.drawing.curves[0].kind, KindStraight);
}

TEST_F(ModifyTest, ErasingTheOnlyCurveDeletesItsEndpointsAndTheirMarkers) {
  start();
  const auto initial = vram();
  line_to(keys::Right, 20);
  press({keys::F4, "e"});
  EXPECT_EQ(p.drawing.curves[0].kind, KindDeleted);
  EXPECT_EQ(p.drawing.curve_count, 1);
  EXPECT_LT(p.drawing.endpoints[0].x, 0);
  EXPECT_LT(p.drawing.endpoints[1].x, 0);
  EXPECT_EQ(model_violation(p.drawing), "");
  press_n(keys::Left, 20);
  EXPECT_EQ(screen_diff(vram(), initial), "");
  // The next curve takes the next slot and the freed links.
  line_to(keys::Down, 10);
  EXPECT_EQ(p.drawing.curve_count, 2);
  EXPECT_EQ(p.drawing.link_count, 2);
  EXPECT_EQ(p.drawing.links[0].curve, 1);
  EXPECT_EQ(p.drawing.links[1].curve, 1);
  EXPECT_EQ(model_violation(p.drawing), "");
}

TEST_F(ModifyTest, ErasingOneOfTwoCurvesKeepsTheSharedEndpoint) {
  start();
  line_to(keys::Right, 20);
  press_n(keys::Left, 20);
  line_to(keys::Up, 20);
  press_n(keys::Down, 20);
  press({keys::F4, keys::Enter, "E"});
  EXPECT_EQ(looks(p, 2), "xN");
  const Endpoint& shared = p.drawing.endpoints[0];
  EXPECT_EQ((Point{shared.x, shared.y}), A);
  ASSERT_NE(shared.links, NoLink);
  EXPECT_EQ(p.drawing.links[shared.links].curve, 1);
  EXPECT_EQ(p.drawing.links[shared.links].next, NoLink);
  EXPECT_LT(p.drawing.endpoints[1].x, 0);  // B went with its only curve
  EXPECT_EQ(model_violation(p.drawing), "");
  // The link freed at A (slot 0) is the first one the next curve takes.
  line_to(keys::Left, 10);
  EXPECT_EQ(p.drawing.links[0].curve, 2);
  EXPECT_EQ(model_violation(p.drawing), "");
}

TEST_F(ModifyTest, ErasingAfterAFullRedrawLeavesWhatARedrawWouldShow) {
  start();
  DrawingBuilder b{p.drawing};
  b.line(A, B);
  b.line(A, Point{479, 359});
  p.view.cursor = B;
  redraw_screen(p, CursorCare::KeepOnTop);
  press({keys::F4, "E"});
  const auto erased = vram();
  redraw_screen(p, CursorCare::KeepOnTop);
  EXPECT_EQ(screen_diff(vram(), erased), "");
  EXPECT_EQ(model_violation(p.drawing), "");
}

TEST_F(ModifyTest, ErasingAClosedCurveFreesItsLinkAndItsEndpoint) {
  start();
  const auto initial = vram();
  // Out and back to A closes the curve; its two control points are then dragged apart.
  press({keys::F1});
  press_n(keys::Right, 5);
  press_n(keys::Left, 5);
  press({keys::F1});
  press_n(keys::Up, 10);
  press({keys::F2});
  press_n(keys::Right, 10);
  press({keys::F3});
  ASSERT_EQ(p.drawing.link_count, 1);
  ASSERT_EQ(p.drawing.endpoint_count, 1);
  ASSERT_EQ(p.view.cursor, A);
  press({keys::F4, "E"});
  EXPECT_EQ(p.drawing.curves[0].kind, KindDeleted);
  EXPECT_LT(p.drawing.endpoints[0].x, 0);
  EXPECT_EQ(p.drawing.links[0].curve, -1);
  EXPECT_EQ(model_violation(p.drawing), "");
  EXPECT_EQ(screen_diff(vram(), initial), "");
}

TEST_F(ModifyTest, ChangeThenEscGivesTheStoredCurveBackExactly) {
  start();
  // Seen from A, the curve leaves rightwards, clear of the cursor marker's arms (the
  // escape repaints the old shape without taking the cursor marker off).
  bent_curve_to_b(keys::Down);
  ASSERT_EQ(p.drawing.curves[0].kind, KindBezier);
  press_n(keys::Left, 20);
  ASSERT_EQ(p.view.cursor, A);
  const Curve stored = p.drawing.curves[0];
  const auto before = vram();
  press({keys::F4, "c"});
  const Curve& c = p.drawing.curves[0];
  EXPECT_EQ(p.edit.edit_mode, CurveStraight);
  EXPECT_EQ(p.edit.new_curve, 0);
  EXPECT_EQ(p.drawing.current_curve, 0);
  EXPECT_EQ(p.edit.selected_end, 0);
  EXPECT_EQ(p.edit.saved_cursor, A);
  EXPECT_EQ(c.kind, KindStraight);
  EXPECT_EQ(c.control1, A);
  EXPECT_EQ(c.control2, B);
  EXPECT_EQ(c.pixels_begin, stored.pixels_end);
  EXPECT_EQ(p.edit.active_end[0].endpoint, 0);
  EXPECT_EQ(p.edit.active_end[1].endpoint, 1);
  press({keys::Esc});
  EXPECT_TRUE(same_curve(p.drawing.curves[0], stored));
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(p.edit.new_curve, 1);
  EXPECT_EQ(p.drawing.current_curve, 1);
  EXPECT_EQ(p.view.cursor, A);
  EXPECT_EQ(screen_diff(vram(), before), "");
  EXPECT_EQ(model_violation(p.drawing), "");
}

TEST_F(ModifyTest, ChangeThenF3ReplacesTheStoredShape) {
  start();
  bent_curve_to_b(keys::Up);
  const int32_t next_before = p.drawing.pixel_next;
  press({keys::F4, "C", keys::F3});
  const Curve& c = p.drawing.curves[0];
  EXPECT_EQ(c.kind, KindStraight);
  EXPECT_EQ(c.control1, A);
  EXPECT_EQ(c.control2, B);
  EXPECT_EQ(c.pixels_begin, next_before);
  EXPECT_EQ(p.drawing.curve_count, 1);
  EXPECT_EQ(p.drawing.link_count, 2);
  EXPECT_EQ(model_violation(p.drawing), "");
  std::vector<uint16_t> straight{keys::F1};
  straight.insert(straight.end(), 20, keys::Right);
  straight.insert(straight.end(), {keys::F1, keys::F3});
  EXPECT_EQ(screen_diff(vram(), fresh_screen(straight)), "");
}

TEST_F(ModifyTest, ChangeRefusesACurveWithAnEndpointOutsideTheView) {
  start();
  line_to(keys::Right, 60);  // A to (659, 299)
  press_n(keys::Left, 60);
  press({"+"});  // zoom 1 around A: the view ends at x 639
  ASSERT_LT(p.view.view_max_x, 659);
  const Curve stored = p.drawing.curves[0];
  const auto before = vram();
  EXPECT_EQ(beeps_of({keys::F4, "C"}), 1u);
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(p.edit.new_curve, 1);
  EXPECT_TRUE(same_curve(p.drawing.curves[0], stored));
  EXPECT_EQ(screen_diff(vram(), before), "");
}

TEST_F(ModifyTest, LinewtRepaintsTheCurveInItsNewLook) {
  start();
  line_to(keys::Right, 20);
  // Enter alone at the prompt keeps the weight, so a construction weight set beforehand
  // shows in the repaint after the menu closes.
  p.drawing.curves[0].weight = -50;
  press({keys::F4, "l", keys::Enter});
  EXPECT_EQ(p.drawing.curves[0].weight, -50);
  EXPECT_EQ(looks(p, 1), "d");
  EXPECT_EQ(p.edit.edit_mode, Free);
}

TEST_F(ModifyTest, TheChoiceHoldsEveryCurveOfABusyEndpoint) {
  start();
  DrawingBuilder b{p.drawing};
  constexpr Point Hub{480, 300};
  constexpr int Spokes = 120;
  for (int i = 0; i < Spokes; ++i) b.line(Hub, Point{static_cast<int16_t>(420 + i), 270});
  EXPECT_EQ(model_violation(p.drawing), "");
  p.view.cursor = Hub;
  redraw_screen(p, CursorCare::KeepOnTop);
  queue.keys.push_back(keys::F4);
  for (int i = 0; i < 105; ++i) queue.keys.push_back(keys::Space);
  press({keys::Enter, "E"});
  for (int i = 0; i < Spokes; ++i) {
    EXPECT_EQ(p.drawing.curves[i].kind, i == 105 ? KindDeleted : KindStraight) << i;
  }
  EXPECT_EQ(model_violation(p.drawing), "");
}

}  // namespace
}  // namespace qg::test
