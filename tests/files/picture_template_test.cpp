// Pictures turned into templates: where the picture lands on the screen, its shape kept under
// the screen's tall pixels, and how grey becomes ink.
#include "files/picture_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>

#include "files/picture_support.h"
#include "platform/machine.h"

namespace qg::test {
namespace {

constexpr int Width = 320;
constexpr int Height = 200;

// The colour of pixel (x, y) in a template: interlaced rows, four pixels a byte, leftmost in
// the top two bits.
int colour_at(const TemplateImage& image, int x, int y) {
  return (image[row_offset(y) + x / 4] >> (2 * (3 - x % 4))) & 3;
}

int ink_count(const TemplateImage& image) {
  int count = 0;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) count += colour_at(image, x, y) == 1;
  }
  return count;
}

// Whether every pixel of the template is colour 0 or 1.
bool only_ink_and_paper(const TemplateImage& image) {
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      if (colour_at(image, x, y) > 1) return false;
    }
  }
  return true;
}

struct FitCase {
  int width, height;
  FittedArea expected;
};

// w = 320 and h = 320 * (H / W) / 1.2 when that fits 200 rows; else h = 200 and
// w = 200 * 1.2 * (W / H); centred, halves rounded down.
TEST(FitPicture, KeepsProportionsUnderTallPixelsAndCentres) {
  const FitCase cases[] = {
      {400, 300, {0, 0, 320, 200}},    // 4:3 fills the screen exactly
      {300, 300, {40, 0, 240, 200}},   // a square is 240 pixels by 200 rows
      {600, 150, {0, 66, 320, 67}},    // 66.7 rows, rounded
      {320, 200, {0, 16, 320, 167}},   // 16:10 in square pixels is not the screen's shape
      {100, 1000, {148, 0, 24, 200}},  // tall and narrow
      {1, 1, {40, 0, 240, 200}},       // one pixel, scaled up
      {10000, 1, {0, 99, 320, 1}},     // never less than one row
  };
  for (const FitCase& c : cases) {
    const FittedArea a = fit_picture(c.width, c.height);
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(a.x, c.expected.x) << label;
    EXPECT_EQ(a.y, c.expected.y) << label;
    EXPECT_EQ(a.width, c.expected.width) << label;
    EXPECT_EQ(a.height, c.expected.height) << label;
  }
}

