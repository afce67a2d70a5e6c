/*
 * Checks the status box on text row 23: its start-up text, how each field follows the keys that
 * change settings, the weight and mode word, and that switching it off gives the screen back
 * exactly. The box starts off and 'w' toggles it, so most tests press it first. The last test
 * checks the memory box, which only viewscreen accepts and which lists pixels, curves and
 * endpoints against their limits.
 */
#include "screen/status_boxes.h"

#include "edit/edit_fixture.h"

namespace qg::test {
namespace {

struct StatusBoxTest : EditFixture {
  // Reads 27 characters from column 1 of row 23, the whole status text.
  std::string status_text() const { return read_text(p.machine, 1, 23, 27, 1); }
};

TEST_F(StatusBoxTest, StartUpText) {
  start();
  press_each({key_for_char('w')});
  ASSERT_TRUE(shows_text(p.machine, 1, 23, 1, " 1P A- E- H  L  1.00   FREE"));
  EXPECT_EQ(status_text(), " 1P A- E- H  L  1.00   FREE");
}

TEST_F(StatusBoxTest, FieldsFollowTheSettings) {
  start();
  press_each({key_for_char('w')});
  struct Step {
    uint16_t key;
    const char* text;
  };
  const uint16_t H = key_for_char('h');
  const Step steps[] = {
      {H, " 1P A- E- H- L  1.00   FREE"},                  // ErrorSignal -1
      {H, " 1P A- E- H+ L  1.00   FREE"},                  // 1
      {H, " 1P A- E- H  L  1.00   FREE"},                  // 0
      {key_for_char('a'), " 1P A+ E- H  L  1.00   FREE"},  // AutoSmooth on
      {key_for_char('e'), " 1P A+ E+ H  L  1.00   FREE"},  // tangents erased
      {key_for_char('i'), " 1I A+ E+ H  L  1.00   FREE"},  // unit increments
      {keys::Ins, "10I A+ E+ H  L  1.00   FREE"},
  };
  for (const Step& s : steps) {
    press_each({s.key});
    EXPECT_EQ(status_text(), s.text);
  }
}

TEST_F(StatusBoxTest, LineWeightAndModeWords) {
  start();
  press_each({key_for_char('w')});
  // The weight is shown divided by 100 with two decimals: 50 gives 0.50, -100 gives -1.00.
  p.settings.line_weight = 50;
  press_each({keys::F1});
  EXPECT_EQ(status_text(), " 1P A- E- H  L  0.50   LINE");
  press_each({keys::Right});  // LineFollow; the rubber band does not refresh the box
  press_each({key_for_char('a'), key_for_char('a')});
  EXPECT_EQ(status_text(), " 1P A- E- H  L  0.50   LINE");
  press_each({keys::F1});
  EXPECT_EQ(status_text(), " 1P A- E- H  L  0.50  CURVE");
  // With new_curve 0 a rewrite shows CHANGE instead of CURVE.
  p.edit.new_curve = 0;
  update_status_box(p, BoxUpdate::Rewrite, CursorCare::KeepOnTop);
  EXPECT_EQ(status_text(), " 1P A- E- H  L  0.50 CHANGE");
  p.edit.new_curve = 1;
  press_each({keys::Up});  // the first shaping move refreshes the box itself
  EXPECT_EQ(status_text(), " 1P A- E- H  L  0.50  CURVE");
  p.settings.line_weight = -100;
  p.edit.edit_mode = CutWalk;
  update_status_box(p, BoxUpdate::Rewrite, CursorCare::KeepOnTop);
  EXPECT_EQ(status_text(), " 1P A- E- H  L -1.00    CUT");
}

TEST_F(StatusBoxTest, SwitchedOffTheScreenComesBack) {
  start();
  // Right first puts a rubber band on the screen, which the box must also restore.
  press_each({keys::Right});
  const auto before = vram();
  const uint16_t W = key_for_char('w');
  press_each({W});
  EXPECT_GT(screen_changes(before), 0);
  press_each({W});
  EXPECT_EQ(screen_changes(before), 0);
  EXPECT_EQ(p.screen.status_box_on, 0);
}

TEST_F(StatusBoxTest, MemoryBoxInViewscreen) {
  start();
  straight_line_right(10);
  const uint16_t U = key_for_char('u');
  press_each({U});  // refused outside viewscreen
  EXPECT_EQ(p.screen.memory_box_on, 0);
  // With the box off, the viewscreen redraw puts back nothing from the box's buffer.
  p.screen.box_save_under.fill(0xFF);
  press_each({key_for_char('v')});
  EXPECT_EQ(get_pixel(p.machine, 4, 160), 0);
  const auto before = vram();
  press_each({U});
  EXPECT_EQ(p.screen.memory_box_on, 1);
  ASSERT_TRUE(shows_text(p.machine, 1, 20, 1, "MEMORY USED:"));
  // A straight line counts its draw_line count less two: 10 - 2.
  EXPECT_EQ(read_text(p.machine, 1, 21, 19, 1), "pixels: 8/10667    ");
  EXPECT_EQ(read_text(p.machine, 1, 22, 19, 1), "curves: 1/250      ");
  EXPECT_EQ(read_text(p.machine, 1, 23, 19, 1), "endpts: 2/300      ");
  press_each({U});
  // A second 'u' takes the box off and restores every pixel beneath it.
  EXPECT_EQ(screen_changes(before), 0);
}

}  // namespace
}  // namespace qg::test
