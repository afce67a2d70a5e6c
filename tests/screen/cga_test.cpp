#include "screen/cga.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace qg {
namespace {

TEST(CgaTest, OffScreenPixelsAreNeitherWrittenNorRead) {
  Machine m;
  m.vram.fill(0x5A);
  const auto before = m.vram;
  for (auto [x, y] : {std::pair{320, 0}, {0, 200}, {-1, 5}, {5, -1}}) {
    put_pixel(m, x, y, 3);
    EXPECT_EQ(get_pixel(m, x, y), -1) << x << "," << y;
  }
  EXPECT_EQ(m.vram, before);
}

TEST(CgaTest, PixelAddressesAndBitPlaces) {
  Machine m;
  m.vram.fill(0);
  put_pixel(m, 0, 0, 2);
  EXPECT_EQ(m.vram[0], 0x80);  // bits 7 and 6 are 10
  put_pixel(m, 3, 1, 1);
  EXPECT_EQ(m.vram[0x2000], 0x01);  // odd rows live in the second bank
  put_pixel(m, 319, 199, 3);
  EXPECT_EQ(m.vram[0x3F3F], 0x03);  // the last byte of the picture
  put_pixel(m, 6, 2, 3);
  EXPECT_EQ(m.vram[80 + 1], 0x0C);  // row 2 is the second row of the even bank
  EXPECT_EQ(get_pixel(m, 0, 0), 2);
  EXPECT_EQ(get_pixel(m, 1, 0), 0);
  EXPECT_EQ(get_pixel(m, 3, 1), 1);
  EXPECT_EQ(get_pixel(m, 319, 199), 3);
}

TEST(CgaTest, WritingOnePixelKeepsItsNeighbours) {
  Machine m;
  m.vram.fill(0xFF);
  put_pixel(m, 5, 0, 0);  // x mod 4 = 1: bits 5 and 4
  EXPECT_EQ(m.vram[1], 0xCF);
  put_pixel(m, 5, 0, 2);
  EXPECT_EQ(m.vram[1], 0xEF);
}

}  // namespace
}  // namespace qg