// A 300x300 picture with a disc of radius 100 in the middle fills 240 x 200 from column 40:
// 1.25 picture pixels a column and 1.5 a row, so the disc is 160 pixels wide and 133 rows
// tall (80 / 66.7 is the 1.2 of the screen's pixels), centred on (160, 100).
TEST(PictureToTemplate, ADiscStaysRoundOnTheScreen) {
  const TemplateImage t = picture_to_template(disc_picture(300, 300, 150, 150, 100), {});
  EXPECT_TRUE(only_ink_and_paper(t));
  EXPECT_EQ(colour_at(t, 160, 100), 1);
  int left = Width, right = -1;
  for (int x = 0; x < Width; ++x) {
    if (colour_at(t, x, 100) != 1) continue;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  int top = Height, bottom = -1;
  for (int y = 0; y < Height; ++y) {
    if (colour_at(t, 160, y) != 1) continue;
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  EXPECT_NEAR(right - left + 1, 160, 2);
  EXPECT_NEAR(bottom - top + 1, 133, 2);
  EXPECT_NEAR((left + right) / 2.0, 159.5, 1.5);
  EXPECT_NEAR((top + bottom) / 2.0, 99.5, 1.5);
  const double area = std::numbers::pi * 80 * (200.0 / 3);
  EXPECT_NEAR(ink_count(t), area, area * 0.02);
  // Outside the disc, and outside the fitted area, nothing.
  for (const auto& [x, y] : {std::pair{0, 0}, {39, 100}, {280, 100}, {319, 199}, {60, 10}}) {
    EXPECT_EQ(colour_at(t, x, y), 0) << x << "," << y;
  }
}

// A wide picture lies in a band across the middle: nothing above or below it.
TEST(PictureToTemplate, OutsideTheFittedAreaIsPaper) {
  const TemplateImage t = picture_to_template(flat_picture(600, 150, 0, 0, 0, 255), {});
  EXPECT_EQ(ink_count(t), 320 * 67);
  EXPECT_EQ(colour_at(t, 10, 65), 0);
  EXPECT_EQ(colour_at(t, 10, 66), 1);
  EXPECT_EQ(colour_at(t, 10, 132), 1);
  EXPECT_EQ(colour_at(t, 10, 133), 0);
}

struct GreyCase {
  const char* what;
  uint8_t r, g, b, a;
  ConvertOptions options;
  int expected_ink;  // of the 64000 pixels of a 4:3 picture
};

// Grey is 0.299 R + 0.587 G + 0.114 B, laid over white by alpha.
TEST(PictureToTemplate, GreyAgainstAThreshold) {
  const GreyCase cases[] = {
      {"red is grey 76", 255, 0, 0, 255, {false, 128}, 64000},
      {"green is grey 150", 0, 255, 0, 255, {false, 128}, 0},
      {"green under 151", 0, 255, 0, 255, {false, 151}, 64000},
      {"blue is grey 29", 0, 0, 255, 255, {false, 30}, 64000},
      {"transparent black is white paper", 0, 0, 0, 0, {false, 255}, 0},
      {"black at half alpha is grey 127", 0, 0, 0, 128, {false, 128}, 64000},
      {"black at half alpha", 0, 0, 0, 128, {false, 126}, 0},
      {"threshold 0 inks nothing", 0, 0, 0, 255, {false, 0}, 0},
      {"inverted: white is ink", 255, 255, 255, 255, {true, 128}, 64000},
      {"inverted: black is paper", 0, 0, 0, 255, {true, 128}, 0},
      {"inverted: above the threshold is ink", 0, 255, 0, 255, {true, 149}, 64000},
  };
  for (const GreyCase& c : cases) {
    const TemplateImage t = picture_to_template(flat_picture(4, 3, c.r, c.g, c.b, c.a), c.options);
    EXPECT_EQ(ink_count(t), c.expected_ink) << c.what;
  }
}

// Error diffusion keeps the average: a grey of g inks about (255 - g) / 255 of the pixels.
TEST(PictureToTemplate, DitheringKeepsTheShareOfInk) {
  const struct {
    uint8_t grey;
    bool invert;
    double share;
  } cases[] = {{0, false, 1.0},           {255, false, 0.0},        {64, false, 191.0 / 255},
               {128, false, 127.0 / 255}, {200, false, 55.0 / 255}, {64, true, 64.0 / 255}};
  for (const auto& c : cases) {
    const TemplateImage t =
        picture_to_template(flat_picture(40, 30, c.grey, c.grey, c.grey, 255), {c.invert, -1});
    EXPECT_TRUE(only_ink_and_paper(t));
    EXPECT_NEAR(ink_count(t) / 64000.0, c.share, 0.01) << int{c.grey} << " " << c.invert;
  }
}

// Only the four kinds of picture, told apart by their first bytes.
TEST(Pictures, RecognisedByContent) {
  const std::vector<uint8_t> png = png_bytes(disc_picture(8, 6, 4, 3, 2));
  Picture decoded;
  ASSERT_TRUE(decode_picture(png.data(), png.size(), decoded));
  EXPECT_EQ(decoded.width, 8);
  EXPECT_EQ(decoded.height, 6);
  EXPECT_EQ(decoded.rgba, disc_picture(8, 6, 4, 3, 2).rgba);

  const struct {
    std::string bytes;
    bool picture;
  } cases[] = {
      {std::string("\x89PNG\r\n\x1a\n", 8) + "rest", true},
      {"\xff\xd8\xff\xe0", true},
      {"GIF89a....", true},
      {"GIF87a....", true},
      {std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x28\0\0\0", 18), true},
      {std::string("BM\x12\x34\0\0\0\0\0\0\0\0\0\0\x28\0\0\0", 18), false},  // wrong size
      {std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x29\0\0\0", 18), false},      // no such header
      {"\x89PNG", false},
      {"GIF90a....", false},
      {"P6 1 1 255\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(looks_like_picture(data, c.bytes.size()), c.picture) << c.bytes;
  }
}

// Damaged and truncated pictures are refused and the result left as it was.
TEST(Pictures, DamagedOnesAreRefused) {
  const std::vector<uint8_t> png = png_bytes(disc_picture(64, 48, 32, 24, 20));
  std::vector<uint8_t> damaged = png;
  for (size_t i = 40; i < damaged.size(); i += 3) damaged[i] ^= 0x5a;
  const std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
  const std::vector<uint8_t> header_only(png.begin(), png.begin() + 8);
  // The chunk after the header claims 2 GiB that the file does not hold.
  std::vector<uint8_t> claims_more = png;
  claims_more[33] = 0x7F;
  claims_more[34] = claims_more[35] = claims_more[36] = 0xFF;
  for (const std::vector<uint8_t>* bytes :
       {&std::as_const(damaged), &truncated, &header_only, &std::as_const(claims_more)}) {
    Picture out;
    out.width = 7;
    EXPECT_FALSE(decode_picture(bytes->data(), bytes->size(), out));
    EXPECT_EQ(out.width, 7);
    EXPECT_TRUE(out.rgba.empty());
  }
}

// The four kinds of picture, each 4 x 3 with its left half black and right half white (the
// seeds of the picture fuzzer): decoded, and converted with the left half of the screen inked.
TEST(Pictures, EachKindDecodes) {
  for (const char* name : {"small.png", "small.jpg", "small.bmp", "small.gif"}) {
    std::ifstream in(std::string(QG_SOURCE_DIR) + "/fuzz/picture_corpus/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    Picture p;
    ASSERT_TRUE(decode_picture(bytes.data(), bytes.size(), p)) << name;
    ASSERT_EQ(p.width, 4) << name;
    ASSERT_EQ(p.height, 3) << name;
    for (int y = 0; y < 3; ++y) {
      EXPECT_LT(p.rgba[(y * 4 + 0) * 4], 64) << name;
      EXPECT_GT(p.rgba[(y * 4 + 3) * 4], 192) << name;
    }
    const TemplateImage t = picture_to_template(p, {false, 128});
    EXPECT_EQ(colour_at(t, 40, 100), 1) << name;
    EXPECT_EQ(colour_at(t, 280, 100), 0) << name;
  }
}

}  // namespace
}  // namespace qg::test
