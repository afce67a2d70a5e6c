// Edits backed out with Esc where other drawing lies right beside or under what the edit drew:
// the screen must come back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "screen/cga.h"
#include "screen/cursor.h"

namespace qg::test {
namespace {

struct EscRestoresTest : ProgramFixture {
  // A straight curve from `a` to `b`, committed; the cursor ends on b.
  void line(Point a, Point b) {
    p.view.cursor = a;
    press({keys::F1});
    p.view.cursor = b;
    press({keys::F1, keys::F3});
    ASSERT_EQ(p.view.cursor, b);
  }
};

// The line most cases draw beside, and a point on its pixels that is not an endpoint.
constexpr Point LineStart{300, 300};
constexpr Point LineEnd{420, 300};  // the cursor stands here once the line is drawn
constexpr Point OnTheLine{360, 300};

// An edit begun at `start`, typed ahead as one run of keys and given up with Esc.
struct EscCase {
  const char* name;
  Point start;
  std::vector<uint16_t> keys;
};

const EscCase EscCases[] = {
    // A closed curve of no length started on a pixel of the line, bent through F2: the
    // control point that was never marked must not punch a hole in the line.
    {"UnmarkedControlPoint",
     OnTheLine,
     {keys::F1, keys::F1, keys::F2, keys::Up, keys::Up, keys::Esc}},
    // An end placed one pixel beside a stored endpoint lies on that endpoint's ring. F2
    // leaves its control point unmarked, so Esc must not write anything there.
    {"EndOnAStoredRing", LineEnd, {keys::F1, keys::Right, keys::F1, keys::F2, keys::Esc}},
    // A control point dragged onto a corner of its endpoint's ring, then left with F2: the
    // cursor marker, back on the endpoint, covers that corner while the point is read and
    // marked.
    {"ControlPointUnderTheCursorMarker",
     LineEnd,
     {keys::F1, keys::F1, keys::PgDn, keys::F2, keys::Esc}},
    // A start on the line's pixels, its control point marked and the curve shaped again:
    // the curve's first step lands on the start, where the mark lay, so the curve must come
    // off before the mark does.
    {"CurveOffBeforeTheMark",
     OnTheLine,
     {keys::F1, keys::Left, keys::Left, keys::F1, keys::F2, keys::F2, keys::Left, keys::Esc}},
    // The same start, the curve shaped over the start's mark, then F2 back to the start: the
    // mark is taken away under the cursor, and the curve's record must not bring it back.
    {"MarkTakenAwayUnderTheCurve",
     OnTheLine,
     {keys::F1, keys::Left, keys::Left, keys::F1, keys::F2, keys::F2, keys::Left, keys::F2,
      keys::Esc}},
};

struct EscRestoresCase : EscRestoresTest, ::testing::WithParamInterface<EscCase> {};

TEST_P(EscRestoresCase, TheScreenComesBack) {
  const EscCase& c = GetParam();
  start();
  line(LineStart, LineEnd);
  if (!(p.view.cursor == c.start)) {
    p.view.cursor = c.start;
    draw_cursor(p, CursorMove);
  }
  const auto before = screen_without_cursor();
  queue.keys.assign(c.keys.begin(), c.keys.end());
  press({});
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(screen_without_cursor(), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, EscRestoresCase, ::testing::ValuesIn(EscCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The edit of CurveOffBeforeTheMark committed instead: the line through the start is whole
// again under the new curve's ring.
TEST_F(EscRestoresTest, ACurveCommittedOverTheMarkLeavesTheLineWhole) {
  start();
  line(LineStart, LineEnd);
  p.view.cursor = OnTheLine;
  draw_cursor(p, CursorMove);
  press({keys::F1, keys::Left, keys::Left, keys::F1, keys::F2, keys::F2, keys::Left, keys::F3});
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(get_pixel(p.machine, 120, 100), 3);
}

// A closed curve at the end of a horizontal line, its second control point one pixel to
// the right and marked, then smoothed at its start: the tangent runs along the line, over
// the mark. Whichever way the edit is left, the mark must not come back on the tangent's
// pixels or leave its colour behind.
TEST_F(EscRestoresTest, AMarkUnderATangentComesOffExactly) {
  start();
  line(LineStart, LineEnd);
  const auto before = screen_without_cursor();
  // Esc stops smoothing, then cancels; after F2 the selected end is not smoothing, so one
  // Esc cancels; E hides the tangent first.
  for (const auto& ending :
       {std::vector<uint16_t>{keys::Esc, keys::Esc}, std::vector<uint16_t>{keys::F2, keys::Esc},
        std::vector<uint16_t>{key_for_char('e'), keys::Esc, keys::Esc, key_for_char('e')}}) {
    press({keys::F1, keys::F1, keys::Right, keys::F2, key_for_char('S')});
    ASSERT_EQ(p.edit.edit_mode, CurveShaping);
    ASSERT_TRUE(p.edit.active_end[0].smoothing);
    for (uint16_t k : ending) press({k});
    EXPECT_EQ(p.edit.edit_mode, Free);
    EXPECT_EQ(screen_without_cursor(), before);
  }
}

// Esc in go-to while a rubber band follows: the band goes back across a highlighted curve,
// whose dashes must not stay in the band's record.
TEST_F(EscRestoresTest, GoToGivenUpAcrossAHighlightedCurve) {
  start();
  line({400, 300}, {520, 300});
  p.view.cursor = Point{460, 270};
  draw_cursor(p, CursorMove);
  const auto before = screen_without_cursor();
  press({keys::F1});
  p.view.cursor = Point{460, 330};  // the band now crosses the line at (460, 300)
  press({keys::Down, keys::Up, keys::Del, keys::Esc, keys::Esc});
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(screen_without_cursor(), before);
}

}  // namespace
}  // namespace qg::test
