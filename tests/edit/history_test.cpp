#include "edit/history.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "edit/edit_fixture.h"
#include "edit/edit_support.h"
#include "files/files_support.h"
#include "screen/redraw.h"

namespace qg::test {
namespace {

const uint16_t CtrlZ = make_key(0x2C, char_codes::CtrlZ);
const uint16_t CtrlY = make_key(0x15, char_codes::CtrlY);

// What a change must give back: the drawing's records, the bytes a save writes, and the screen
// a full redraw of it shows (the cursor marker aside: the cursor is not part of a change).
struct Moment {
  DrawingState state;
  std::string saved;
  std::array<uint8_t, VramSize> screen{};
};

struct HistoryTest : EditFixture {
  // Typed ahead as one block, so that a dialog finds all its keys waiting; the tables must
  // hold once they are used up.
  void keys(const std::vector<Keys>& ks) {
    queue_keys(ks);
    press({});
    ASSERT_EQ(model_violation(p.drawing, ranges_on_screen()), "");
  }

  // The drawing as it stands, shown by a redraw ('D'), so that its pixel ranges and screen are
  // a redraw's.
  Moment redrawn() {
    press_each({"D"});
    return Moment{capture_drawing(p.drawing), saved_drawing(p.drawing), screen_without_cursor()};
  }

