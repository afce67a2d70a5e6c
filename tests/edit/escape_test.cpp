#include <algorithm>
#include <cstdlib>
#include <vector>

#include "edit/edit_fixture.h"
#include "screen/cga.h"
#include "screen/cursor.h"

namespace qg::test {
namespace {

using EscapeTest = EditFixture;

constexpr Point A{479, 299};

struct EscCase {
  const char* name;
  std::vector<uint16_t> keys;  // after F1 at the start point
  EditMode mode;               // the mode Esc is pressed in
};

// Everything drawn for an edit comes off again: the screen is byte for byte as it was
// before the edit's F1, with the cursor back on the start point and the tables untouched.
void expect_esc_restores(EditFixture& f, const EscCase& t) {
  SCOPED_TRACE(t.name);
  const Point start = f.p.view.cursor;
  const auto before = f.vram();
  const Drawing tables = f.p.drawing;
  f.press_each({keys::F1});
  for (uint16_t k : t.keys) f.press_each({k});
  ASSERT_EQ(f.mode(), t.mode);
  f.press_each({keys::Esc});
  EXPECT_EQ(f.mode(), Free);
  EXPECT_EQ(f.p.view.cursor, start);
  EXPECT_EQ(f.screen_changes(before), 0);
  EXPECT_EQ(f.p.drawing.curve_count, tables.curve_count);
  EXPECT_EQ(f.p.drawing.endpoint_count, tables.endpoint_count);
  EXPECT_EQ(f.p.drawing.link_count, tables.link_count);
  EXPECT_EQ(f.p.drawing.pixel_next, tables.pixel_next);
}

std::vector<uint16_t> times(uint16_t k, int n) { return std::vector<uint16_t>(n, k); }
std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<EscCase> Cases = {
    {"start placed", {}, LineFirstEnd},
    {"rubber band", times(keys::Right, 10) + times(keys::Down, 4), LineFollow},
    {"straight", times(keys::Right, 10) + std::vector<uint16_t>{keys::F1}, CurveStraight},
    {"closed straight", std::vector<uint16_t>{keys::F1}, CurveStraight},
    {"shaping", times(keys::Right, 10) + std::vector<uint16_t>{keys::F1} + times(keys::Up, 6),
     CurveShaping},
    {"shaping after F2",
     times(keys::Right, 10) + std::vector<uint16_t>{keys::F1} + times(keys::Up, 6) +
         std::vector<uint16_t>{keys::F2} + times(keys::Down, 4),
     CurveShaping},
    {"F2 from straight", times(keys::Left, 7) + std::vector<uint16_t>{keys::F1, keys::F2},
     CurveShaping},
    // The control point left by F2 is marked on the end; the cursor then covers that mark.
    {"cursor on the other control point's mark",
     times(keys::Down, 10) + std::vector<uint16_t>{keys::F1} + times(keys::Up, 10) +
         times(keys::Down, 10) + std::vector<uint16_t>{keys::F2} + times(keys::Down, 10),
     CurveShaping},
};

TEST_F(EscapeTest, EscOnAnEmptySheetRestoresTheScreen) {
  start();
  for (const EscCase& t : Cases) expect_esc_restores(*this, t);
}

TEST_F(EscapeTest, EscNextToAStoredCurveRestoresTheScreen) {
  start();
  // A stored curve from A to the right and up, shaped; edits then start on its endpoint A
  // and on the empty sheet beside it, and cross it.
  press_each({keys::F1});
  repeat(keys::Right, 12);
  press_each({keys::F1});
  repeat(keys::Down, 8);
  press_each({keys::F3});
  repeat(keys::Left, 12);
  ASSERT_EQ(p.view.cursor, A);
  for (const EscCase& t : Cases) expect_esc_restores(*this, t);
  // The same from a point below the curve, whose edits run across it.
  press_each({keys::Down, keys::Down, keys::Right, keys::Right});
  for (const EscCase& t : Cases) expect_esc_restores(*this, t);
}

TEST_F(EscapeTest, EscWhileSmoothingOnlyStopsTheSmoothing) {
  start();
  press_each({keys::F1});
  repeat(keys::Right, 10);
  press_each({keys::F1});
  repeat(keys::Up, 4);
  ASSERT_EQ(mode(), CurveShaping);
  // The selected end has a tangent with nothing recorded.
  ActiveEnd& a = p.edit.active_end[p.edit.selected_end];
  a.smoothing = 1;
  a.tangent_end = a.tangent_begin;
  const Point cursor = p.view.cursor;
  press_each({keys::Esc});
  EXPECT_EQ(mode(), CurveShaping);
  EXPECT_EQ(a.smoothing, 0);
  EXPECT_EQ(p.view.cursor, cursor);
  EXPECT_EQ(p.drawing.curve_count, 0);
  // The curve was taken off and drawn again in the same place, over the cursor marker.
  for (int i = curve(0).pixels_begin; i < curve(0).pixels_end; ++i) {
    const PixelEntry& e = p.drawing.pixel_store[i];
    EXPECT_EQ(get_pixel(p.machine, e.x, e.y), 3);
  }
  press_each({keys::Esc});
  EXPECT_EQ(mode(), Free);
}

TEST_F(EscapeTest, EscWhileChangingPutsTheStoredCurveBack) {
  start();
  straight_line_right(10);
  const Curve stored = curve(0);
  // A change under way as F4 Change leaves it: the stored curve is the current one, made
  // straight, with its fields kept aside; nothing new drawn yet.
  EditState& e = p.edit;
  e.change_backup = ChangeBackup{stored.control1, stored.control2, stored.kind, stored.pixels_begin,
                                 stored.pixels_end};
  e.saved_cursor = Point{400, 200};
  e.new_curve = 0;
  e.edit_mode = CurveStraight;
  e.cut_stage = 0;
  p.drawing.current_curve = 0;
  Curve& c = p.drawing.curves[0];
  c.control1 = Point{1, 2};
  c.control2 = Point{3, 4};
  c.kind = KindBezier;
  c.pixels_begin = c.pixels_end = p.drawing.pixel_next;
  press_each({keys::Esc});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(e.new_curve, 1);
  EXPECT_EQ(p.drawing.current_curve, 1);
  EXPECT_EQ(p.view.cursor, (Point{400, 200}));
  EXPECT_EQ(curve(0).control1, stored.control1);
  EXPECT_EQ(curve(0).control2, stored.control2);
  EXPECT_EQ(curve(0).kind, stored.kind);
  EXPECT_EQ(curve(0).pixels_begin, stored.pixels_begin);
  EXPECT_EQ(curve(0).pixels_end, stored.pixels_end);
}

TEST_F(EscapeTest, QuitPromptAnsweredNoGivesTheScreenBack) {
  start();
  const auto before = vram();
  press({keys::Esc, key_for_char('n')});  // the prompt reads the answer itself
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(screen_changes(before), 0);
  EXPECT_TRUE(press({keys::Esc, key_for_char('y')}));
  EXPECT_EQ(p.machine.video_mode, 3);
}

TEST_F(EscapeTest, EscInCutWalkLeavesTheCutCurveWhole) {
  start();
  // A line leaving A diagonally runs under the arms of the cursor marker standing on A,
  // where F5 is pressed; its highlight dashes some of those pixels out.
  press_each({keys::F1});
  repeat(keys::PgDn, 10);
  press_each({keys::F1, keys::F3});
  repeat(keys::Home, 10);
  ASSERT_EQ(p.view.cursor, A);
  const auto before = vram();
  press_each({keys::F5});
  ASSERT_EQ(mode(), CutWalk);
  repeat(key_for_char('>'), 5);
  press_each({keys::Esc});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(p.view.cursor, A);
  EXPECT_EQ(screen_changes(before), 0);
  // The cursor marker leaves A and comes back: no dash of the highlight stays behind.
  repeat(keys::Left, 5);
  repeat(keys::Right, 5);
  EXPECT_EQ(screen_changes(before), 0);
}

TEST_F(EscapeTest, EscTakesOffTheMarkersOfTwoNeighbouringNewEndpoints) {
  start();
  // One cursor step is one pixel at zoom 3: the two new rings overlap, and the later one
  // kept colour 3 where it covers the earlier one.
  for (uint16_t k : {keys::Right, keys::Up, keys::PgDn, keys::Left}) {
    SCOPED_TRACE(k);
    const Point start_point = p.view.cursor;
    const auto before = vram();
    press_each({keys::F1, k, keys::F1});
    ASSERT_EQ(mode(), CurveStraight);
    ASSERT_EQ(p.edit.active_end[0].endpoint, -1);
    ASSERT_EQ(p.edit.active_end[1].endpoint, -1);
    press_each({keys::Esc});
    EXPECT_EQ(mode(), Free);
    EXPECT_EQ(p.view.cursor, start_point);
    EXPECT_EQ(screen_changes(before), 0);
    // Away and back: nothing of either ring is left under the cursor marker either.
    repeat(keys::Right, 5);
    repeat(keys::Left, 5);
    EXPECT_EQ(screen_changes(before), 0);
  }
}

// Automatic smoothing on, after a straight line ten steps right of A to B, pixel (169, 99): a
// curve started on B continues that line, so its start's tangent runs along row 99.
struct EscWhileSmoothing : EscapeTest {
  void SetUp() override {
    start();
    straight_line_right(10);
    press_each({key_for_char('a')});
    before = vram();
  }

