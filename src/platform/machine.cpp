/*
 * Implements the emulated BIOS and DOS calls over the Machine's video memory, cursor and
 * colour-select bytes. Text modes keep a character byte and an attribute byte per cell, 80 cells a
 * row. Graphics modes 4 and 5 keep two bits per pixel in interlaced banks, where a character cell
 * is painted from glyph_rows as 8 scan lines of two bytes. Cell writes and teletype output both
 * reach video memory through put_text_cell and paint_graphics_cell, and teletype scrolls the
 * screen up one text row when the cursor passes the last row. Keys, ticks and the bell come from
 * the front end when one is attached.
 */
#include "platform/machine.h"

#include <algorithm>

#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"

namespace qg {
namespace {

constexpr uint8_t DefaultTextAttribute = 0x07;
constexpr uint8_t ModeSetColourSelect = 0x30;

bool is_graphics(int mode) { return mode == 4 || mode == 5; }

int columns_of(int mode) { return is_graphics(mode) ? GraphicsTextColumns : TextColumns; }

// Each glyph row of 8 pixels becomes two bytes of four 2-bit pixels, the leftmost in bits 7-6, and
// unlit pixels become colour 0. With glyph row 0x7E in colour 3 the bytes are 0x3F and 0xFC.
void paint_graphics_cell(Machine& m, int row, int col, uint8_t ch, uint8_t colour) {
  // Cells off the 40 x 25 grid are dropped silently, so callers may run past the grid's edge.
  if (row < 0 || row >= GraphicsTextRows || col < 0 || col >= GraphicsTextColumns) return;
  const uint8_t* rows = glyph_rows(ch);
  const uint8_t c = colour & 3;
  for (int r = 0; r < 8; ++r) {
    const int y = row * 8 + r;
    // row_offset picks the even or odd bank. Each cell column takes 2 bytes, so column 39 covers
    // bytes 78 and 79 of the 80-byte line.
    const int base = row_offset(y) + col * 2;
    for (int half = 0; half < 2; ++half) {
      uint8_t byte = 0;
      for (int p = 0; p < 4; ++p) {
        const bool on = rows[r] & (0x80 >> (half * 4 + p));
        if (on) byte = static_cast<uint8_t>(byte | (c << (2 * (3 - p))));
      }
      m.vram[base + half] = byte;
    }
  }
}

// An attribute of -1 leaves the cell's existing attribute byte, which is how fn 0Ah and teletype
// keep the colours.
void put_text_cell(Machine& m, int row, int col, uint8_t ch, int attribute) {
  if (row < 0 || row >= TextRows || col < 0 || col >= TextColumns) return;
  // Row 1, column 2 gives (80 + 2) * 2 = byte 164.
  const int at = (row * TextColumns + col) * 2;
  m.vram[at] = ch;
  if (attribute >= 0) m.vram[at + 1] = static_cast<uint8_t>(attribute);
}

// Writes `count` cells from the cursor on without moving it; runs on past the row's end
// onto the next rows, and stops at the end of the screen.
void write_cells(Machine& m, uint8_t ch, uint8_t colour, int count, bool keep_attribute) {
  const int cols = columns_of(m.video_mode);
  int row = m.cursor_row;
  int col = m.cursor_col;
  // Both kinds of mode have 25 rows, so writing stops at the screen's end and never scrolls.
  for (int i = 0; i < count && row < TextRows; ++i) {
    if (is_graphics(m.video_mode)) {
      paint_graphics_cell(m, row, col, ch, colour);
    } else {
      put_text_cell(m, row, col, ch, keep_attribute ? -1 : colour);
    }
    if (++col >= cols) {
      col = 0;
      ++row;
    }
  }
}

void scroll_up_one_line(Machine& m) {
  if (is_graphics(m.video_mode)) {
    for (int y = 0; y < 200; ++y) {
      const int dst = row_offset(y);
      const int ys = y + 8;
      if (ys < 200) {
        const int src = row_offset(ys);
        std::copy_n(m.vram.begin() + src, BytesPerGraphicsRow, m.vram.begin() + dst);
      } else {
        std::fill_n(m.vram.begin() + dst, BytesPerGraphicsRow, uint8_t{0});
      }
    }
    return;
  }
  const int row_bytes = TextColumns * 2;
  // Rows 1..24 move onto rows 0..23 in one forward copy, which stays correct because the
  // destination lies before the source.
  std::copy(m.vram.begin() + row_bytes, m.vram.begin() + row_bytes * TextRows, m.vram.begin());
  for (int col = 0; col < TextColumns; ++col) {
    put_text_cell(m, TextRows - 1, col, ' ', DefaultTextAttribute);
  }
}

}  // namespace

// The whole 16 KiB is reset, cleared to colour 0 in graphics or filled with blanks in attribute
// 0x07 in text. Both colour-select copies return to 0x30.
void bios_set_mode(Machine& m, int mode) {
  m.video_mode = mode;
  m.cursor_row = 0;
  m.cursor_col = 0;
  if (is_graphics(mode)) {
    m.vram.fill(0);
  } else {
    for (int i = 0; i < VramSize; i += 2) {
      m.vram[i] = ' ';
      m.vram[i + 1] = DefaultTextAttribute;
    }
  }
  m.colour_select_port = ModeSetColourSelect;
  m.bios_colour_select = ModeSetColourSelect;
}

int bios_get_mode(const Machine& m) { return m.video_mode; }

void bios_set_cursor(Machine& m, int row, int col) {
  m.cursor_row = row;
  m.cursor_col = col;
}

void bios_get_cursor(const Machine& m, int& row, int& col) {
  row = m.cursor_row;
  col = m.cursor_col;
}

void bios_write_char_attr(Machine& m, uint8_t ch, uint8_t colour, int count) {
  write_cells(m, ch, colour, count, false);
}

void bios_write_char(Machine& m, uint8_t ch, uint8_t colour, int count) {
  write_cells(m, ch, colour, count, true);
}

void bios_set_background(Machine& m, uint8_t colour) {
  // Bits 5-7 are kept from the BIOS copy, not the port, and bits 0-4 take the colour. For example,
  // 0x30 with colour 1 gives 0x21.
  const uint8_t value = static_cast<uint8_t>((m.bios_colour_select & 0xE0) | (colour & 0x1F));
  port_write_colour_select(m, value);
  bios_data_set_colour_select(m, value);
}

void bios_set_palette(Machine& m, uint8_t palette) {
  // Only bit 5 changes: 0x30 with palette 0 gives 0x10.
  const uint8_t value =
      static_cast<uint8_t>((m.bios_colour_select & ~0x20) | ((palette & 1) ? 0x20 : 0));
  port_write_colour_select(m, value);
  bios_data_set_colour_select(m, value);
}

void bios_teletype(Machine& m, uint8_t ch) {
  const int cols = columns_of(m.video_mode);
  switch (ch) {
    case '\r': m.cursor_col = 0; return;
    case '\n':
      // LF moves down only; at the bottom the screen scrolls and the cursor stays on row 24.
      if (++m.cursor_row >= TextRows) {
        scroll_up_one_line(m);
        m.cursor_row = TextRows - 1;
      }
      return;
    case 8:
      if (m.cursor_col > 0) --m.cursor_col;
      return;
    case 7:
      // Unlike dos_bell, this does not add to beeps.
      if (m.front) m.front->bell(m);
      return;
    default: break;
  }
  if (is_graphics(m.video_mode)) {
    // Teletype paints graphics characters in colour 3.
    paint_graphics_cell(m, m.cursor_row, m.cursor_col, ch, 3);
  } else {
    put_text_cell(m, m.cursor_row, m.cursor_col, ch, -1);
  }
  if (++m.cursor_col >= cols) {
    m.cursor_col = 0;
    if (++m.cursor_row >= TextRows) {
      scroll_up_one_line(m);
      m.cursor_row = TextRows - 1;
    }
  }
}

void port_write_colour_select(Machine& m, uint16_t value) {
  m.colour_select_port = static_cast<uint8_t>(value & 0xFF);
}

uint8_t bios_data_colour_select(const Machine& m) { return m.bios_colour_select; }

void bios_data_set_colour_select(Machine& m, uint8_t value) { m.bios_colour_select = value; }

uint16_t kbd_read(Machine& m) {
  // Without a front end no key can ever come, so the run ends by throwing ProgramEnd.
  if (!m.front) throw ProgramEnd{0, true};
  return m.front->read_key(m);
}

bool kbd_ready(Machine& m) { return m.front && m.front->key_ready(m); }

uint32_t clock_ticks(Machine& m) { return m.front ? m.front->ticks(m) : 0; }

void dos_version(const Machine& m, int& major, int& minor) {
  major = m.dos_major;
  minor = m.dos_minor;
}

void dos_bell(Machine& m) {
  ++m.beeps;
  if (m.front) m.front->bell(m);
}

// The scan code is dropped, so function and cursor keys read as 0.
uint8_t dos_direct_input(Machine& m) { return key_char(kbd_read(m)); }

void dos_write_stdout(Machine& m, std::string_view text) {
  for (char c : text) {
    // LF goes out as CR LF, so each new line starts at column 0.
    if (c == '\n') bios_teletype(m, '\r');
    bios_teletype(m, static_cast<uint8_t>(c));
  }
}

DosDate dos_get_date(const Machine& m) { return m.date; }

}  // namespace qg
