// The front ends' frames against the picture the dumps take: the same colour at every pixel, in
// every mode and colour choice, after the colours change between frames, and in both packings.
#include "platform/frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/cga_colours.h"

namespace qg::test {
namespace {

struct Screen {
  int mode;
  uint8_t colour_select;
};

// Compares a frame written with a padded pitch against render_screen, pixel by pixel.
void expect_frame_matches(const Machine& m, FrameTable& table) {
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  render_screen(m, rgb, width, height);
  ASSERT_EQ(frame_width(m), width);
  ASSERT_EQ(height, FrameHeight);
  const int pitch = (width + 3) * 4;  // rows wider than the frame, as textures may have
  std::vector<uint32_t> pixels(static_cast<size_t>(pitch / 4) * height, 0xDEADBEEF);
  write_frame(m, table, pixels.data(), pitch);
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = (static_cast<size_t>(y) * width + x) * 3;
      const uint32_t pixel = pixels[static_cast<size_t>(y) * (pitch / 4) + x];
      if (table.packing == PixelPacking::Xrgb) {
        const uint32_t want = uint32_t{rgb[at]} << 16 | uint32_t{rgb[at + 1]} << 8 | rgb[at + 2];
        if (pixel != want) ++wrong;
      } else {
        // A canvas reads the bytes in memory order.
        uint8_t bytes[4];
        std::memcpy(bytes, &pixel, sizeof bytes);
        if (bytes[0] != rgb[at] || bytes[1] != rgb[at + 1] || bytes[2] != rgb[at + 2] ||
            bytes[3] != 255) {
          ++wrong;
        }
      }
    }
    EXPECT_EQ(pixels[static_cast<size_t>(y) * (pitch / 4) + width], 0xDEADBEEFu) << "row " << y;
  }
  EXPECT_EQ(wrong, 0) << "mode " << m.video_mode << " colour select " << int{m.colour_select_port};
}

TEST(FrameTest, EveryModeAndColourChoiceShowsWhatTheDumpShows) {
  const auto m = std::make_unique<Machine>();
  std::mt19937 random(7);
  for (uint8_t& b : m->vram) b = static_cast<uint8_t>(random());
  const Screen screens[] = {
      {4, 0x30}, {4, 0x00}, {4, 0x20}, {4, 0x1F}, {4, 0x3A}, {5, 0x30},
      {5, 0x0C}, {4, 0x30}, {2, 0x30}, {3, 0x30}, {4, 0x25}, {5, 0x15},
  };
  for (const PixelPacking packing : {PixelPacking::Xrgb, PixelPacking::Rgba}) {
    FrameTable table;  // one table for all: it must follow every change of mode and colours
    table.packing = packing;
    for (const Screen& s : screens) {
      m->video_mode = s.mode;
      m->colour_select_port = s.colour_select;
      expect_frame_matches(*m, table);
    }
  }
}

}  // namespace
}  // namespace qg::test
