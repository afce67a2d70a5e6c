// Reads text back from the mode-4 screen: each 8 x 8 cell of the 40 x 25 BIOS grid is matched
// against the machine's glyphs, so tests see what a user would read, with its colour.
#pragma once

#include <string>

#include "platform/machine.h"
#include "screen/cga.h"

namespace qg::test {

struct TextCell {
  char ch = '?';   // '?' too when the cell matches no printable glyph
  int colour = 0;  // the colour of the glyph's pixels; 0 for a blank cell
};

// False while the machine draws every character with one placeholder glyph: text cannot be
// read back then.
inline bool glyphs_readable() {
  const uint8_t* a = glyph_rows('A');
  const uint8_t* b = glyph_rows('B');
  for (int r = 0; r < 8; ++r) {
    if (a[r] != b[r]) return true;
  }
  return false;
}

inline TextCell read_cell(const Machine& m, int col, int row) {
  // Bit pattern and colour of the cell, row by row; mixed colours match nothing.
  uint8_t bits[8];
  int colour = 0;
  bool mixed = false;
  for (int r = 0; r < 8; ++r) {
    bits[r] = 0;
    for (int x = 0; x < 8; ++x) {
      const int c = get_pixel(m, col * 8 + x, row * 8 + r);
      if (c == 0) continue;
      bits[r] = static_cast<uint8_t>(bits[r] | (0x80 >> x));
      if (colour != 0 && c != colour) mixed = true;
      colour = c;
    }
  }
  TextCell cell;
  if (mixed) return cell;
  for (int ch = 32; ch < 127; ++ch) {
    const uint8_t* g = glyph_rows(static_cast<uint8_t>(ch));
    bool same = true;
    for (int r = 0; r < 8 && same; ++r) same = g[r] == bits[r];
    if (same) {
      cell.ch = static_cast<char>(ch);
      cell.colour = ch == ' ' ? 0 : colour;
      return cell;
    }
  }
  return cell;
}

// The characters of cells [col, col + count) of a text row.
inline std::string screen_text(const Machine& m, int row, int col = 0, int count = 40) {
  std::string s;
  for (int c = col; c < col + count; ++c) s += read_cell(m, c, row).ch;
  return s;
}

// A text row without its trailing blanks.
inline std::string screen_line(const Machine& m, int row) {
  std::string s = screen_text(m, row);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace qg::test
