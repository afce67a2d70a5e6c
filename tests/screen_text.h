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
    if (!cell_shows(m, col + static_cast<int>(i), row, colour, static_cast<uint8_t>(text[i])))
      return false;
  }
  return true;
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

// The message the program waits on, with "Press any key to continue" below it, trailing
// blanks dropped; empty while no message waits.
inline std::string waiting_message(const Machine& m) {
  if (!shows_text(m, 1, 2, 3, "Press any key to continue")) return "";
  std::string text = read_text(m, 1, 1, 38, 3);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct TextCell {
  char ch = '?';   // '?' too when the cell matches no printable glyph
  int colour = 0;  // the colour of the glyph's pixels; 0 for a blank cell
};

// The character of one cell, whatever its colour; mixed colours match nothing.
inline TextCell read_cell(const Machine& m, int col, int row) {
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

// The characters of cells [col, col + count) of a text row, in any colour.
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
