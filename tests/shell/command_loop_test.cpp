/*
 * Tests of the command loop, each run through ProgramFixture: keys are pressed on a started
 * program, then its settings, edit mode, viewport, drawing counts, beep count and video memory are
 * compared with what the keys should leave. Screens are taken as snapshots with vram() before a
 * key and compared after, so a refused or cancelled command must leave every pixel as it was. Some
 * tests set the edit mode or the drawing directly instead of reaching them through keys.
 */
#include "shell/command_loop.h"

#include <gtest/gtest.h>

#include "edit/edit_support.h"
#include "fixture.h"
#include "model/drawing.h"
#include "screen/redraw.h"

namespace qg::test {
namespace {

struct CommandLoopTest : ProgramFixture {
  // A drawing with one straight curve, enough for 'R' and 'C' to act on.
  void one_curve() {
    // Only curve slot 0 and the two drawing counts are written; nothing else in the drawing is set
    // up.
    Curve& c = p.drawing.curves[0];
    c.kind = KindStraight;
    // With each control point on its end, from (100, 100) to (200, 100), the curve is a straight
    // line.
    c.start = c.control1 = Point{100, 100};
    c.end = c.control2 = Point{200, 100};
    c.weight = 100;
    p.drawing.curve_count = 1;
    p.drawing.current_curve = 1;
  }
};

TEST_F(CommandLoopTest, KeysWithoutACommandAreRefusedAndChangeNothing) {
  start();
  const auto screen = vram();
  // Keys the program has no name for, since nothing uses them.
  const uint16_t num_lock = make_key(0x45, 0), caps_lock = make_key(0x3A, 0),
                 shift_f1 = make_key(0x54, 0), f11 = make_key(0x85, 0);
  const Keys refused[] = {keys::Enter, keys::Backspace,
                          keys::Tab,   keys::Space,
                          "0",         "B",
                          "F",         "G",
                          "J",         "K",
                          "M",         "N",
                          "O",         "Q",
                          "X",         "Y",
                          "Z",         "b",
                          "q",         "z",
                          "!",         "=",
                          keys::CtrlC, keys::F6,
                          keys::F7,    keys::F8,
                          num_lock,    caps_lock,
                          shift_f1,    f11};
  // Streaming both key and text names the failing key in the message, whichever way it was given.
  for (const Keys& k : refused) EXPECT_EQ(beeps_of({k}), 1u) << k.key << k.text;
  EXPECT_EQ(vram(), screen);
  EXPECT_EQ(p.edit.edit_mode, Free);
  // The cursor is still at the start position.
  EXPECT_EQ(p.view.cursor, (Point{479, 299}));
}

// Four presses of 'h' give -1, 1, 0, -1, so the setting runs through three values. At -1 a refused
// key makes no beep.
TEST_F(CommandLoopTest, ErrorSignalCyclesAndSilencesRefusals) {
  start();
  const int16_t expected[] = {-1, 1, 0, -1};
  for (int16_t e : expected) {
    press({"h"});
    EXPECT_EQ(p.settings.error_signal, e);
  }
  EXPECT_EQ(beeps_of({"Q"}), 0u);
}

// The values alternate for both letters, whatever the case of the key.
TEST_F(CommandLoopTest, TogglesAndLowerCase) {
  start();
  press({"a"});
  EXPECT_EQ(p.settings.auto_smooth, 1);
  press({"A"});
  EXPECT_EQ(p.settings.auto_smooth, 0);
  press({"e"});
  EXPECT_EQ(p.settings.tangents_shown, 0);
  press({"E"});
  EXPECT_EQ(p.settings.tangents_shown, 1);
}

TEST_F(CommandLoopTest, ModeGatesRefuseOutsideTheirModes) {
  start();
  one_curve();
  struct Gate {
    const char* key;
    EditMode mode;
  };
  // Keys tried in a mode their table row does not allow.
  const Gate gates[] = {{"C", Viewscreen},    {"C", LineFollow},    {"D", Viewscreen},
                        {"D", CutWalk},       {"L", Viewscreen},    {"P", Viewscreen},
                        {"R", CurveShaping},  {"T", LineFirstEnd},  {"U", Free},
                        {"U", CurveStraight}, {"V", CutFirstCurve}, {"W", Viewscreen}};
  for (const Gate& g : gates) {
    // The mode is set directly instead of through keys, so each gate is tried without the commands
    // that lead to that mode.
    p.edit.edit_mode = g.mode;
    // A copy of the settings, so that a refused key can be shown to change nothing.
    const Settings settings = p.settings;
    EXPECT_EQ(beeps_of({g.key}), 1u) << g.key << " in " << g.mode;
    EXPECT_EQ(p.settings.drawing_shown, settings.drawing_shown);
    EXPECT_EQ(p.screen.position_box_on, 0);
    EXPECT_EQ(p.edit.edit_mode, g.mode);
  }
}

TEST_F(CommandLoopTest, DrawingAndTemplateRefusalsExplainThemselvesOnlyWhenAsked) {
  start();
  EXPECT_EQ(beeps_of({"R"}), 1u);  // no curves
  EXPECT_EQ(beeps_of({"T"}), 1u);  // no template
  p.settings.error_signal = 1;
  const auto screen = vram();
  // With messages on, each refusal's message waits for a key (the Space) and goes away.
  EXPECT_EQ(beeps_of({"R", keys::Space, "T", keys::Space}), 2u);
  EXPECT_EQ(vram(), screen);
  EXPECT_TRUE(queue.keys.empty());
}

TEST_F(CommandLoopTest, RemoveDrawingToggles) {
  start();
  one_curve();
  press({"r"});
  EXPECT_EQ(p.settings.drawing_shown, 0);
  // Clear beeps while the drawing is hidden, and the curve count stays 1.
  EXPECT_EQ(beeps_of({"C"}), 1u);  // nothing to clear while the drawing is hidden
  EXPECT_EQ(p.drawing.curve_count, 1);
  press({"V", "R"});  // in viewscreen: toggled, no redraw
  EXPECT_EQ(p.settings.drawing_shown, 1);
  EXPECT_EQ(p.edit.edit_mode, Viewscreen);
}

TEST_F(CommandLoopTest, ClearAsksFirst) {
  start();
  one_curve();
  const auto screen = vram();
  // Answering 'n' to the question keeps both the curve and the screen. Only 'y' clears, resetting
  // the counts and pixel_next.
  press({"c", "n"});
  EXPECT_EQ(vram(), screen);
  EXPECT_EQ(p.drawing.curve_count, 1);
  press({"C", "y"});
  EXPECT_EQ(p.drawing.curve_count, 0);
  EXPECT_EQ(p.drawing.current_curve, 0);
  EXPECT_EQ(p.drawing.pixel_next, 0);
}

TEST_F(CommandLoopTest, ViewscreenRestoresZoomAndScroll) {
  start();
  press({"+", "4"});
  const Viewport before = p.view;
  press({"v"});
  EXPECT_EQ(p.edit.edit_mode, Viewscreen);
  // Viewscreen always shows zoom 3 with no scroll; leaving it with 'V' brings back the zoom and
  // scroll saved on entry.
  EXPECT_EQ(p.view.zoom, 3);
  EXPECT_EQ(p.view.scroll_x, 0);
  EXPECT_EQ(p.view.view_min_x, before.view_min_x);  // bounds are not recomputed
  press({"V"});
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(p.view.zoom, before.zoom);
  EXPECT_EQ(p.view.scroll_x, before.scroll_x);
  EXPECT_EQ(p.view.scroll_y, before.scroll_y);
}

TEST_F(CommandLoopTest, TemplatePhaseAdvancesOnlyAtZoomSix) {
  start();
  press({"D"});
  EXPECT_EQ(p.settings.template_phase, 0);
  // 'D' alone leaves the phase at 0. After '-', each 'd' moves the phase through 1, 2, 3 and back
  // to 0.
  press({"-"});
  const int16_t expected[] = {1, 2, 3, 0};
  for (int16_t phase : expected) {
    press({"d"});
    EXPECT_EQ(p.settings.template_phase, phase);
  }
}

TEST_F(CommandLoopTest, QuitPromptEndsOnlyOnY) {
  start();
  const auto screen = vram();
  // press returns true only once the program has ended. 'n' or a second Esc cancels the question
  // and keeps the screen.
  EXPECT_FALSE(press({keys::Esc, "n"}));
  EXPECT_EQ(vram(), screen);
  EXPECT_FALSE(press({keys::Esc, keys::Esc}));
  EXPECT_EQ(vram(), screen);
  EXPECT_TRUE(press({keys::Esc, "y"}));
  EXPECT_EQ(p.machine.video_mode, 3);
}

TEST_F(CommandLoopTest, QuitFromViewscreen) {
  start();
  press({"V"});
  EXPECT_TRUE(press({keys::Esc, "Y"}));
  EXPECT_EQ(p.machine.video_mode, 3);
}

// 'E' takes the tangent of a smoothing end off from under the curve in the making and puts it
// back: off, the screen is as it was before S drew the tangent.
TEST_F(CommandLoopTest, TangentKeyHidesAndShowsTheTangentUnderTheCurve) {
  start();
  // The start position is x = 479, so 20 steps of 3 pixels give 479 + 60 = 539.
  constexpr Point E{539, 299};  // 20 cursor steps right of the start position
  DrawingBuilder{p.drawing}.line(E, Point{839, 299});  // the tangent runs along the curve
  // Redrawing puts the line under the curve on screen before the curve begins.
  redraw_screen(p, CursorCare::KeepOnTop);
  press({keys::F1});
  for (int i = 0; i < 20; ++i) press({keys::Right});
  // The second F1 places the curve's end at E, leaving the program in CurveStraight.
  press({keys::F1});
  ASSERT_EQ(p.view.cursor, E);
  ASSERT_EQ(p.edit.edit_mode, CurveStraight);
  const auto before_tangent = vram();
  press({"S"});
  const ActiveEnd& end = p.edit.active_end[1];
  ASSERT_EQ(end.smoothing, 1);
  ASSERT_GT(end.tangent_end, end.tangent_begin);
  ASSERT_NE(vram(), before_tangent);
  press({"e"});
  EXPECT_EQ(p.settings.tangents_shown, 0);
  // An empty diff means that no pixel differs from the screen before 'S'.
  EXPECT_EQ(screen_diff(vram(), before_tangent), "");
  press({"E"});
  EXPECT_EQ(p.settings.tangents_shown, 1);
  // Each pixel recorded for the tangent is drawn again in colour 3.
  for (int i = end.tangent_begin; i < end.tangent_end; ++i) {
    const PixelEntry& t = p.edit.tangent_buffer[i];
    EXPECT_EQ(get_pixel(p.machine, t.x, t.y), 3) << t.x << "," << t.y;
  }
  EXPECT_EQ(looks(p, p.drawing.current_curve + 1).back(), 'N');
}

}  // namespace
}  // namespace qg::test
