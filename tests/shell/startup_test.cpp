/*
 * Tests program start-up. After start(), the machine, view, edit and settings state hold fixed
 * starting values. A DOS major version of 1 ends the run with ProgramEnd while the screen is still
 * in text mode 3, with the refusal printed on it.
 */
#include "fixture.h"
#include "model/drawing.h"

namespace qg::test {
namespace {

using StartupTest = ProgramFixture;

TEST_F(StartupTest, StartValues) {
  start();
  EXPECT_EQ(p.machine.video_mode, 4);
  // The machine has switched to graphics mode 4, while start_video_mode keeps the text mode 3 that
  // was set when start-up began.
  EXPECT_EQ(p.settings.start_video_mode, 3);
  EXPECT_EQ(p.view.zoom, 3);
  EXPECT_EQ(p.view.cursor, (Point{479, 299}));
  EXPECT_EQ(p.view.cursor_step, 3);
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(p.edit.new_curve, 1);
  EXPECT_EQ(p.settings.line_weight, 100);
  EXPECT_EQ(p.settings.tangents_shown, 1);
  EXPECT_EQ(p.settings.drawing_shown, 1);
  EXPECT_EQ(p.edit.active_end[1].tangent_begin, 400);
  EXPECT_EQ(p.screen.colour_select, 0x20);
}

TEST_F(StartupTest, OldDosIsRefusedBeforeGraphics) {
  p.machine.dos_major = 1;
  EXPECT_THROW(start(), ProgramEnd);
  EXPECT_EQ(p.machine.video_mode, 3);
  const std::string_view text = "NEED DOS 2.0 OR ABOVE";
  // Text memory alternates character and attribute bytes, so character i of the message sits at
  // offset 2 * i, starting from row 0, column 0.
  for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(p.machine.vram[i * 2], text[i]);
}

}  // namespace
}  // namespace qg::test
