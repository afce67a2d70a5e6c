/*
 * Checks the emulated BIOS and DOS output routines on a Machine. These cover mode changes, the
 * colour select register, characters drawn in graphics mode, and teletype wrapping and scrolling
 * in text mode.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

namespace qg {
namespace {

TEST(MachineTest, ModeChangesClearTheScreenAndResetTheColourSelect) {
  Machine m;
  m.vram.fill(0xAB);
  bios_set_mode(m, 4);
  for (uint8_t b : m.vram) ASSERT_EQ(b, 0);
  EXPECT_EQ(bios_get_mode(m), 4);
  bios_set_background(m, 0);
  bios_set_palette(m, 1);
  // Palette 1 sets bit 0x20. The value is kept both in the BIOS data and on the port.
  EXPECT_EQ(bios_data_colour_select(m), 0x20);
  EXPECT_EQ(m.colour_select_port, 0x20);
  bios_set_palette(m, 0);
  EXPECT_EQ(m.colour_select_port, 0x00);
  bios_set_mode(m, 3);
  EXPECT_EQ(m.vram[0], ' ');
  EXPECT_EQ(m.vram[1], 0x07);
}

TEST(MachineTest, GraphicsCharactersPaintTheWholeCell) {
  Machine m;
  bios_set_mode(m, 4);
  m.vram.fill(0xFF);
  bios_set_cursor(m, 2, 3);
  bios_write_char_attr(m, ' ', 1, 2);  // two blanks: cells (3,2) and (4,2) go to colour 0
  for (int r = 0; r < 8; ++r) {
    const int y = 16 + r;
    // Character row 2 covers pixel rows 16 to 23. Odd rows lie in the bank at 0x2000, and each row
    // is 80 bytes. At four pixels per byte, columns 3 and 4 fill bytes 6 to 9, so bytes 5 and 10
    // must keep 0xFF.
    const int at = (y & 1 ? 0x2000 : 0) + (y / 2) * 80;
    EXPECT_EQ(m.vram[at + 5], 0xFF);
    for (int b = 6; b < 10; ++b) EXPECT_EQ(m.vram[at + b], 0) << r;
    EXPECT_EQ(m.vram[at + 10], 0xFF);
  }
  EXPECT_EQ(m.cursor_col, 3);  // writing does not move the cursor
}

TEST(MachineTest, TeletypeWrapsAndScrollsTheTextScreen) {
  Machine m;
  bios_set_mode(m, 2);
  dos_write_stdout(m, std::string(80, 'a'));  // exactly one line: wraps, no newline needed
  EXPECT_EQ(m.cursor_row, 1);
  EXPECT_EQ(m.cursor_col, 0);
  dos_write_stdout(m, "b\n");
  EXPECT_EQ(m.vram[(1 * 80) * 2], 'b');
  EXPECT_EQ(m.cursor_row, 2);
  // From row 2, 22 lines reach row 24. The 23rd line scrolls the screen, so row 0's a's are lost
  // and 'b' moves up to row 0.
  for (int i = 0; i < 23; ++i) dos_write_stdout(m, "x\n");
  EXPECT_EQ(m.cursor_row, 24);
  EXPECT_EQ(m.vram[0], 'b');  // one line scrolled away
  EXPECT_EQ(m.vram[(24 * 80) * 2], ' ');
}

}  // namespace
}  // namespace qg
