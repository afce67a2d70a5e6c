#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "screen/render_fixture.h"

namespace qg::test {
namespace {

using RenderTest = RenderFixture;
using Points = std::vector<Point>;

Points points_of(const PixelEntry* begin, const PixelEntry* end) {
  Points out;
  for (const PixelEntry* e = begin; e != end; ++e) out.push_back(Point{e->x, e->y});
  return out;
}

// Every pixel a recorded line visits, in order, both ends included.
Points visits(Program& p, int x0, int y0, int x1, int y1) {
  std::array<PixelEntry, 128> buf{};
  PixelWriter w{buf.data(), buf.data() + buf.size(), false};
  draw_recorded_line(p, x0, y0, x1, y1, 3, w, LineEnds::Both, LineStyle::Solid);
  return points_of(buf.data(), w.next);
}

struct LineCase {
  int x0, y0, x1, y1;
  Points visited;
  int count;
};

TEST_F(RenderTest, LineStepping) {
  const LineCase cases[] = {
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}, 5},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}, 5},
      {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}, 5},
      {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 3},
      {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}, 3},
      {10, 10, 10, 11, {{10, 10}, {10, 11}}, 1},
      {7, 7, 7, 7, {{7, 7}, {7, 7}}, 1},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
    EXPECT_EQ(visits(p, c.x0, c.y0, c.x1, c.y1), c.visited);
    clear_screen(p.machine);
    EXPECT_EQ(draw_line(p, c.x0, c.y0, c.x1, c.y1, 2), c.count);
    for (const Point& v : c.visited) EXPECT_EQ(pixel(v.x, v.y), 2);
    int drawn = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) drawn += pixel(x, y) != 0;
    }
    Points distinct = c.visited;
    std::sort(distinct.begin(), distinct.end(),
              [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(drawn, static_cast<int>(distinct.size()));
  }
}

TEST_F(RenderTest, LineCountIsTheLongerAxisDistance) {
  for (int x1 = -9; x1 <= 9; ++x1) {
    for (int y1 = -9; y1 <= 9; ++y1) {
      const int expected = std::max({std::abs(x1), std::abs(y1), 1});
      EXPECT_EQ(draw_line(p, 100, 100, 100 + x1, 100 + y1, 3), expected) << x1 << "," << y1;
      EXPECT_EQ(draw_line(p, 100, 100, 100 + x1, 100 + y1, -1), expected);
      EXPECT_EQ(visits(p, 100, 100, 100 + x1, 100 + y1).size(), static_cast<size_t>(expected + 1));
    }
  }
}

TEST_F(RenderTest, NegativeColourDrawsNothing) {
  EXPECT_EQ(draw_line(p, 0, 0, 50, 20, -1), 50);
  EXPECT_EQ(p.machine.vram, decltype(p.machine.vram){});
}

TEST_F(RenderTest, RecordedLineWithoutEndsBetweenNeighboursRecordsNothing) {
  PixelWriter w = store_writer(p, 7);
  draw_recorded_line(p, 10, 10, 10, 11, 3, w, LineEnds::Neither, LineStyle::Solid);
  EXPECT_EQ(store_index(p, w.next), 7);
  EXPECT_EQ(p.machine.vram, decltype(p.machine.vram){});
}

// The table as start-up computes it: t advanced by 0.05 in double, powers in double, each
// product with the scale in extended precision, truncated.
TEST(BezierStepTableTest, MatchesExtendedPrecisionComputation) {
  EXPECT_EQ(BezierStepTable[0].t1, 0);
  EXPECT_EQ(BezierStepTable[0].t2, 0);
  EXPECT_EQ(BezierStepTable[0].t3, 0);
  double t = 0.0;
  for (int i = 1; i <= 20; ++i) {
    t = t + 0.05;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const auto scaled = [](double v) {
      return static_cast<int32_t>(static_cast<long double>(v) * 400000.0L);
    };
    EXPECT_EQ(BezierStepTable[i].t1, scaled(t)) << i;
    EXPECT_EQ(BezierStepTable[i].t2, scaled(t2)) << i;
    EXPECT_EQ(BezierStepTable[i].t3, scaled(t3)) << i;
  }
  EXPECT_EQ(BezierStepTable[20].t1, 400000);
  EXPECT_EQ(BezierStepTable[20].t2, 400000);
  EXPECT_EQ(BezierStepTable[20].t3, 400000);
  EXPECT_EQ(BezierStepTable[10].t1, 199999);
}

