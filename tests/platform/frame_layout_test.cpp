#include "platform/frame_layout.h"

#include <gtest/gtest.h>

#include <memory>

namespace qg {
namespace {

TEST(WindowPicture, LargestCentredFourByThree) {
  const struct {
    int w, h;
    PictureRect expected;
  } cases[] = {
      {800, 600, {0, 0, 800, 600}},
      {1600, 1200, {0, 0, 1600, 1200}},    // 5 x 6 blocks per screen pixel
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: borders left and right
      {800, 1000, {0, 200, 800, 600}},     // tall: borders above and below
      {801, 600, {0, 0, 800, 600}},        // odd leftover column stays on the right
      {1, 1, {0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(picture_rect(c.w, c.h), c.expected) << c.w << " x " << c.h;
  }
}

// The smallest whole enlargement at least as large as the picture: 800 / 320 = 2.5 takes 3.
TEST(WindowPicture, PrescaleIsTheSmallestWholeFactorThatCovers) {
  const struct {
    int picture, frame, factor;
  } cases[] = {
      {800, 320, 3},  {600, 200, 3}, {640, 320, 2}, {641, 320, 3}, {1440, 320, 5},
      {1080, 200, 6}, {320, 320, 1}, {100, 320, 1}, {0, 320, 1},   {800, 640, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(prescale_factor(c.picture, c.frame), c.factor) << c.picture << " / " << c.frame;
  }
}

TEST(WindowPicture, BorderFromColourSelectInGraphicsOnly) {
  auto m = std::make_unique<Machine>();
  m->colour_select_port = 0x3E;
  m->video_mode = 4;
  EXPECT_EQ(border_colour(*m), 14);
  m->video_mode = 5;
  EXPECT_EQ(border_colour(*m), 14);
  m->video_mode = 3;
  EXPECT_EQ(border_colour(*m), 0);
}

TEST(WindowPicture, ChangeSeenInMemoryModeAndColours) {
  auto m = std::make_unique<Machine>();
  auto shown = std::make_unique<ShownScreen>();
  EXPECT_TRUE(screen_changed(*m, *shown));  // nothing presented yet
  remember_screen(*m, *shown);
  EXPECT_FALSE(screen_changed(*m, *shown));
  m->vram[VramSize - 1] = 1;
  EXPECT_TRUE(screen_changed(*m, *shown));
  remember_screen(*m, *shown);
  m->video_mode = 4;
  EXPECT_TRUE(screen_changed(*m, *shown));
  remember_screen(*m, *shown);
  m->colour_select_port = 0x20;
  EXPECT_TRUE(screen_changed(*m, *shown));
}

}  // namespace
}  // namespace qg