  // A line from B with its rubber band drawn five steps right, over the start's tangent.
  void band_over_the_tangent() {
    press_each({keys::F1});
    ASSERT_EQ(p.edit.active_end[0].smoothing, 1);
    repeat(keys::Right, 5);
    ASSERT_EQ(mode(), LineFollow);
  }

  // The band is whole: every pixel it recorded shows colour 3 under the cursor marker.
  void expect_band_whole() {
    const Curve& band = curve(p.drawing.current_curve);
    ASSERT_LT(band.pixels_begin, band.pixels_end);
    draw_cursor(p, CursorRemove);
    for (int i = band.pixels_begin; i < band.pixels_end; ++i) {
      const PixelEntry& e = p.drawing.pixel_store[i];
      EXPECT_EQ(get_pixel(p.machine, e.x, e.y), 3) << e.x << "," << e.y;
    }
    draw_cursor(p, CursorDrawFresh);
  }

  // A curve from B ten steps in `direction`, then F2 back to its smoothing start, where Esc
  // stops the smoothing and only that.
  void stop_smoothing_at_the_start(uint16_t direction) {
    press_each({keys::F1});
    repeat(direction, 10);
    press_each({keys::F1, keys::F2});
    ASSERT_EQ(p.edit.selected_end, 0);
    ASSERT_EQ(p.edit.active_end[0].smoothing, 1);
    press_each({keys::Esc});
    EXPECT_EQ(mode(), CurveShaping);
    EXPECT_EQ(p.edit.active_end[0].smoothing, 0);
  }