const Points ExampleSteps = {{10, 22}, {12, 34}, {15, 44}, {19, 53}, {24, 60}, {29, 66}, {35, 71},
                             {41, 74}, {48, 76}, {54, 77}, {61, 76}, {68, 74}, {74, 71}, {80, 66},
                             {85, 60}, {90, 53}, {94, 44}, {97, 34}, {99, 22}, {100, 10}};

Curve example_bezier() {
  Curve c;
  c.kind = KindBezier;
  c.start = {10, 10};
  c.control1 = {10, 100};
  c.control2 = {100, 100};
  c.end = {100, 10};
  c.weight = 100;
  return c;
}

TEST_F(RenderTest, BezierFollowsTheTwentyStepPoints) {
  set_view(1, 0, 0);
  // What the curve must record: each segment between the listed step points, the joints
  // once as segment ends, neither end of the curve.
  std::array<PixelEntry, 400> expected_buf{};
  PixelWriter expected{expected_buf.data(), expected_buf.data() + expected_buf.size(), false};
  Point prev{10, 10};
  for (size_t i = 0; i < ExampleSteps.size(); ++i) {
    const Point s = ExampleSteps[i];
    const LineEnds ends = i + 1 < ExampleSteps.size() ? LineEnds::Last : LineEnds::Neither;
    draw_recorded_line(p, prev.x, prev.y, s.x, s.y, 3, expected, ends, LineStyle::Solid);
    prev = s;
  }
  clear_screen(p.machine);
  PixelWriter w = store_writer(p, 0);
  draw_bezier(p, w, example_bezier());
  EXPECT_EQ(points_of(p.drawing.pixel_store.data(), w.next),
            points_of(expected_buf.data(), expected.next));
  EXPECT_EQ(pixel(54, 77), 3);
  EXPECT_EQ(pixel(10, 10), 0);
  EXPECT_EQ(pixel(100, 10), 0);
}

TEST_F(RenderTest, BezierInViewscreenCountsAndRecordsNothing) {
  set_view(1, 0, 0);
  p.edit.edit_mode = Viewscreen;
  int expected = -1;
  Point prev{10, 10};
  for (const Point& s : ExampleSteps) {
    expected += std::max({std::abs(s.x - prev.x), std::abs(s.y - prev.y), 1}) - 1;
    prev = s;
  }
  PixelWriter w = store_writer(p, 5);
  draw_bezier(p, w, example_bezier());
  EXPECT_EQ(store_index(p, w.next), 5);
  EXPECT_EQ(p.render.viewscreen_pixels, expected);
  EXPECT_EQ(pixel(54, 77), 3);
  EXPECT_EQ(pixel(10, 10), 3);  // plain lines draw their ends
}

TEST_F(RenderTest, CoincidentBezierRecordsItsPixelNineteenTimes) {
  set_view(1, 0, 0);
  put_pixel(p.machine, 40, 40, 2);
  const int slot = add_curve(KindBezier, {40, 40}, {40, 40}, {40, 40}, {40, 40});
  p.drawing.curves[slot].pixels_begin = 3;
  draw_curve(p, slot, CursorCare::Ignore);
  const Curve& c = p.drawing.curves[slot];
  EXPECT_EQ(c.pixels_end - c.pixels_begin, 19);
  EXPECT_EQ(pixel(40, 40), 3);
  erase_curve(p, slot);
  EXPECT_EQ(pixel(40, 40), 2);
}

