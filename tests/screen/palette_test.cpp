/*
 * Tests the F9 palette menu, which sets the video mode and a colour-select byte from one key. The
 * byte must then match in the program's state, the machine's port and the BIOS data area. The menu
 * is also checked for Esc changing nothing, for being refused with a beep while a curve is being
 * made, and for an unknown key bringing a message and then the prompt again.
 */
#include "screen/palette.h"

#include <cstdint>

#include "fixture.h"
#include "platform/keyboard.h"
#include "screen_text.h"

namespace qg::test {
namespace {

using PaletteMenu = ProgramFixture;

struct PaletteCase {
  char key;
  uint8_t before;  // ColourSelect before F9; background 5 in bits 0..3
  int mode;
  uint8_t after;
};

TEST_F(PaletteMenu, KeysSetModePaletteAndIntensity) {
  // 0x20 is the palette bit and 0x10 the intensity bit, set only by the shifted keys. 1 and 2 pick
  // mode 4 with the palette bit on or off. 3 picks mode 5 and keeps the palette bit it found.
  const PaletteCase cases[] = {
      {'1', 0x05, 4, 0x25}, {'!', 0x05, 4, 0x35}, {'2', 0x35, 4, 0x05}, {'@', 0x25, 4, 0x15},
      {'3', 0x35, 5, 0x25}, {'3', 0x05, 5, 0x05}, {'#', 0x25, 5, 0x35}, {'#', 0x05, 5, 0x15},
  };
  start();
  for (const PaletteCase& c : cases) {
    p.screen.colour_select = c.before;
    press({keys::F9, key_for_char(c.key)});
    EXPECT_EQ(p.machine.video_mode, c.mode) << c.key;
    EXPECT_EQ(p.screen.colour_select, c.after) << c.key;
    EXPECT_EQ(p.machine.colour_select_port, c.after) << c.key;
    EXPECT_EQ(bios_data_colour_select(p.machine), c.after) << c.key;
  }
  EXPECT_EQ(p.machine.beeps, 0u);
}

TEST_F(PaletteMenu, EscChangesNothing) {
  start();
  press({"P"});
  const auto before = vram();
  const uint8_t select = p.screen.colour_select;
  press({keys::F9, keys::Esc});
  EXPECT_EQ(vram(), before);
  EXPECT_EQ(p.screen.colour_select, select);
  EXPECT_EQ(p.machine.colour_select_port, select);
  EXPECT_EQ(p.machine.video_mode, 4);
}

TEST_F(PaletteMenu, RefusedWhileACurveIsMade) {
  start();
  p.edit.edit_mode = CurveStraight;
  const auto before = vram();
  // Called directly while a curve is in progress, the menu beeps once and draws nothing.
  palette_menu(p);
  EXPECT_EQ(p.machine.beeps, 1u);
  EXPECT_EQ(vram(), before);
}

TEST_F(PaletteMenu, OtherKeysAreIllegalAndThePromptComesBack) {
  start();
  queue.keys = {key_for_char('x')};
  // The queue runs dry while the message waits for its key, so its text can be read.
  EXPECT_THROW(palette_menu(p), ProgramEnd);  // waiting for the key after the message
  EXPECT_EQ(screen_text(p.machine, 1, 1, 15), "ILLEGAL PALETTE");
  EXPECT_EQ(read_cell(p.machine, 1, 1).colour, 3);
  EXPECT_EQ(screen_text(p.machine, 2, 1, 25), "Press any key to continue");

  queue.keys = {key_for_char('x'), key_for_char('k')};
  // The second key dismisses the message, and the run ends at the repeated prompt with the mode
  // still 4.
  EXPECT_THROW(palette_menu(p), ProgramEnd);  // asking again
  EXPECT_EQ(screen_text(p.machine, 1, 1, 38), "Select Palette - Shifted for INTENSE  ");
  EXPECT_EQ(read_cell(p.machine, 1, 1).colour, 1);
  EXPECT_EQ(screen_text(p.machine, 2, 1, 25), "(1,2, or 3)              ");
  EXPECT_EQ(p.machine.video_mode, 4);
}

}  // namespace
}  // namespace qg::test
