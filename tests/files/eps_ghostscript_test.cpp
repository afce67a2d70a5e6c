// Renders exported EPS files with Ghostscript and looks for ink where the curves must be.
// Skipped when gs is not installed.
#include <cstdlib>
#include <string>
#include <vector>

#include "files_support.h"
#include "platform/script/test_files.h"

namespace qg::test {
namespace {

// A rendered page, where dark pixels are ink.
struct Image : PngPicture {
  bool dark(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return rgb[at] + rgb[at + 1] + rgb[at + 2] < 3 * 128;
  }
  // Ink within `r` pixels of (x, y).
  bool ink_near(double x, double y, int r = 2) const {
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        if (dark(static_cast<int>(x) + dx, static_cast<int>(y) + dy)) return true;
      }
    }
    return false;
  }
};

// Where a sheet point lands on the cropped page, in pixels at 72 dpi from the top left,
// following the file's own transform with the default sizes (G = 1).
struct PagePlacement {
  bool landscape;
  double scale;          // s of the scale operator
  double llx, lly, ury;  // bounding box
  double x_pixel(int x, int y) const {
    return landscape ? 594.0 - scale * y_user(y) - llx : 18.0 + scale * x - llx;
  }
  double y_pixel(int x, int y) const {
    const double page_y = landscape ? 18.0 + scale * x : 342.0 + scale * y_user(y);
    return ury - page_y;
  }
  static double y_user(int y) { return 1.2 * (599 - y); }
};

constexpr PagePlacement Portrait{false, 0.60005, 17, 340, 775};
constexpr PagePlacement Landscape{true, 0.78755, 25, 17, 775};

struct EpsGhostscriptTest : FilesFixture {
  void SetUp() override {
    if (std::system("command -v gs >/dev/null 2>&1") != 0) GTEST_SKIP() << "gs not installed";
  }
  // Two heavy curves: a straight line along y = 100 and a Bezier through (450, 500).
  void draw() {
    add_curve(p.drawing, KindStraight, {100, 100}, {800, 100}, 800);
    add_curve(p.drawing, KindBezier, {100, 500}, {800, 500}, 800, {300, 300}, {600, 700});
  }
  void render(char orientation, Image& image) {
    start();
    draw();
    press({keys::F10, "e", key_for_char(orientation), keys::Enter, keys::Enter, "out.eps",
           keys::Enter, "test", keys::Enter, "ink", keys::Enter, keys::Enter});
    ASSERT_TRUE(std::filesystem::exists("out.eps"));
    const int rc = std::system(
        "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r72 -o out.png out.eps "
        ">gs.log 2>&1");
    ASSERT_EQ(rc, 0) << read_text("gs.log");
    EXPECT_EQ(read_text("gs.log").find("Error"), std::string::npos) << read_text("gs.log");
    ASSERT_TRUE(read_png("out.png", image));
  }
  void expect_ink(const Image& image, const PagePlacement& at) {
    EXPECT_EQ(image.width, static_cast<int>(595 - at.llx));
    EXPECT_EQ(image.height, static_cast<int>(at.ury - at.lly));
    const int with_ink[][2] = {{450, 100}, {200, 100}, {450, 500}, {100, 500}, {800, 500}};
    for (const auto& q : with_ink) {
      EXPECT_TRUE(image.ink_near(at.x_pixel(q[0], q[1]), at.y_pixel(q[0], q[1])))
          << q[0] << "," << q[1];
    }
    const int without_ink[][2] = {{450, 300}, {50, 50}, {900, 580}};
    for (const auto& q : without_ink) {
      EXPECT_FALSE(image.ink_near(at.x_pixel(q[0], q[1]), at.y_pixel(q[0], q[1])))
          << q[0] << "," << q[1];
    }
  }
};

TEST_F(EpsGhostscriptTest, PortraitRendersWhereTheCurvesAre) {
  Image image;
  render('n', image);
  if (HasFatalFailure()) return;
  expect_ink(image, Portrait);
}

TEST_F(EpsGhostscriptTest, LandscapeRendersWhereTheCurvesAre) {
  Image image;
  render('y', image);
  if (HasFatalFailure()) return;
  expect_ink(image, Landscape);
}

}  // namespace
}  // namespace qg::test