  std::array<uint8_t, VramSize> before{};  // the line drawn, no edit begun
};

TEST_F(EscWhileSmoothing, StoppingSmoothingUnderTheRubberBandLeavesNoTangentPixel) {
  ASSERT_NO_FATAL_FAILURE(band_over_the_tangent());
  press_each({keys::Esc});
  EXPECT_EQ(mode(), LineFollow);
  EXPECT_EQ(p.edit.active_end[0].smoothing, 0);
  ASSERT_NO_FATAL_FAILURE(expect_band_whole());
  press_each({keys::Right});
  press_each({keys::Esc});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(screen_changes(before), 0);
}

// 'E' hides a tangent that the rubber band lies over: the band stays whole and nothing of the
// tangent comes back when the band moves on.
TEST_F(EscWhileSmoothing, HidingTheTangentUnderTheRubberBandLeavesNoTangentPixel) {
  ASSERT_NO_FATAL_FAILURE(band_over_the_tangent());
  press_each({key_for_char('e')});
  EXPECT_EQ(p.settings.tangents_shown, 0);
  ASSERT_NO_FATAL_FAILURE(expect_band_whole());
  press_each({keys::Right, keys::Esc, keys::Esc});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(screen_changes(before), 0);
}

TEST_F(EscWhileSmoothing, EscTakesOffAnEndMarkerPlacedOnTheStartTangent) {
  // The end is marked ten steps further on the start's tangent, then shaped, or not.
  for (const std::vector<uint16_t>& more : {std::vector<uint16_t>{}, times(keys::Up, 4)}) {
    press_each({keys::F1});
    ASSERT_EQ(p.edit.active_end[0].smoothing, 1);
    repeat(keys::Right, 10);
    press_each({keys::F1});
    for (uint16_t k : more) press_each({k});
    press_each({keys::Esc});
    EXPECT_EQ(mode(), Free);
    EXPECT_EQ(screen_changes(before), 0);
  }
}

TEST_F(EscWhileSmoothing, StoppingTheStartTangentUnderANewEndRingKeepsTheRing) {
  // The end's ring, at pixel (179, 99), lies on the start's tangent.
  ASSERT_NO_FATAL_FAILURE(stop_smoothing_at_the_start(keys::Right));
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      EXPECT_EQ(get_pixel(p.machine, 179 + dx, 99 + dy), 3) << dx << "," << dy;
    }
  }
  press_each({keys::Esc});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(screen_changes(before), 0);
}

TEST_F(EscWhileSmoothing, StoppingSmoothingRedrawsTheCurveUnderTheCursorMarkerExactly) {
  // The curve runs diagonally down to the right from B, along an arm of the cursor marker
  // once F2 has brought the cursor back onto B.
  ASSERT_NO_FATAL_FAILURE(stop_smoothing_at_the_start(keys::PgDn));
  // What the redrawn curve keeps under its pixels is the sheet, not the cursor marker: off
  // the two rings around (169, 99) and (179, 109), every pixel it covers was blank.
  const Curve& c = curve(p.drawing.current_curve);
  const auto on_ring = [](const PixelEntry& e, int x, int y) {
    return std::abs(e.x - x) <= 1 && std::abs(e.y - y) <= 1 && (e.x != x || e.y != y);
  };
  std::vector<Point> seen;  // a pixel recorded again keeps the curve's own colour
  for (int i = c.pixels_begin; i < c.pixels_end; ++i) {
    const PixelEntry& e = p.drawing.pixel_store[static_cast<size_t>(i)];
    const Point at{e.x, e.y};
    if (std::find(seen.begin(), seen.end(), at) != seen.end()) continue;
    seen.push_back(at);
    if (on_ring(e, 169, 99) || on_ring(e, 179, 109)) continue;
    EXPECT_EQ(e.under, 0) << e.x << "," << e.y;
  }
  press_each({keys::Esc});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(screen_changes(before), 0);
}

}  // namespace
}  // namespace qg::test
