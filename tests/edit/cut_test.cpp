#include "edit/cut.h"

#include <vector>

#include "edit/edit_fixture.h"
#include "screen/cga.h"
#include "screen/cursor.h"

namespace qg::test {
namespace {

const uint16_t WalkBack = key_for_char('<');
const uint16_t WalkOn = key_for_char('>');

constexpr Point A{479, 299};  // where the cursor starts
constexpr Point B{659, 299};  // 60 steps of 3 units to the right of A
constexpr Point C{479, 359};  // 20 steps below A

struct CutTest : EditFixture {
  // Curve 0 straight from C up to A, curve 1 a Bezier from A to B bowed upwards; the cursor
  // ends on B. A's list holds curves 0 and 1, B's only curve 1.
  void two_curves() {
    start();
    repeat(keys::Down, 20);
    press_each({keys::F1});
    repeat(keys::Up, 20);
    press_each({keys::F1, keys::F3});
    press_each({keys::F1});
    repeat(keys::Right, 60);
    press_each({keys::F1});
    repeat(keys::Up, 20);
    press_each({keys::F3});
    ASSERT_EQ(p.drawing.curve_count, 2);
    ASSERT_EQ(p.view.cursor, B);
  }

  std::vector<int> curves_at(Point at) const {
    std::vector<int> list;
    const int e = find_endpoint_at(p.drawing, at);
    if (e < 0) return list;
    for (int j = p.drawing.endpoints[e].links; j != NoLink; j = p.drawing.links[j].next) {
      list.push_back(p.drawing.links[j].curve);
    }
    return list;
  }

