#include "edit/goto_endpoint.h"

#include <algorithm>
#include <vector>

#include "fixture.h"
#include "platform/keyboard.h"
#include "screen/cga.h"
#include "screen/cursor.h"

namespace qg::test {
namespace {

struct GotoEndpoint : ProgramFixture {
  // Endpoints without curves, put straight into the tables of a started program; from then
  // on, where the cursor stands at each key read is noted in `seen`.
  void start_with(std::initializer_list<Point> endpoints, Point cursor) {
    if (!started) start();
    started = true;
    queue.on_key_read = [this](Machine&) { seen.push_back(p.view.cursor); };
    clear_drawing(p.drawing);
    for (Point e : endpoints) {
      Endpoint& slot = p.drawing.endpoints[p.drawing.endpoint_count++];
      slot.x = e.x;
      slot.y = e.y;
      slot.links = NoLink;
    }
    p.view.cursor = cursor;
    draw_cursor(p, CursorMove);
  }

  std::vector<Point> seen;
  bool started = false;
};

TEST_F(GotoEndpoint, OffersNearestFirstAndWraps) {
  // d = 12, 10 (from floor(54 / 5)), 10 and 35 from the cursor at (100, 100).
  start_with({{100, 110}, {100, 109}, {110, 100}, {135, 100}}, {100, 100});
  press({keys::Del, keys::Space, keys::Space, keys::Space, keys::Space, keys::Enter});
  // The command loop's read of Del, five endpoints shown, the command loop's next read.
  ASSERT_EQ(seen.size(), 7u);
  const std::vector<Point> equal_pair = {seen[1], seen[2]};
  EXPECT_TRUE(std::is_permutation(equal_pair.begin(), equal_pair.end(),
                                  std::vector<Point>{{110, 100}, {100, 109}}.begin()));
  EXPECT_EQ(seen[3], (Point{100, 110}));
  EXPECT_EQ(seen[4], (Point{135, 100}));
  EXPECT_EQ(seen[5], seen[1]);  // past the farthest back to the nearest
  EXPECT_EQ(p.view.cursor, seen[1]);
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(p.machine.beeps, 0u);
}

TEST_F(GotoEndpoint, EscPutsEverythingBack) {
  start_with({{300, 100}, {600, 500}}, {400, 450});
  const auto before = vram();
  press({keys::Del, keys::Space, keys::Esc});
  EXPECT_EQ(p.view.cursor, (Point{400, 450}));
  EXPECT_EQ(vram(), before);
}

TEST_F(GotoEndpoint, PanelStaysAwayFromTheCursorAndClosesWhereItOpened) {
  // Cursor in the lower half: the panel opens at the top and must close there, although
  // the chosen endpoint lies in the upper half.
  start_with({{600, 200}}, {400, 450});
  const auto before = vram();
  queue.keys = {keys::Enter};
  try {
    goto_endpoint(p);
  } catch (const ProgramEnd&) {
  }
  ASSERT_EQ(seen.size(), 1u);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 124; ++x) {
      ASSERT_EQ(get_pixel(p.machine, x, y), (before[pixel_offset(x, y)] >> pixel_shift(x)) & 3)
          << x << "," << y;
    }
  }
  EXPECT_EQ(p.view.cursor, (Point{600, 200}));

  // Cursor in the upper half: the panel sits at the bottom (top y 168) while choosing.
  queue.keys = {};
  p.view.cursor = {600, 100};
  EXPECT_THROW(goto_endpoint(p), ProgramEnd);
  EXPECT_EQ(get_pixel(p.machine, 0, 168), 3);
  EXPECT_EQ(get_pixel(p.machine, 50, 168), 3);
  EXPECT_EQ(get_pixel(p.machine, 50, 31), 0);  // no panel at the top
}

