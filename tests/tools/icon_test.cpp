// The desktop icon against two paths that do not share its code: the title picture as
// make_title draws it from its description (its own pixels and PNG writer), and the icon's SVG
// as an outside renderer draws it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/script/test_files.h"
#include "scratch_directory.h"

namespace qg::test {
namespace {

// Where make_icon cuts the square out of the screen, and its side.
constexpr int CropX = 23;
constexpr int CropY = 56;
constexpr int Side = 48;

int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

PngPicture icon(const ScratchDirectory& dir, const std::string& set, int size) {
  const std::string n = std::to_string(size);
  PngPicture p;
  EXPECT_TRUE(read_png(dir.file(set + "/" + n + "x" + n + "/apps/quillograph.png"), p)) << size;
  return p;
}

int channel(const PngPicture& p, int x, int y, int c) {
  return p.rgb[(static_cast<size_t>(y) * p.width + x) * 3 + c];
}

struct IconTest : ::testing::Test {
  void SetUp() override {
    const std::string source = QG_SOURCE_DIR;
    ASSERT_EQ(run(std::string(QG_MAKE_TITLE) + " " + source + "/data/title.txt " +
                  dir.file("title.ovr") + " " + dir.file("title.png")),
              0);
    for (const char* set : {"a", "b"}) {
      ASSERT_EQ(run(std::string(QG_MAKE_ICON) + " " + source + "/data/qgst.ovr " + dir.file(set) +
                    " 16 48"),
                0);
    }
  }
  ScratchDirectory dir;
};

TEST_F(IconTest, IsTheQOfTheTitleAtFullSizeAndItsAverageWhenSmaller) {
  PngPicture title;
  ASSERT_TRUE(read_png(dir.file("title.png"), title));
  const PngPicture full = icon(dir, "a", Side);
  ASSERT_EQ(full.width, Side);
  ASSERT_EQ(full.height, Side);
  int white = 0;
  for (int y = 0; y < Side; ++y) {
    for (int x = 0; x < Side; ++x) {
      ASSERT_EQ(full.pixel(x, y), title.pixel(CropX + x, CropY + y)) << x << "," << y;
      white += full.pixel(x, y) == 0xFFFFFF;
    }
  }
  EXPECT_GT(white, 200) << "the Q's strokes";
  // A third of the size: every pixel the rounded mean of a 3 x 3 block.
  const PngPicture small = icon(dir, "a", 16);
  ASSERT_EQ(small.width, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int k = 0; k < 9; ++k) sum += channel(full, 3 * x + k % 3, 3 * y + k / 3, c);
        EXPECT_EQ(channel(small, x, y, c), (sum + 4) / 9) << x << "," << y;
      }
    }
  }
}

TEST_F(IconTest, TheSameTitleGivesTheSameBytes) {
  for (const char* file : {"16x16/apps/quillograph.png", "48x48/apps/quillograph.png",
                           "scalable/apps/quillograph.svg"}) {
    const std::string a = read_file(dir.file(std::string("a/") + file));
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_EQ(a, read_file(dir.file(std::string("b/") + file))) << file;
  }
}

// The SVG drawn by an outside renderer gives the PNGs: exactly at one pixel per square, and
// within a few levels where squares are shared between pixels.
TEST_F(IconTest, TheSvgDrawsTheSamePicture) {
  if (run("command -v rsvg-convert") != 0) GTEST_SKIP() << "rsvg-convert is not installed";
  const std::string svg = dir.file("a/scalable/apps/quillograph.svg");
  for (int size : {Side, 16}) {
    const std::string out = dir.file("svg" + std::to_string(size) + ".png");
    ASSERT_EQ(run("rsvg-convert -w " + std::to_string(size) + " -h " + std::to_string(size) +
                  " -b black " + svg + " -o " + out),
              0);
    PngPicture drawn;
    ASSERT_TRUE(read_png(out, drawn));
    const PngPicture ours = icon(dir, "a", size);
    ASSERT_EQ(drawn.rgb.size(), ours.rgb.size());
    const int tolerance = size == Side ? 0 : 8;
    for (size_t i = 0; i < ours.rgb.size(); ++i) {
      ASSERT_NEAR(drawn.rgb[i], ours.rgb[i], tolerance) << size << " byte " << i;
    }
  }
}

}  // namespace
}  // namespace qg::test