  Point sheet_of_entry(int i) const {
    const PixelEntry& e = p.drawing.pixel_store[i];
    return Point{static_cast<int16_t>((e.x - p.view.scroll_x) * p.view.zoom),
                 static_cast<int16_t>((e.y - p.view.scroll_y) * p.view.zoom)};
  }
};

TEST_F(CutTest, F5PutsTheCursorOnTheCurvesPixelNextToTheEndpoint) {
  start();
  straight_line_right(60);  // (479, 299) to (659, 299): screen (159, 99) to (219, 99)
  press_each({keys::F5});
  ASSERT_EQ(mode(), CutWalk);
  EXPECT_EQ(p.view.cursor, (Point{654, 297}));  // pixel (218, 99), the last one recorded
  EXPECT_EQ(p.edit.cut_curve, 0);
  EXPECT_EQ(p.edit.walk.position, curve(0).pixels_end - 1);
  EXPECT_EQ(p.edit.saved_cursor, B);
  press_each({keys::Esc});
  EXPECT_EQ(p.view.cursor, B);
  repeat(keys::Left, 60);
  press_each({keys::F5});
  ASSERT_EQ(mode(), CutWalk);
  EXPECT_EQ(p.view.cursor, (Point{480, 297}));  // pixel (160, 99), the first one
  EXPECT_EQ(p.edit.walk.position, curve(0).pixels_begin);
  EXPECT_EQ(p.edit.walk.begin, curve(0).pixels_begin);
  EXPECT_EQ(p.edit.walk.end, curve(0).pixels_end);
  EXPECT_EQ(p.edit.cut_stage, 0);
}

TEST_F(CutTest, F5Refusals) {
  start();
  p.settings.error_signal = 1;
  straight_line_right(10);
  const uint64_t beeps = p.machine.beeps;
  press_each({keys::Right, keys::F5});  // beside the endpoint
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(messages, std::vector<std::string>{"NOT ON ENDPOINT"});
  press_each({keys::Left});
  p.settings.drawing_shown = 0;
  press_each({keys::F5});
  p.settings.drawing_shown = 1;
  press_each({keys::F1, keys::F5});  // not in Free
  EXPECT_EQ(mode(), LineFirstEnd);
  press_each({keys::Esc});
  EXPECT_EQ(p.machine.beeps - beeps, 3u);
  // A curve with nothing recorded: closed and of length zero, chosen second at the endpoint.
  press_each({keys::F1, keys::F1, keys::F3});
  ASSERT_EQ(curve(1).pixels_begin, curve(1).pixels_end);
  press({keys::F5, keys::Space, keys::Enter});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(p.machine.beeps - beeps, 4u);
}

// A cut adds two curves and an endpoint before the cut curve goes, so it needs their room.
TEST_F(CutTest, F5NeedsRoomForTwoCurvesAndAnEndpoint) {
  start();
  fill_deleted(CurveCapacity - 3, EndpointCapacity - 3);
  press_each({keys::F1});
  repeat(keys::Right, 10);
  press_each({keys::F1});
  press({keys::F3, keys::Space});  // past 245 curves F3 warns and waits for a key
  press_each({keys::F5});
  EXPECT_EQ(mode(), CutWalk);
  press_each({keys::Esc, keys::F1});
  repeat(keys::Right, 10);
  press_each({keys::F1});
  press({keys::F3, keys::Space});
  ASSERT_EQ(p.drawing.curve_count, CurveCapacity - 1);
  ASSERT_EQ(p.drawing.endpoint_count, EndpointCapacity);
  messages.clear();
  const uint64_t beeps = p.machine.beeps;
  press({keys::F5, keys::Space});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(p.machine.beeps - beeps, 1u);
  p.drawing.curve_count = CurveCapacity - 2;  // the curve table has room, the endpoints none
  press({keys::F5, keys::Space});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(messages, (std::vector<std::string>{"MEMORY FULL - NO NEW CURVE",
                                                "MEMORY FULL - NO NEW ENDPOINT"}));
}

TEST_F(CutTest, WholeCutReplacesTheCurveByTwo) {
  two_curves();
  const Curve cut = curve(1);
  press_each({keys::F5});
  repeat(WalkBack, 15);
  ASSERT_EQ(p.edit.cut_stage, 1);
  press_each({keys::F1});
  ASSERT_EQ(mode(), CutFirstCurve);
  const Point cut_point = p.edit.cut_point;
  EXPECT_EQ(p.view.cursor, cut_point);
  EXPECT_EQ(curve(2).start, cut_point);
  EXPECT_EQ(curve(2).end, A);
  EXPECT_EQ(curve(2).kind, KindStraight);
  EXPECT_EQ(p.edit.selected_end, 0);
  EXPECT_EQ(p.edit.active_end[0].smoothing, 1);
  EXPECT_EQ(p.edit.active_end[1].smoothing, 1);
  EXPECT_EQ(p.edit.active_end[0].endpoint, -1);
  EXPECT_EQ(p.edit.active_end[1].endpoint, find_endpoint_at(p.drawing, A));
  repeat(WalkOn, 8);
  EXPECT_EQ(mode(), CurveShaping);
  press_each({keys::F3});
  ASSERT_EQ(mode(), CurveStraight);
  EXPECT_EQ(p.edit.cut_stage, 2);
  EXPECT_EQ(p.drawing.curve_count, 3);
  EXPECT_EQ(curve(3).start, cut_point);
  EXPECT_EQ(curve(3).end, B);
  EXPECT_EQ(p.view.cursor, cut_point);
  repeat(WalkBack, 8);
  press_each({keys::F3});
  ASSERT_EQ(mode(), Free);
  EXPECT_EQ(p.edit.cut_stage, 0);
  EXPECT_EQ(p.drawing.curve_count, 4);
  EXPECT_EQ(curve(1).kind, KindDeleted);
  for (int i : {2, 3}) {
    EXPECT_EQ(curve(i).kind, KindBezier) << i;
    EXPECT_EQ(curve(i).weight, cut.weight) << i;
    EXPECT_EQ(curve(i).start, cut_point) << i;
  }
  EXPECT_EQ(curves_at(A), (std::vector<int>{0, 2}));
  EXPECT_EQ(curves_at(B), (std::vector<int>{3}));
  EXPECT_EQ(curves_at(cut_point), (std::vector<int>{2, 3}));
  EXPECT_EQ(p.view.cursor, cut_point);
  // Both replacements are on the screen, solid.
  for (int i = curve(2).pixels_begin; i < curve(3).pixels_end; ++i) {
    const PixelEntry& e = p.drawing.pixel_store[i];
    const Point at = sheet_of_entry(i);
    if (std::abs(at.x - cut_point.x) > 18 || std::abs(at.y - cut_point.y) > 18) {
      EXPECT_EQ(get_pixel(p.machine, e.x, e.y), 3) << e.x << "," << e.y;
    }
  }
}

TEST_F(CutTest, CutPointLiesOnTheCutCurve) {
  two_curves();
  press_each({keys::F5});
  repeat(WalkBack, 40);
  const Point cursor = p.view.cursor;
  press_each({keys::F1});
  ASSERT_EQ(mode(), CutFirstCurve);
  // The cursor stands on a drawn pixel of the Bezier; the exact point is within a pixel
  // or two of it, on the vertical or horizontal line through it.
  const Point cp = p.edit.cut_point;
  EXPECT_TRUE(cp.x == cursor.x || cp.y == cursor.y);
  EXPECT_LE(std::abs(cp.x - cursor.x) + std::abs(cp.y - cursor.y), 6);
}

TEST_F(CutTest, EscInCutWalkGivesTheScreenBack) {
  two_curves();
  const auto before = vram();
  const Drawing tables = p.drawing;
  press_each({keys::F5, WalkBack, WalkBack, WalkBack});
  press_each({keys::Esc});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(p.view.cursor, B);
  EXPECT_EQ(p.edit.cut_stage, 0);
  EXPECT_EQ(screen_changes(before), 0);
  EXPECT_EQ(p.drawing.curve_count, tables.curve_count);
  EXPECT_EQ(p.drawing.pixel_next, tables.pixel_next);
}

TEST_F(CutTest, EscInCutFirstCurveReturnsToTheWalk) {
  two_curves();
  press_each({keys::F5});
  repeat(WalkBack, 20);
  const WalkRange walk = p.edit.walk;
  const auto walking = screen_without_cursor();
  press_each({keys::F1});
  ASSERT_EQ(mode(), CutFirstCurve);
  press_each({keys::Esc});
  EXPECT_EQ(mode(), CutWalk);
  EXPECT_EQ(p.edit.cut_stage, 0);
  EXPECT_EQ(p.edit.walk.position, walk.position);
  EXPECT_EQ(p.edit.walk.begin, walk.begin);
  EXPECT_EQ(p.edit.walk.end, walk.end);
  EXPECT_EQ(p.edit.walk.buffer, WalkBuffer::PixelStore);
  const auto after = screen_without_cursor();
  int changed = 0;
  for (int i = 0; i < VramSize; ++i) changed += after[i] != walking[i] ? 1 : 0;
  EXPECT_EQ(changed, 0);
  // The walk goes on from where it stood, and Esc ends the cut.
  press_each({WalkBack});
  EXPECT_EQ(p.edit.walk.position, walk.position - 1);
}

// A cut point on the endpoint of a crossing curve draws no marker there, and Esc must not
// put back the pixels of some earlier marker.
TEST_F(CutTest, CutOnAnExistingEndpoint) {
  start();
  const Point cross{570, 299};  // pixel (190, 99) on the line from A to B
  p.view.cursor = Point{570, 359};
  press_each({keys::F1});
  repeat(keys::Up, 20);
  ASSERT_EQ(p.view.cursor, cross);
  press_each({keys::F1, keys::F3});
  p.view.cursor = A;
  straight_line_right(60);
  press_each({keys::F5});
  repeat(WalkBack, 28);
  ASSERT_EQ(p.view.cursor, (Point{570, 297}));
  const auto walking = screen_without_cursor();
  press_each({keys::F1});
  ASSERT_EQ(mode(), CutFirstCurve);
  EXPECT_EQ(p.edit.cut_point, cross);
  EXPECT_EQ(p.edit.active_end[0].endpoint, find_endpoint_at(p.drawing, cross));
  press_each({keys::Esc});
  ASSERT_EQ(mode(), CutWalk);
  const auto after = screen_without_cursor();
  int changed = 0;
  for (int i = 0; i < VramSize; ++i) changed += after[i] != walking[i] ? 1 : 0;
  EXPECT_EQ(changed, 0);
  press_each({WalkOn, WalkBack, keys::F1, keys::F3, keys::F3});
  ASSERT_EQ(mode(), Free);
  EXPECT_EQ(curves_at(cross), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(curves_at(A), (std::vector<int>{2}));
  EXPECT_EQ(curves_at(B), (std::vector<int>{3}));
}

// Esc at CutFirstCurve sets CutStage back, so F1 again without walking ends with one
// ordinary new curve and leaves the cut curve in place.
TEST_F(CutTest, F1BeforeWalkingGivesOneOrdinaryCurve) {
  two_curves();
  press_each({keys::F5});
  repeat(WalkBack, 20);
  press_each({keys::F1, keys::Esc, keys::F1});
  ASSERT_EQ(mode(), CutFirstCurve);
  EXPECT_EQ(p.edit.cut_stage, 0);
  press_each({keys::F3});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(p.drawing.curve_count, 3);
  EXPECT_EQ(curve(1).kind, KindBezier);
  EXPECT_EQ(curve(2).end, A);
  EXPECT_EQ(curves_at(A), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(curves_at(p.edit.cut_point), (std::vector<int>{2}));
}

struct CancelCase {
  const char* name;
  std::vector<uint16_t> keys;  // after F5 and 15 steps back
  EditMode mode;               // where the first Esc is pressed
};

// Every stage of a cut given up with Esc (the first only stops the smoothing at the
// selected end) leaves the screen, the cursor and the drawing as before F5.
void expect_cut_cancelled(CutTest& f, const std::vector<CancelCase>& cases) {
  Program& p = f.p;
  const auto before = f.vram();
  const Drawing tables = p.drawing;
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    f.press_each({keys::F5});
    f.repeat(WalkBack, 15);
    for (uint16_t k : c.keys) f.press_each({k});
    ASSERT_EQ(f.mode(), c.mode);
    f.press_each({keys::Esc});
    EXPECT_EQ(f.mode(), c.mode);
    f.press_each({keys::Esc});
    EXPECT_EQ(f.mode(), Free);
    EXPECT_EQ(p.edit.cut_stage, 0);
    EXPECT_EQ(p.view.cursor, B);
    EXPECT_EQ(f.screen_changes(before), 0);
    EXPECT_EQ(f.curve(1).kind, KindBezier);
    EXPECT_EQ(f.curve(1).pixels_begin, tables.curves[1].pixels_begin);
    EXPECT_EQ(f.curves_at(A), (std::vector<int>{0, 1}));
    EXPECT_EQ(f.curves_at(B), (std::vector<int>{1}));
    EXPECT_EQ(f.curves_at(p.edit.cut_point), std::vector<int>{});
  }
}

TEST_F(CutTest, EscCancelsTheCutAtEveryStage) {
  two_curves();
  expect_cut_cancelled(
      *this, {
                 {"first shaped", {keys::F1, WalkOn, WalkOn, WalkOn}, CurveShaping},
                 {"second straight", {keys::F1, WalkOn, keys::F3}, CurveStraight},
                 {"second shaped", {keys::F1, WalkOn, keys::F3, WalkBack, WalkBack}, CurveShaping},
             });
}

// With the far end selected, the first Esc leaves the tangent at the cut point on the
// screen, and the cancel must take it off before the cut point's new marker. Off until Esc
// takes tangents off before new-endpoint markers: the marker's side pixels stay behind.
TEST_F(CutTest, EscWithTheCutPointTangentShownCancelsTheCut) {
  two_curves();
  expect_cut_cancelled(*this, {{"first shaped, far end selected",
                                {keys::F1, WalkOn, WalkOn, keys::F2, WalkBack, WalkBack},
                                CurveShaping}});
}

TEST_F(CutTest, NegativeWeightGivesDottedReplacements) {
  start();
  p.settings.line_weight = -50;
  press_each({keys::F1});
  repeat(keys::Right, 60);
  press_each({keys::F1});
  repeat(keys::Up, 20);
  press_each({keys::F3, keys::F5});
  repeat(WalkBack, 30);
  press_each({keys::F1});
  ASSERT_EQ(mode(), CutFirstCurve);
  EXPECT_EQ(curve(1).weight, -50);
  press_each({WalkOn, keys::F3});
  EXPECT_EQ(curve(2).weight, -50);
  press_each({WalkBack, keys::F3});
  ASSERT_EQ(mode(), Free);
  // Dotted: a good share of the recorded pixels away from the cut point's marks are
  // background (solid curves leave none).
  const Point cp = p.edit.cut_point;
  for (int i : {1, 2}) {
    int on = 0, off = 0;
    for (int j = curve(i).pixels_begin; j < curve(i).pixels_end; ++j) {
      const Point at = sheet_of_entry(j);
      if (std::abs(at.x - cp.x) <= 12 && std::abs(at.y - cp.y) <= 12) continue;
      const PixelEntry& e = p.drawing.pixel_store[j];
      (get_pixel(p.machine, e.x, e.y) == 3 ? on : off) += 1;
    }
    EXPECT_GT(on, 10) << i;
    EXPECT_GT(off, 10) << i;
  }
}

// A curve that leaves the sheet between its endpoints: x = 479 + 150 t, y = -120 t (1 - t).
TEST_F(CutTest, CutPointOffTheSheetIsRefused) {
  start();
  repeat(keys::Up, 100);
  ASSERT_EQ(p.view.cursor, (Point{479, 0}));
  straight_line_right(50);
  Curve& c = p.drawing.curves[0];
  c.kind = KindBezier;
  c.control1 = Point{529, -40};
  c.control2 = Point{579, -40};
  p.settings.error_signal = 1;
  press({keys::F5, keys::Space});  // the control points lie above the view
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(messages, std::vector<std::string>{"ENDPTS OR CONTROL PTS NOT ON SCREEN"});
  press({key_for_char('8')});  // scroll so that the bow is in view; redrawn and recorded
  ASSERT_LE(p.view.view_min_y, -40);
  press_each({keys::F5});
  ASSERT_EQ(mode(), CutWalk);
  const int32_t next = p.drawing.pixel_next;
  const uint64_t beeps = p.machine.beeps;
  p.view.cursor = Point{554, 0};  // on the sheet; the curve below it lies at y = -30
  press_each({keys::F1});
  EXPECT_EQ(mode(), CutWalk);
  EXPECT_EQ(p.machine.beeps - beeps, 1u);
  EXPECT_EQ(p.drawing.pixel_next, next);
  EXPECT_EQ(p.drawing.curve_count, 1);
  press_each({keys::Esc});
  EXPECT_EQ(mode(), Free);
}

TEST_F(CutTest, NoMatchingPointIsRefusedAndTheWalkGoesOn) {
  start();
  straight_line_right(60);
  press_each({keys::F5});
  const uint64_t beeps = p.machine.beeps;
  p.view.cursor = Point{700, 200};  // beyond the line's end and off its height
  press_each({keys::F1});
  EXPECT_EQ(mode(), CutWalk);
  EXPECT_EQ(p.machine.beeps - beeps, 1u);
  press_each({WalkBack, keys::F1});
  EXPECT_EQ(mode(), CutFirstCurve);
}

}  // namespace
}  // namespace qg::test
