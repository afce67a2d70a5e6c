#include "screen/panels.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"
#include "screen/cga.h"

namespace qg::test {
namespace {

// A screen where every byte differs from its neighbours, so misplaced copies show.
void fill_pattern(Machine& m) {
  for (int i = 0; i < VramSize; ++i) m.vram[i] = static_cast<uint8_t>(i * 37 + 11);
}

struct PanelCase {
  int x0, y0, x1, y1;
  int bytes;
};

TEST(PanelsTest, BytesKeptForEachPanelOfTheProgram) {
  const PanelCase cases[] = {
      {0, 0, 320, 31, 2560},      // message line
      {0, 0, 200, 17, 918},       // quit prompt
      {0, 0, 168, 17, 774},       // clear prompt
      {0, 0, 116, 31, 960},       // selection prompt
      {0, 168, 116, 199, 960},    // selection prompt at the bottom
      {0, 0, 320, 199, 16000},    // help screen
      {239, 177, 320, 199, 483},  // position box: x0 rounds down to 236, 21 bytes a row
      {0, 177, 228, 199, 1334},   // status box
      {0, 151, 167, 199, 2058},   // memory box
      {10, 10, 10, 50, 0},        // empty: x0 not below x1
      {10, 50, 40, 50, 0},        // empty: y0 not below y1
  };
  for (const PanelCase& c : cases) {
    EXPECT_EQ(panel_bytes(PanelRect{c.x0, c.y0, c.x1, c.y1}), c.bytes) << c.x0 << "," << c.y0;
  }
}

TEST(PanelsTest, OpenThenCloseGivesBackEveryByte) {
  Machine m;
  fill_pattern(m);
  const auto before = m.vram;
  std::vector<uint8_t> save(16192);
  for (const PanelCase& c : {PanelCase{239, 177, 320, 199, 0}, PanelCase{3, 1, 50, 8, 0},
                             PanelCase{-20, -5, 400, 300, 0}}) {
    open_panel(m, PanelRect{c.x0, c.y0, c.x1, c.y1}, 2, 3, save.data());
    EXPECT_NE(m.vram, before);
    close_panel(m, PanelRect{c.x0, c.y0, c.x1, c.y1}, save.data());
    EXPECT_EQ(m.vram, before);
  }
}

TEST(PanelsTest, EvenRowsAreKeptBeforeOddRows) {
  Machine m;
  fill_pattern(m);
  std::vector<uint8_t> save(64, 0xEE);
  open_panel(m, PanelRect{8, 1, 12, 3}, -1, -1, save.data());  // rows 1..3, bytes 2..3 of each row
  const uint8_t expected[] = {
      m.vram[row_offset(2) + 2], m.vram[row_offset(2) + 3],  // even rows first
      m.vram[row_offset(1) + 2], m.vram[row_offset(1) + 3],
      m.vram[row_offset(3) + 2], m.vram[row_offset(3) + 3],
  };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(save[i], expected[i]) << i;
  EXPECT_EQ(save[6], 0xEE);
}

TEST(PanelsTest, NoFillAndNoFrameOnlySaves) {
  Machine m;
  fill_pattern(m);
  const auto before = m.vram;
  std::vector<uint8_t> save(16192);
  open_panel(m, PanelRect{0, 0, 320, 199}, -1, -1, save.data());
  EXPECT_EQ(m.vram, before);
  open_panel(m, PanelRect{0, 0, 320, 199}, 4, 7, save.data());  // out-of-range fill and frame: none
  EXPECT_EQ(m.vram, before);
}

TEST(PanelsTest, FillAndFrameCoverTheSavedArea) {
  Machine m;
  m.vram.fill(0xFF);
  std::vector<uint8_t> save(1000);
  open_panel(m, PanelRect{0, 0, 200, 17}, 0, 3, save.data());
  // The frame runs to x1 + 3, the right-most pixel of the last byte.
  for (int x = 0; x <= 203; ++x) {
    EXPECT_EQ(get_pixel(m, x, 0), 3);
    EXPECT_EQ(get_pixel(m, x, 17), 3);
  }
  for (int y = 0; y <= 17; ++y) {
    EXPECT_EQ(get_pixel(m, 0, y), 3);
    EXPECT_EQ(get_pixel(m, 203, y), 3);
  }
  EXPECT_EQ(get_pixel(m, 100, 9), 0);  // filled inside
  EXPECT_EQ(get_pixel(m, 204, 9), 3);  // outside untouched (was all 3)
  EXPECT_EQ(m.vram[row_offset(18)], 0xFF);
}

// Colour of the text cell's glyph pixels: the cell is blank when all 64 pixels are 0.
bool cell_blank(const Machine& m, int col, int row) {
  for (int y = row * 8; y < row * 8 + 8; ++y) {
    for (int x = col * 8; x < col * 8 + 8; ++x) {
      if (get_pixel(m, x, y) != 0) return false;
    }
  }
  return true;
}

TEST(PanelsTest, DrawTextBlanksTheRestOfItsField) {
  Machine m;
  bios_set_mode(m, 4);
  m.vram.fill(0xFF);
  draw_text(m, 1, 1, 3, "ABCDEFGHIJ", 39, 38);
  for (int col = 11; col <= 38; ++col) EXPECT_TRUE(cell_blank(m, col, 1)) << col;
  EXPECT_FALSE(cell_blank(m, 39, 1));
  EXPECT_FALSE(cell_blank(m, 0, 1));
  EXPECT_EQ(m.cursor_col, 11);
  EXPECT_EQ(m.cursor_row, 1);

  m.vram.fill(0xFF);
  draw_text(m, 1, 1, 3, std::string(37, 'X'), 39, 38);
  EXPECT_FALSE(cell_blank(m, 38, 1));  // column 38 reached: no blanks follow
}

TEST(PanelsTest, DrawTextWrapsAfterTheWrapColumn) {
  Machine m;
  bios_set_mode(m, 4);
  draw_text(m, 36, 0, 1, "ABCDEF", 39, 6);
  for (int col = 36; col <= 39; ++col) EXPECT_FALSE(cell_blank(m, col, 0)) << col;
  EXPECT_FALSE(cell_blank(m, 0, 1));
  EXPECT_FALSE(cell_blank(m, 1, 1));
  EXPECT_TRUE(cell_blank(m, 2, 1));
  EXPECT_EQ(m.cursor_row, 1);
  EXPECT_EQ(m.cursor_col, 2);
  // A start beyond the wrap column moves to the next row first.
  draw_text(m, 12, 5, 1, "A", 10, 1);
  EXPECT_FALSE(cell_blank(m, 0, 6));
}

TEST(PanelsTest, ClampTable) {
  EXPECT_EQ(clamp(400, 0, 319), 319);
  EXPECT_EQ(clamp(-5, 0, 319), 0);
  EXPECT_EQ(clamp(7, 0, 319), 7);
  EXPECT_EQ(clamp(319, 0, 319), 319);
}

using MessagesTest = ProgramFixture;

TEST_F(MessagesTest, RefusalBeepsUnlessSilenced) {
  start();
  for (auto [signal, beeps] : {std::pair{-1, 0u}, {0, 1u}, {1, 1u}}) {
    p.settings.error_signal = static_cast<int16_t>(signal);
    const uint64_t before = p.machine.beeps;
    refuse_key(p);
    EXPECT_EQ(p.machine.beeps - before, beeps) << signal;
  }
}

TEST_F(MessagesTest, MessageWaitsForAKeyAndRestoresTheScreen) {
  start();
  const auto before = vram();
  queue.keys = {keys::Space, keys::F1};
  show_message(p, "NO DRAWING");
  EXPECT_EQ(vram(), before);
  EXPECT_EQ(queue.keys.size(), 1u);  // exactly one key was taken
}

TEST_F(MessagesTest, FatalMessageSetsTheStartModeBack) {
  start();
  queue.keys = {keys::Space};
  EXPECT_THROW(show_message(p, "QGST.OVR CORRUPT", true), ProgramEnd);
  EXPECT_EQ(p.machine.video_mode, 3);
}

}  // namespace
}  // namespace qg::test