  void expect_shows(const Moment& m, const std::string& what) {
    EXPECT_TRUE(same_drawing(m.state, p.drawing)) << what;
    EXPECT_EQ(saved_drawing(p.drawing), m.saved) << what;
    EXPECT_EQ(screen_diff(screen_without_cursor(), m.screen), "") << what;
    EXPECT_EQ(p.drawing.current_curve, p.drawing.curve_count) << what;
  }
};

// Two straight lines from the start: right, then down from where the first ended.
const std::vector<Keys> TwoLines = {keys::F1,    keys::Right, keys::Right, keys::Right, keys::Right,
                                    keys::Right, keys::F1,    keys::F3,    keys::F1,    keys::Down,
                                    keys::Down,  keys::Down,  keys::Down,  keys::F1,    keys::F3};

struct StepCase {
  const char* name;
  std::vector<Keys> before;        // keys that make the drawing the step starts from
  std::vector<Keys> step;          // the keys of one completed change, ending in Free
  bool (*done)(const Drawing& d);  // whether the keys did what the case is named for
};

const Curve& last(const Drawing& d) { return d.curves[d.curve_count - 1]; }

std::vector<Keys> repeated(uint16_t key, int n) { return std::vector<Keys>(n, Keys(key)); }

std::vector<Keys> joined(std::initializer_list<std::vector<Keys>> parts) {
  std::vector<Keys> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const uint16_t WalkBack = key_for_char('<');
const uint16_t WalkOn = key_for_char('>');

std::vector<StepCase> step_cases() {
  return {
      {"a straight line",
       {},
       joined({{keys::F1}, repeated(keys::Right, 10), {keys::F1, keys::F3}}),
       [](const Drawing& d) { return d.curve_count == 1 && last(d).kind == KindStraight; }},
      {"a curve bent by both control points joined to a line", TwoLines,
       joined({{keys::F1},
               repeated(keys::Left, 8),
               {keys::F1},
               repeated(keys::Up, 3),
               {keys::F2},
               repeated(keys::Down, 4),
               {keys::F3}}),
       [](const Drawing& d) {
         const Curve& c = last(d);
         return c.kind == KindBezier && c.control1 != c.start && c.control2 != c.end &&
                d.endpoint_count == 4;
       }},
      {"a closed curve",
       {},
       joined({{keys::F1},
               repeated(keys::Right, 5),
               repeated(keys::Left, 5),
               {keys::F1},
               repeated(keys::Up, 10),
               {keys::F2},
               repeated(keys::Right, 10),
               {keys::F3}}),
       [](const Drawing& d) { return last(d).start == last(d).end && d.endpoint_count == 1; }},
      {"a curve smoothed into the line it joins", TwoLines,
       joined({{keys::F1},
               repeated(keys::Down, 6),
               {keys::F1, "S"},
               repeated(keys::Left, 3),
               {keys::F3}}),
       [](const Drawing& d) { return last(d).kind == KindBezier; }},
      {"an erase",
       TwoLines,
       {keys::F4, "E"},
       [](const Drawing& d) { return d.curves[1].kind == KindDeleted; }},
      {"a change", TwoLines,
       joined({{keys::F4, "C", keys::F2}, repeated(keys::Left, 4), {keys::F3}}),
       [](const Drawing& d) { return d.curve_count == 2 && d.curves[1].kind == KindBezier; }},
      {"a line weight",
       TwoLines,
       {keys::F4, "L", "2.5", keys::Enter},
       [](const Drawing& d) { return d.curves[1].weight == 250; }},
      {"a cut", TwoLines,
       joined({{keys::F5},
               repeated(WalkBack, 2),
               {keys::F1},
               repeated(WalkOn, 2),
               {keys::F3},
               repeated(WalkBack, 2),
               {keys::F3}}),
       [](const Drawing& d) { return d.curve_count == 4 && d.curves[1].kind == KindDeleted; }},
      {"a clear", TwoLines, {"C", "y"}, [](const Drawing& d) { return d.curve_count == 0; }},
      {"a load",
       joined({TwoLines,
               {keys::F10, "S", "two.drw", keys::Enter},
               {"C", "y"},
               {keys::F1, keys::Up, keys::F1, keys::F3}}),
       {keys::F10, "G", "two.drw", keys::Enter},
       [](const Drawing& d) { return d.curve_count == 2; }},
  };
}

struct HistoryStepTest : HistoryTest, ::testing::WithParamInterface<StepCase> {};

// Before and after the change, Ctrl-Z and Ctrl-Y give each other back exactly, as often as
// they are pressed; past either end they are refused and change nothing.
TEST_P(HistoryStepTest, UndoAndRedoGiveTheDrawingBeforeAndAfterExactly) {
  const StepCase& c = GetParam();
  start();
  keys(c.before);
  const Moment before = redrawn();
  keys(c.step);
  ASSERT_EQ(mode(), Free);
  ASSERT_TRUE(c.done(p.drawing)) << "the keys did something else";
  const Moment after = redrawn();
  ASSERT_FALSE(same_drawing(before.state, p.drawing)) << "the step changed nothing";
  for (int round = 0; round < 2; ++round) {
    press_each({CtrlZ});
    expect_shows(before, "undone");
    press_each({CtrlY});
    expect_shows(after, "redone");
  }
  const uint64_t beeps = p.machine.beeps;
  press_each({CtrlY});
  EXPECT_EQ(p.machine.beeps, beeps + 1);
  expect_shows(after, "refused redo");
  // The drawing goes back further, to the empty sheet, and comes forward again to the end.
  while (p.history.at > 0) press_each({CtrlZ});
  EXPECT_EQ(p.drawing.curve_count, 0);
  EXPECT_EQ(p.drawing.endpoint_count, 0);
  while (p.history.at + 1 < p.history.states.size()) press_each({CtrlY});
  expect_shows(after, "redone to the end");
}

INSTANTIATE_TEST_SUITE_P(Steps, HistoryStepTest, ::testing::ValuesIn(step_cases()),
                         [](const auto& param_info) {
                           std::string name;
                           for (const char* ch = param_info.param.name; *ch; ++ch) {
                             if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                           }
                           return name;
                         });

TEST_F(HistoryTest, EachCompletedChangeIsOneStepAndTheViewIsNoneOfThem) {
  start();
  keys(TwoLines);
  EXPECT_EQ(p.history.at, 2u);  // two curves kept, two steps
  // Moving, zooming, scrolling, settings and a redraw change no drawing.
  keys({keys::Left, "+", "-", "9", "1", "A", "E", "W", "W", "D", "V", "V"});
  EXPECT_EQ(p.history.at, 2u);
  // A change given up with Esc is no step either.
  keys({keys::F4, keys::Enter, "C", keys::Left, keys::Left, keys::Esc});
  EXPECT_EQ(p.history.at, 2u);
  // Undo takes the drawing back, not the cursor.
  const Point cursor = p.view.cursor;
  press_each({CtrlZ});
  EXPECT_EQ(p.view.cursor, cursor);
  EXPECT_EQ(p.drawing.curve_count, 1);
}

TEST_F(HistoryTest, ANewChangeAfterAnUndoDropsWhatCouldBeRedone) {
  start();
  keys(TwoLines);
  press_each({CtrlZ});
  keys({keys::F1, keys::Up, keys::Up, keys::F1, keys::F3});
  const Moment now = redrawn();
  const uint64_t beeps = p.machine.beeps;
  press_each({CtrlY});
  EXPECT_EQ(p.machine.beeps, beeps + 1);
  expect_shows(now, "nothing to redo");
}

TEST_F(HistoryTest, RefusalsSayWhyWhenAskedAndComeOutsideFreeAndViewscreen) {
  start();
  // Silent but for the bell at the start value of 'H'; with messages on they say why.
  EXPECT_EQ(beeps_of({CtrlZ, CtrlY}), 2u);
  EXPECT_TRUE(messages.empty());
  p.settings.error_signal = 1;
  press({CtrlZ, keys::Space, CtrlY, keys::Space});
  EXPECT_EQ(messages, (std::vector<std::string>{"NOTHING TO UNDO", "NOTHING TO REDO"}));
  // During an edit they are refused like any key that does not apply there.
  p.settings.error_signal = 0;
  keys({keys::F1, keys::Right, keys::F1, keys::F3, keys::F1, keys::Right});
  EXPECT_EQ(beeps_of({CtrlZ}), 1u);
  EXPECT_EQ(mode(), LineFollow);
  EXPECT_EQ(p.drawing.curve_count, 1);
  // In the viewscreen they act; the plain view shows the drawing as it then is.
  keys({keys::Esc, "V"});
  ASSERT_EQ(mode(), Viewscreen);
  press_each({CtrlZ});
  EXPECT_EQ(p.drawing.curve_count, 0);
  press_each({"V", CtrlY});
  EXPECT_EQ(p.drawing.curve_count, 1);
}

TEST_F(HistoryTest, AThousandStepsAreKept) {
  start();
  keys({keys::F1, keys::Right, keys::F1, keys::F3});
  const size_t steps = HistoryCapacity + 5;
  for (size_t i = 0; i < steps; ++i) {
    p.drawing.curves[0].weight = static_cast<int16_t>(i + 2);
    note_drawing_change(p);
  }
  size_t undone = 0;
  const uint64_t beeps = p.machine.beeps;
  while (p.machine.beeps == beeps && undone <= steps) {
    undo_change(p);
    if (p.machine.beeps == beeps) ++undone;
  }
  EXPECT_EQ(undone, HistoryCapacity);
  EXPECT_EQ(p.drawing.curves[0].weight, static_cast<int16_t>(steps - HistoryCapacity + 1));
}

// Undo gives room back and redo takes it again: the refusals at capacity follow the drawing.
TEST_F(HistoryTest, CapacityRefusalsFollowUndoAndRedo) {
  start();
  fill_deleted(CurveCapacity - 1, 0);
  start_history(p);
  // The last curve that fits; the warning it brings takes the Space.
  keys({keys::F1, keys::Right, keys::Right, keys::F1, keys::F3, keys::Space});
  ASSERT_EQ(p.drawing.curve_count, CurveCapacity);
  const std::vector<std::string> full = {"MEMORY FULL - NO NEW CURVE"};
  messages.clear();
  press({keys::F1, keys::Space});
  EXPECT_EQ(messages, full);
  EXPECT_EQ(mode(), Free);
  press_each({CtrlZ});
  ASSERT_EQ(p.drawing.curve_count, CurveCapacity - 1);
  press_each({keys::F1});
  EXPECT_EQ(mode(), LineFirstEnd) << "the undone curve's room is free again";
  press_each({keys::Esc, CtrlY});
  EXPECT_EQ(p.drawing.curve_count, CurveCapacity);
  messages.clear();
  press({keys::F1, keys::Space});
  EXPECT_EQ(messages, full);
}

}  // namespace
}  // namespace qg::test