TEST_F(GotoEndpoint, OffersLiveEndpointsInViewOrAllAtZoomSix) {
  struct Case {
    int zoom;
    size_t offered;
  };
  for (const Case c : {Case{3, 2}, Case{6, 3}}) {
    seen.clear();
    start_with({{50, 50}, {-1, 60}, {900, 500}, {60, 60}}, {40, 40});
    p.view.zoom = static_cast<int16_t>(c.zoom);
    p.view.view_max_x = 479;  // a quarter of the sheet in view
    p.view.view_max_y = 299;
    queue.keys = {keys::Space, keys::Space, keys::Space, keys::Esc};
    goto_endpoint(p);
    ASSERT_EQ(seen.size(), 4u);
    std::vector<Point> offered(seen.begin(), seen.begin() + 4);
    std::sort(offered.begin(), offered.end(),
              [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    EXPECT_EQ(offered.size(), c.offered) << "zoom " << c.zoom;
    for (Point q : offered) EXPECT_GE(q.x, 0) << "a deleted endpoint was offered";
  }
}

TEST_F(GotoEndpoint, RefusedWithoutAnythingToOffer) {
  start_with({}, {100, 100});
  const auto empty = vram();
  press({keys::Del});
  EXPECT_EQ(p.machine.beeps, 1u);
  EXPECT_EQ(vram(), empty);

  start_with({{900, 500}}, {100, 100});
  p.view.view_max_x = 479;
  p.view.view_max_y = 299;
  const auto out_of_view = vram();
  press({keys::Del});
  EXPECT_EQ(p.machine.beeps, 2u);
  EXPECT_EQ(vram(), out_of_view);

  p.view.view_max_x = 959;
  p.view.view_max_y = 599;
  p.edit.edit_mode = CurveStraight;
  goto_endpoint(p);
  p.edit.edit_mode = Free;
  p.settings.drawing_shown = 0;
  goto_endpoint(p);
  EXPECT_EQ(p.machine.beeps, 4u);
  EXPECT_EQ(vram(), out_of_view);
}

}  // namespace
}  // namespace qg::test

namespace qg::test {
namespace {

// One straight line from (479, 299) to (509, 299), then the cursor moved to (509, 329).
struct GotoWithCurves : ProgramFixture {
  void SetUp() override {
    start();
    press({keys::F1});
    for (int i = 0; i < 10; ++i) press({keys::Right});
    press({keys::F1, keys::F3});
    for (int i = 0; i < 10; ++i) press({keys::Down});
    ASSERT_EQ(p.drawing.endpoint_count, 2);
    ASSERT_EQ(p.view.cursor, (Point{509, 329}));
  }
};

TEST_F(GotoWithCurves, EscLeavesTheDrawingAsItWas) {
  const auto before = vram();
  press({keys::Del, keys::Space, keys::Space, keys::Esc});
  EXPECT_EQ(p.view.cursor, (Point{509, 329}));
  EXPECT_EQ(vram(), before);
}

TEST_F(GotoWithCurves, ALineCanEndOnTheChosenEndpoint) {
  press({keys::F1, keys::Del, keys::Enter});
  EXPECT_EQ(p.view.cursor, (Point{509, 299}));  // d 36, against 66 for (479, 299)
  EXPECT_EQ(p.edit.edit_mode, LineFollow);
  press({keys::F1, keys::F3});
  EXPECT_EQ(p.drawing.curve_count, 2);
  EXPECT_EQ(p.drawing.endpoint_count, 3);  // the line ended on the stored endpoint
  EXPECT_EQ(p.drawing.curves[1].end, (Point{509, 299}));
}

TEST_F(GotoWithCurves, EscTakesTheRubberBandBack) {
  press({keys::F1, keys::Right, keys::Right});
  ASSERT_EQ(p.edit.edit_mode, LineFollow);
  const auto before = vram();
  press({keys::Del, keys::Space, keys::Esc});
  EXPECT_EQ(p.view.cursor, (Point{515, 329}));
  EXPECT_EQ(vram(), before);
}

}  // namespace
}  // namespace qg::test
