#include "platform/cga_colours.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace qg {
namespace {

TEST(CgaColours, SixteenRgbiColours) {
  // Two thirds of full scale for each RGB bit, one third more for intensity; colour 6 is brown.
  EXPECT_EQ(CgaColours[0], (Rgb{0x00, 0x00, 0x00}));
  EXPECT_EQ(CgaColours[1], (Rgb{0x00, 0x00, 0xAA}));
  EXPECT_EQ(CgaColours[3], (Rgb{0x00, 0xAA, 0xAA}));
  EXPECT_EQ(CgaColours[5], (Rgb{0xAA, 0x00, 0xAA}));
  EXPECT_EQ(CgaColours[6], (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(CgaColours[7], (Rgb{0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(CgaColours[8], (Rgb{0x55, 0x55, 0x55}));
  EXPECT_EQ(CgaColours[11], (Rgb{0x55, 0xFF, 0xFF}));
  EXPECT_EQ(CgaColours[14], (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(CgaColours[15], (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(CgaColours, GraphicsPalettes) {
  const struct {
    int mode;
    uint8_t colour_select;
    std::array<int, 4> expected;
  } cases[] = {
      {4, 0x00, {0, 2, 4, 6}},     // palette 0
      {4, 0x10, {0, 10, 12, 14}},  // palette 0 bright
      {4, 0x20, {0, 3, 5, 7}},     // palette 1
      {4, 0x30, {0, 11, 13, 15}},  // palette 1 bright, as the BIOS sets it
      {4, 0x21, {1, 3, 5, 7}},     // background from bits 0..3
      {4, 0x3F, {15, 11, 13, 15}}, {4, 0x0C, {12, 2, 4, 6}},
      {5, 0x00, {0, 3, 4, 7}},  // mode 5 ignores the palette bit
      {5, 0x20, {0, 3, 4, 7}},     {5, 0x19, {9, 11, 12, 15}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(graphics_colour_indices(c.mode, c.colour_select), c.expected)
        << "mode " << c.mode << " select " << static_cast<int>(c.colour_select);
  }
}

TEST(CgaColours, RenderGraphicsScreenInterlaced) {
  auto m = std::make_unique<Machine>();
  m->video_mode = 4;
  m->colour_select_port = 0x21;              // background blue, palette 1 dim
  m->vram[0] = 0b00011011;                   // row 0: pixels 0..3 = 0, 1, 2, 3
  m->vram[OddBankOffset + 79] = 0b00000011;  // row 1: pixel 319 = 3
  m->vram[99 * 80 + OddBankOffset] = 0x80;   // row 199: pixel 0 = 2
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  render_screen(*m, rgb, w, h);
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 200);
  ASSERT_EQ(rgb.size(), 320u * 200 * 3);
  auto at = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * 320 + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  EXPECT_EQ(at(0, 0), CgaColours[1]);
  EXPECT_EQ(at(1, 0), CgaColours[3]);
  EXPECT_EQ(at(2, 0), CgaColours[5]);
  EXPECT_EQ(at(3, 0), CgaColours[7]);
  EXPECT_EQ(at(319, 1), CgaColours[7]);
  EXPECT_EQ(at(319, 0), CgaColours[1]);
  EXPECT_EQ(at(0, 199), CgaColours[5]);
}

TEST(CgaColours, RenderTextScreenFromCells) {
  auto m = std::make_unique<Machine>();
  m->video_mode = 3;
  m->vram[0] = 0xDB;  // full block: every pixel in the foreground
  m->vram[1] = 0x1E;  // yellow on blue
  m->vram[2] = ' ';
  m->vram[3] = 0x9C;  // blink bit set: the background is still colour 1, not 9
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  render_screen(*m, rgb, w, h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 200);
  auto at = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * 640 + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  EXPECT_EQ(at(1, 1), CgaColours[14]);
  EXPECT_EQ(at(6, 6), CgaColours[14]);
  EXPECT_EQ(at(8, 0), CgaColours[1]);
  EXPECT_EQ(at(15, 7), CgaColours[1]);
}

}  // namespace
}  // namespace qg