TEST_F(RenderTest, BezierWrapsLikeSixteenAndThirtyTwoBitArithmetic) {
  // Control points far outside the screen make the products overflow 32 bits; the result
  // must be the wrapped one, not undefined behaviour.
  set_view(1, 0, 0);
  const int slot = add_curve(KindBezier, {10, 10}, {32000, -32000}, {-32000, 32000}, {100, 100});
  draw_curve(p, slot, CursorCare::Ignore);
  const Curve& c = p.drawing.curves[slot];
  EXPECT_LE(c.pixels_end, PixelCapacity);
  for (int32_t i = c.pixels_begin; i < c.pixels_end; ++i) {
    EXPECT_TRUE(on_screen(p.drawing.pixel_store[i].x, p.drawing.pixel_store[i].y));
  }
}

TEST_F(RenderTest, DotPhaseRunsAcrossLinesAndSkipsOffScreenPixels) {
  PixelWriter w = store_writer(p, 0);
  p.render.dot_phase = 0;
  fill_background(1);
  for (int x = 0; x < 12; ++x) put_pixel(p.machine, x, 5, 3);
  // Off at start: the first dotted pixel is blanked. x -3..-1 are off screen and do not count.
  draw_recorded_line(p, -3, 5, 4, 5, 3, w, LineEnds::Both, LineStyle::Dotted);
  const int first[] = {0, 3, 0, 3, 0};
  for (int x = 0; x <= 4; ++x) EXPECT_EQ(pixel(x, 5), first[x]) << x;
  // The next dotted line goes on where the last left off.
  draw_recorded_line(p, 5, 5, 7, 5, 3, w, LineEnds::Both, LineStyle::Dotted);
  EXPECT_EQ(pixel(5, 5), 3);
  EXPECT_EQ(pixel(6, 5), 0);
  EXPECT_EQ(pixel(7, 5), 3);
  // A solid pixel leaves the phase off, so a dotted line right after starts blanked.
  draw_recorded_line(p, 8, 5, 8, 5, 3, w, LineEnds::First, LineStyle::Solid);
  draw_recorded_line(p, 9, 5, 11, 5, 3, w, LineEnds::Both, LineStyle::Dotted);
  EXPECT_EQ(pixel(8, 5), 3);
  EXPECT_EQ(pixel(9, 5), 0);
  EXPECT_EQ(pixel(10, 5), 3);
  EXPECT_EQ(pixel(11, 5), 0);
  EXPECT_EQ(store_index(p, w.next), 5 + 3 + 1 + 3);
  for (int32_t i = 0; i < store_index(p, w.next); ++i) EXPECT_EQ(p.drawing.pixel_store[i].under, 3);
}

TEST_F(RenderTest, DrawAndEraseGiveTheScreenBackExactly) {
  for (int zoom : {1, 3, 6}) {
    SCOPED_TRACE(zoom);
    set_view(zoom, zoom == 6 ? 80 : 0, zoom == 6 ? 48 : 0);
    clear_drawing(p.drawing);
    fill_background(static_cast<uint32_t>(zoom));
    p.view.cursor = {240, 150};
    draw_cursor(p, CursorDrawFresh);
    const auto before = vram();
    const int a = add_curve(KindBezier, {-30, 20}, {900, 600}, {0, 500}, {700, 40});
    const int b = add_line({50, 590}, {950, 10}, -100);
    const int c = add_curve(KindBezier, {240, 150}, {100, 0}, {400, 0}, {240, 150}, -5);
    const int d = add_line({240, 0}, {240, 599});
    int32_t next = 0;
    for (int slot : {a, b, c, d}) {
      p.drawing.curves[slot].pixels_begin = next;
      draw_curve(p, slot, CursorCare::KeepOnTop);
      next = p.drawing.curves[slot].pixels_end;
    }
    EXPECT_NE(vram(), before);
    for (int slot : {d, c, b, a}) erase_curve(p, slot);
    EXPECT_EQ(vram(), before);
  }
}

