// Text read back from the mode-4 screen: each 8 x 8 cell is matched against the glyph
// table, drawn in one colour on colour 0 as the video BIOS writes it.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine.h"
#include "screen/cga.h"

namespace qg::test {

inline bool cell_shows(const Machine& m, int col, int row, int colour, uint8_t ch) {
  const uint8_t* rows = glyph_rows(ch);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool set = (rows[y] >> (7 - x)) & 1;
      if (get_pixel(m, col * 8 + x, row * 8 + y) != (set ? colour : 0)) return false;
    }
  }
  return true;
}

// Whether the cells from (col, row) show `text` in `colour`.
inline bool shows_text(const Machine& m, int col, int row, int colour, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!cell_shows(m, col + static_cast<int>(i), row, colour, static_cast<uint8_t>(text[i]))) return false;
  }
  return true;
}

// read_text can only tell characters apart once the glyph table draws letters; until then
// tests that decode text skip.
inline bool glyphs_distinct() {
  const uint8_t* a = glyph_rows('A');
  const uint8_t* b = glyph_rows('B');
  for (int y = 0; y < 8; ++y) {
    if (a[y] != b[y]) return true;
  }
  return false;
}

// `len` cells from (col, row); a cell that shows no printable character in `colour` reads
// as '\x7f'.
inline std::string read_text(const Machine& m, int col, int row, int len, int colour) {
  std::string s;
  for (int i = 0; i < len; ++i) {
    char found = '\x7f';
    for (int ch = 32; ch < 127; ++ch) {
      if (cell_shows(m, col + i, row, colour, static_cast<uint8_t>(ch))) {
        found = static_cast<char>(ch);
        break;
      }
    }
    s += found;
  }
  return s;
}

}  // namespace qg::test
