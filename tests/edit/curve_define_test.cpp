#include "edit/edit_fixture.h"
#include "model/viewport.h"
#include "screen/cga.h"
#include "screen/cursor.h"
#include "screen/redraw.h"

namespace qg::test {
namespace {

using CurveDefineTest = EditFixture;

// At zoom 3 the cursor starts on unit (479, 299), pixel (159, 99); a step is 3 units.
constexpr Point A{479, 299};
constexpr Point B{509, 299};  // ten steps right: pixel (169, 99)
constexpr Point C{509, 329};  // then ten steps down: pixel (169, 109)

TEST_F(CurveDefineTest, StraightLineIsStoredWithBothEndpointsAndLinks) {
  start();
  straight_line_right(10);
  const Drawing& d = p.drawing;
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(p.view.cursor, B);  // F3 in CurveStraight leaves the cursor where it is
  ASSERT_EQ(d.curve_count, 1);
  EXPECT_EQ(d.current_curve, 1);
  const Curve& c = curve(0);
  EXPECT_EQ(c.kind, KindStraight);
  EXPECT_EQ(c.start, A);
  EXPECT_EQ(c.end, B);
  EXPECT_EQ(c.control1, A);
  EXPECT_EQ(c.control2, B);
  EXPECT_EQ(c.weight, 100);
  // Pixels 160..168 of row 99: the line's end pixels belong to the markers.
  EXPECT_EQ(c.pixels_begin, 0);
  EXPECT_EQ(c.pixels_end, 9);
  EXPECT_EQ(d.pixel_next, 9);
  for (int x = 160; x <= 168; ++x) EXPECT_EQ(get_pixel(p.machine, x, 99), 3) << x;
  ASSERT_EQ(d.endpoint_count, 2);
  EXPECT_EQ((Point{d.endpoints[0].x, d.endpoints[0].y}), A);
  EXPECT_EQ((Point{d.endpoints[1].x, d.endpoints[1].y}), B);
  EXPECT_EQ(d.endpoints[0].links, 0);
  EXPECT_EQ(d.endpoints[1].links, 1);
  ASSERT_EQ(d.link_count, 2);
  EXPECT_EQ(d.links[0].curve, 0);
  EXPECT_EQ(d.links[0].next, NoLink);
  EXPECT_EQ(d.links[1].curve, 0);
  EXPECT_EQ(d.links[1].next, NoLink);
  // The marker ring kept with the new start endpoint: eight pixels around (159, 99), all
  // background before F1.
  const PixelEntry first = d.endpoints[0].marker_under[0];
  EXPECT_EQ(first.x, 158);
  EXPECT_EQ(first.y, 98);
  for (const PixelEntry& e : d.endpoints[0].marker_under) EXPECT_EQ(e.under, 0);
}

TEST_F(CurveDefineTest, CurvesOnExistingEndpointsJoinTheirListsAtTheTail) {
  start();
  straight_line_right(10);  // curve 0: A-B
  press_each({keys::F1});   // start on B, an existing endpoint
  EXPECT_EQ(p.edit.active_end[0].endpoint, 1);
  repeat(keys::Down, 10);
  press_each({keys::F1, keys::F3});  // curve 1: B-C, C new
  repeat(keys::Left, 10);
  repeat(keys::Up, 10);
  EXPECT_EQ(p.view.cursor, A);
  press_each({keys::F1});  // curve 2 runs from A back to C: both ends exist
  repeat(keys::Right, 10);
  repeat(keys::Down, 10);
  press_each({keys::F1, keys::F3});
  const Drawing& d = p.drawing;
  ASSERT_EQ(d.curve_count, 3);
  EXPECT_EQ(d.endpoint_count, 3);
  EXPECT_EQ(d.link_count, 6);
  // Endpoint B lists curve 0, then curve 1; A lists 0, then 2; C lists 1, then 2.
  auto list_of = [&](int e) {
    std::vector<int> curves;
    for (int j = d.endpoints[e].links; j != NoLink; j = d.links[j].next)
      curves.push_back(d.links[j].curve);
    return curves;
  };
  EXPECT_EQ(list_of(0), (std::vector<int>{0, 2}));
  EXPECT_EQ(list_of(1), (std::vector<int>{0, 1}));
  EXPECT_EQ(list_of(2), (std::vector<int>{1, 2}));
  EXPECT_EQ((Point{d.endpoints[2].x, d.endpoints[2].y}), C);
}

TEST_F(CurveDefineTest, ClosedCurvesAreLinkedOnce) {
  start();
  // F1 twice without moving: a closed line of length zero.
  press_each({keys::F1, keys::F1});
  EXPECT_EQ(p.edit.active_end[1].endpoint, -2);
  EXPECT_EQ(curve(0).pixels_begin, curve(0).pixels_end);
  press_each({keys::F3});
  EXPECT_EQ(p.drawing.endpoint_count, 1);
  EXPECT_EQ(p.drawing.link_count, 1);
  // A shaped loop from the same (now existing) endpoint back onto itself.
  press_each({keys::F1});
  repeat(keys::Right, 5);
  repeat(keys::Left, 5);
  press_each({keys::F1});
  EXPECT_EQ(p.edit.active_end[1].endpoint, -2);
  repeat(keys::Up, 8);
  press_each({keys::F3});
  const Drawing& d = p.drawing;
  EXPECT_EQ(d.curve_count, 2);
  EXPECT_EQ(d.endpoint_count, 1);
  EXPECT_EQ(d.link_count, 2);
  EXPECT_EQ(d.links[d.links[0].next].curve, 1);
  EXPECT_EQ(curve(1).kind, KindBezier);
  EXPECT_EQ(curve(1).start, curve(1).end);
}

TEST_F(CurveDefineTest, ShapingDragsTheSelectedControlPointAndF2MarksTheOther) {
  start();
  press_each({keys::F1});
  repeat(keys::Right, 10);
  press_each({keys::F1});
  EXPECT_EQ(mode(), CurveStraight);
  EXPECT_EQ(p.edit.selected_end, 1);
  repeat(keys::Up, 5);
  EXPECT_EQ(mode(), CurveShaping);
  EXPECT_EQ(curve(0).kind, KindBezier);
  EXPECT_EQ(curve(0).control2, (Point{509, 284}));
  EXPECT_EQ(curve(0).control1, A);

  // F2: the cursor goes to control point 1 (on A); control point 2 at pixel (169, 94), off
  // the curve, is marked by one pixel of colour 3 over the background it keeps.
  press_each({keys::F2});
  EXPECT_EQ(p.edit.selected_end, 0);
  EXPECT_EQ(p.view.cursor, A);
  EXPECT_EQ(p.edit.control_under[1], 0);
  EXPECT_EQ(get_pixel(p.machine, 169, 94), 3);
  EXPECT_EQ(p.screen.cursor_under[3].under, 0);

  repeat(keys::Down, 5);
  EXPECT_EQ(curve(0).control1, (Point{479, 314}));
  EXPECT_EQ(get_pixel(p.machine, 169, 94), 3);

  // F3 in CurveShaping takes the marker off and puts the cursor on the curve's end.
  press_each({keys::F3});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(p.view.cursor, B);
  EXPECT_EQ(get_pixel(p.machine, 169, 94), 0);
  EXPECT_EQ(curve(0).control1, (Point{479, 314}));
  EXPECT_EQ(curve(0).control2, (Point{509, 284}));
  EXPECT_EQ(p.drawing.pixel_next, curve(0).pixels_end);
}

TEST_F(CurveDefineTest, F2FromStraightSelectsTheOtherEndWithoutAMarker) {
  start();
  press_each({keys::F1});
  repeat(keys::Right, 10);
  const auto before = vram();
  press_each({keys::F1});
  const auto line = vram();
  press_each({keys::F2});
  EXPECT_EQ(mode(), CurveShaping);
  EXPECT_EQ(p.edit.selected_end, 0);
  EXPECT_EQ(p.view.cursor, A);
  EXPECT_GT(screen_changes(before), 0);
  // Back in CurveShaping, F2 leaves control point 1 on A's pixel (159, 99), which now
  // carries its marker: the only change from the line as F1 drew it.
  press_each({keys::F2});
  EXPECT_EQ(p.view.cursor, B);
  EXPECT_EQ(p.edit.control_under[0], 0);
  EXPECT_EQ(get_pixel(p.machine, 159, 99), 3);
  EXPECT_EQ(screen_changes(line), 1);
}

TEST_F(CurveDefineTest, F2AndF3OutsideACurveAreRefused) {
  start();
  for (uint16_t k : {keys::F2, keys::F3}) {
    const uint64_t beeps = p.machine.beeps;
    const auto screen = vram();
    press_each({k});
    EXPECT_EQ(p.machine.beeps, beeps + 1);
    EXPECT_EQ(screen_changes(screen), 0);
  }
  press_each({keys::F1});
  press_each({keys::F3});
  EXPECT_EQ(mode(), LineFirstEnd);
}

TEST_F(CurveDefineTest, SmoothingTangentPutsTheControlPointOnTheLineAtCommit) {
  struct Case {
    int end;
    double slope;
    Point control;   // the control point as walked
    Point expected;  // after F3
  };
  // End 0 lies on A = (479, 299), end 1 on B = (509, 299).
  const Case cases[] = {
      {1, 2.0, {520, 330}, {525, 330}},    // |m| >= 1: x = 509 + 31 / 2 + 0.5 = 525
      {1, -1.0, {500, 310}, {498, 310}},   // x = 509 - 11 + 0.5 = 498.5, truncated
      {1, 0.5, {530, 280}, {530, 310}},    // |m| < 1: y = 299 + 10.5 + 0.5 = 310
      {1, -0.25, {400, 350}, {400, 326}},  // y = 299 + 27.25 + 0.5 = 326.75
      {0, 3.0, {470, 320}, {486, 320}},    // x = 479 + 7 + 0.5 = 486.5
      {1, VerticalSlope, {520, 330}, {520, 330}},
  };
  start();
  for (const Case& t : cases) {
    SCOPED_TRACE(t.slope);
    // Each case on an empty drawing with the cursor back on A.
    p.view.cursor = A;
    clear_drawing(p.drawing);
    redraw_screen(p, CursorCare::KeepOnTop);
    press_each({keys::F1});
    repeat(keys::Right, 10);
    press_each({keys::F1});
    // A tangent set up at one end, with nothing recorded to take off.
    ActiveEnd& a = p.edit.active_end[t.end];
    a.smoothing = 1;
    a.slope = t.slope;
    a.tangent_end = a.tangent_begin;
    Curve& c = p.drawing.curves[p.drawing.current_curve];
    (t.end == 0 ? c.control1 : c.control2) = t.control;
    const int slot = p.drawing.current_curve;
    press_each({keys::F3});
    const Curve& stored = curve(slot);
    EXPECT_EQ(t.end == 0 ? stored.control1 : stored.control2, t.expected);
    EXPECT_EQ(a.smoothing, 1);  // the flags stay as they were
  }
}

TEST_F(CurveDefineTest, EndMarkerPlacedOnTheStartTangentIsWholeAfterCommit) {
  start();
  straight_line_right(10);
  press_each({key_for_char('a')});
  // The next line continues the last one: its start gets a tangent along row 99, and its
  // end, ten steps further at pixel (179, 99), is marked on that tangent.
  press_each({keys::F1});
  ASSERT_EQ(p.edit.active_end[0].smoothing, 1);
  repeat(keys::Right, 10);
  press_each({keys::F1, keys::F3});
  ASSERT_EQ(mode(), Free);
  ASSERT_EQ(p.drawing.endpoint_count, 3);
  draw_cursor(p, CursorRemove);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      EXPECT_EQ(get_pixel(p.machine, 179 + dx, 99 + dy), 3) << dx << "," << dy;
    }
  }
  // What the ring keeps is the empty sheet, not the tangent that has gone.
  for (const PixelEntry& e : p.drawing.endpoints[2].marker_under) EXPECT_EQ(e.under, 0);
  const auto incremental = vram();
  redraw_screen(p, CursorCare::Ignore);
  EXPECT_EQ(screen_changes(incremental), 0);
}

TEST_F(CurveDefineTest, EndMarkerUnderALaterStartTangentKeepsTheEmptySheet) {
  start();
  straight_line_right(10);
  // A new line from B, its end marked at pixel (179, 99); only then does its start get a
  // tangent, along the stored line's row, which runs over the end's ring.
  press_each({keys::F1});
  repeat(keys::Right, 10);
  press_each({keys::F1, keys::F2});
  ASSERT_EQ(p.edit.selected_end, 0);
  press_each({key_for_char('S')});
  ASSERT_EQ(p.edit.active_end[0].smoothing, 1);
  press_each({keys::F3});
  ASSERT_EQ(mode(), Free);
  ASSERT_EQ(p.drawing.endpoint_count, 3);
  for (const PixelEntry& e : p.drawing.endpoints[2].marker_under) EXPECT_EQ(e.under, 0);
  draw_cursor(p, CursorRemove);
  const auto incremental = vram();
  redraw_screen(p, CursorCare::Ignore);
  EXPECT_EQ(screen_changes(incremental), 0);
}

}  // namespace
}  // namespace qg::test