TEST_F(RenderTest, RepaintPatterns) {
  const int solid = add_line({30, 30}, {57, 30});  // pixels x 10..19 at zoom 3
  const int dotted = add_line({30, 60}, {57, 60}, -1);
  p.drawing.curves[dotted].pixels_begin = 100;
  draw_curve(p, solid, CursorCare::Ignore);
  draw_curve(p, dotted, CursorCare::Ignore);
  ASSERT_EQ(p.drawing.curves[solid].pixels_end, 8);  // x 11..18 between ends 10 and 21
  const auto row = [&](int y) {
    std::vector<int> out;
    for (int x = 11; x <= 18; ++x) out.push_back(pixel(x, y));
    return out;
  };
  repaint_curve(p, solid, 2, CurveLook::Dashed);
  EXPECT_EQ(row(10), (std::vector<int>{2, 2, 0, 0, 2, 2, 0, 0}));
  repaint_curve(p, solid, 3, CurveLook::Normal);
  EXPECT_EQ(row(10), (std::vector<int>(8, 3)));
  repaint_curve(p, dotted, 1, CurveLook::Normal);
  EXPECT_EQ(row(20), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
  repaint_curve(p, dotted, 1, CurveLook::Dashed);
  EXPECT_EQ(row(20), (std::vector<int>{1, 1, 0, 0, 1, 1, 0, 0}));
  erase_curve(p, dotted);
  erase_curve(p, solid);
  draw_cursor(p, CursorRemove);
  EXPECT_EQ(p.machine.vram, decltype(p.machine.vram){});
}

// Dashes taken off give back what the pixels showed: a construction line drawn with its
// first dot blanked keeps its dots, and a solid line drawn across it later keeps the pixel
// where they cross. Two lines sharing pixels come back whatever order they were dashed in,
// as long as the dashes come off in reverse.
TEST_F(RenderTest, DashesComeOffExactly) {
  const int solid_before = add_line({30, 90}, {90, 90});  // sets the dot phase off
  const int dotted = add_line({30, 60}, {90, 60}, -100);  // pixels y 20, x 11..29
  const int across = add_line({63, 30}, {63, 90});        // x 21, crosses at y 20
  int32_t next = 0;
  for (int slot : {solid_before, dotted, across}) {
    p.drawing.curves[slot].pixels_begin = next;
    draw_curve(p, slot, CursorCare::Ignore);
    next = p.drawing.curves[slot].pixels_end;
  }
  ASSERT_EQ(pixel(11, 20), 0);      // the dotted line's first dot is blanked
  ASSERT_EQ(pixel(21, 20), 3);      // the solid line crosses a blank dot
  draw_cursor(p, CursorDrawFresh);  // highlighting takes the marker off and puts it back
  const auto before = vram();
  highlight_curve(p, dotted);
  highlight_curve(p, dotted);  // dashed again: what lay beneath is still the first screen
  EXPECT_NE(vram(), before);
  unhighlight_curve(p, dotted);
  EXPECT_EQ(vram(), before);
  unhighlight_curve(p, dotted);  // no longer dashed: nothing happens
  EXPECT_EQ(vram(), before);

  highlight_curve(p, across);
  highlight_curve(p, dotted);
  unhighlight_curve(p, dotted);
  unhighlight_curve(p, across);
  EXPECT_EQ(vram(), before);

  // A curve whose look changes forgets what lay under its dashes; a redraw forgets all.
  highlight_curve(p, dotted);
  forget_highlight(p, dotted);
  const auto dashed = vram();
  unhighlight_curve(p, dotted);
  EXPECT_EQ(vram(), dashed);
  highlight_curve(p, across);
  forget_highlights(p);
  EXPECT_EQ(p.render.highlight_count, 0);
}

TEST_F(RenderTest, EmptyRangesTouchNothingNotEvenTheCursor) {
  const int slot = add_line({30, 30}, {33, 30});  // neighbouring pixels: nothing recorded
  p.drawing.curves[slot].pixels_begin = 4;
  draw_curve(p, slot, CursorCare::Ignore);
  EXPECT_EQ(p.drawing.curves[slot].pixels_end, 4);
  draw_cursor(p, CursorDrawFresh);
  p.screen.cursor_under[0].under = 2;  // a restore would show here
  const auto before = vram();
  erase_curve(p, slot);
  repaint_curve(p, slot, 3, CurveLook::Dashed);
  EXPECT_EQ(vram(), before);
}

TEST_F(RenderTest, DeletedCurveDrawsNothingAndKeepsItsRange) {
  const int slot = add_line({0, 0}, {300, 300});
  p.drawing.curves[slot].kind = KindDeleted;
  p.drawing.curves[slot].pixels_begin = 2;
  p.drawing.curves[slot].pixels_end = 9;
  draw_curve(p, slot, CursorCare::KeepOnTop);
  EXPECT_EQ(p.drawing.curves[slot].pixels_end, 9);
  EXPECT_EQ(p.machine.vram, decltype(p.machine.vram){});
}

struct CountCase {
  const char* name;
  Point start, end;
  int weight;
  uint16_t added;
  bool drawn;
};

TEST_F(RenderTest, ViewscreenCountsStraightLines) {
  p.edit.edit_mode = Viewscreen;
  const CountCase cases[] = {
      {"five pixels long", {0, 0}, {15, 6}, 100, 3, true},
      {"construction", {0, 0}, {15, 6}, -100, 3, false},
      {"zero length", {30, 30}, {31, 32}, 100, 65535, true},
      {"neighbours", {30, 30}, {33, 30}, 100, 65535, true},
      {"one between", {30, 30}, {36, 30}, 100, 0, true},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    clear_screen(p.machine);
    p.render.viewscreen_pixels = 0;
    const int slot = add_line(c.start, c.end, c.weight);
    p.drawing.curves[slot].pixels_begin = 17;
    p.drawing.curves[slot].pixels_end = 23;
    draw_curve(p, slot, CursorCare::Ignore);
    EXPECT_EQ(p.render.viewscreen_pixels, c.added);
    EXPECT_EQ(pixel(c.start.x / 3, c.start.y / 3), c.drawn ? 3 : 0);
    EXPECT_EQ(p.drawing.curves[slot].pixels_begin, 17);
    EXPECT_EQ(p.drawing.curves[slot].pixels_end, 23);
  }
}

TEST_F(RenderTest, FullWriterNeitherRecordsNorDraws) {
  std::array<PixelEntry, 4> buf{};
  buf[3] = PixelEntry{-7, -7, -7};  // past the writer's limit: must stay untouched
  PixelWriter w{buf.data(), buf.data() + 3, false};
  draw_recorded_line(p, 0, 0, 9, 0, 3, w, LineEnds::Both, LineStyle::Solid);
  EXPECT_TRUE(w.full);
  EXPECT_EQ(w.next, buf.data() + 3);
  EXPECT_EQ(buf[3].x, -7);
  for (int x = 0; x <= 9; ++x) EXPECT_EQ(pixel(x, 0), x < 3 ? 3 : 0) << x;
  restore_pixels(p, buf.data(), w.next);
  draw_cursor(p, CursorRemove);
  EXPECT_EQ(p.machine.vram, decltype(p.machine.vram){});
}

TEST_F(RenderTest, CurveAtTheEndOfTheStoreStopsThereAndFlagsIt) {
  fill_background(9);
  const auto before = vram();
  const int slot = add_line({0, 30}, {900, 30});
  p.drawing.curves[slot].pixels_begin = PixelCapacity - 5;
  EXPECT_FALSE(p.render.store_full);
  draw_curve(p, slot, CursorCare::Ignore);
  EXPECT_TRUE(p.render.store_full);
  EXPECT_EQ(p.drawing.curves[slot].pixels_end, PixelCapacity);
  // Recorded from x 1 on: five pixels fit, the rest of the line is not drawn.
  for (int x = 1; x < 300; ++x) {
    const int under = (before[pixel_offset(x, 10)] >> pixel_shift(x)) & 3;
    EXPECT_EQ(pixel(x, 10), x <= 5 ? 3 : under) << x;
  }
  erase_curve(p, slot);
  draw_cursor(p, CursorRemove);
  EXPECT_EQ(vram(), before);
}

}  // namespace
}  // namespace qg::test
