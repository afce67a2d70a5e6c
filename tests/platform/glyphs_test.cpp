/*
 * Checks the 8x8 glyph table that glyph_rows returns, one byte per pixel row. Codes 32 to 126 must
 * each have their own ink, with only the space blank. Every other code must show the same visible
 * placeholder, which is code 0's glyph. No glyph may touch the right column, and only descenders
 * may use the bottom row, so neighbouring cells stay apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/machine.h"

namespace qg::test {
namespace {

using Rows = std::array<uint8_t, 8>;

constexpr int FirstPrintable = 32;
constexpr int LastPrintable = 126;
constexpr uint8_t RightmostColumn = 0x01;
// Only these may reach the bottom row: the descenders and the underscore.
constexpr std::string_view UsesBottomRow = ",;_gjpqy";

// Copies the eight row bytes into an array so that whole glyphs can be compared with == and !=.
Rows rows_of(int ch) {
  const uint8_t* p = glyph_rows(static_cast<uint8_t>(ch));
  Rows rows{};
  std::copy(p, p + 8, rows.begin());
  return rows;
}

bool has_ink(const Rows& rows) {
  return std::any_of(rows.begin(), rows.end(), [](uint8_t r) { return r != 0; });
}

TEST(GlyphsTest, SpaceIsBlankAndEveryOtherPrintableHasInk) {
  EXPECT_FALSE(has_ink(rows_of(' ')));
  for (int ch = FirstPrintable + 1; ch <= LastPrintable; ++ch)
    EXPECT_TRUE(has_ink(rows_of(ch))) << "code " << ch;
}

// Compares every pair of printable codes, about 4,400 pairs. Two identical glyphs would make their
// characters impossible to tell apart on screen.
TEST(GlyphsTest, PrintableGlyphsAndPlaceholderAreAllDistinct) {
  const Rows placeholder = rows_of(0);
  for (int a = FirstPrintable; a <= LastPrintable; ++a) {
    EXPECT_NE(rows_of(a), placeholder) << "code " << a;
    for (int b = a + 1; b <= LastPrintable; ++b)
      EXPECT_NE(rows_of(a), rows_of(b)) << "codes " << a << " and " << b;
  }
}

TEST(GlyphsTest, NonPrintableCodesShowTheVisiblePlaceholder) {
  const Rows placeholder = rows_of(0);
  EXPECT_TRUE(has_ink(placeholder));
  for (int ch = 0; ch <= 255; ++ch) {
    if (ch >= FirstPrintable && ch <= LastPrintable) continue;
    EXPECT_EQ(rows_of(ch), placeholder) << "code " << ch;
  }
}

// Neighbouring cells must not run together: the rightmost column stays blank everywhere, and
// the bottom row is left to glyphs that descend.
TEST(GlyphsTest, RightColumnAndBottomRowStayFree) {
  // Runs over all 256 codes, so the placeholder is held to the same margins.
  for (int ch = 0; ch <= 255; ++ch) {
    const Rows rows = rows_of(ch);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(rows[r] & RightmostColumn, 0) << "code " << ch;
    // The view's length leaves out the closing zero, so code 0 does not count as a descender.
    // Codes above 127 become negative chars and match nothing.
    const bool may_descend = UsesBottomRow.find(static_cast<char>(ch)) != std::string_view::npos;
    if (!may_descend) {
      EXPECT_EQ(rows[7], 0) << "code " << ch;
    }
  }
}

}  // namespace
}  // namespace qg::test
