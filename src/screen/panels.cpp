/*
 * Draws text, rectangular panels and the message line on the CGA graphics screen. open_panel
 * copies the bytes a normalised rectangle covers into a caller's buffer, even rows then odd,
 * before filling and framing it; close_panel writes them back in the same order. The buffer must
 * hold panel_bytes for that rectangle and stay untouched between the two calls.
 */
#include "screen/panels.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/program_end.h"
#include "program/program.h"
#include "screen/cga.h"

namespace qg {
namespace {

// A rectangle as a panel covers it: whole bytes, on the screen.
struct ScreenSpan {
  int x0, y0, x1, y1;
  int bytes_per_row;
  bool empty;
};

ScreenSpan normalise(const PanelRect& p) {
  ScreenSpan r{};
  // Masking with ~3 rounds x down to a byte's first pixel; MessagePanel's x1 of 320 clamps to 319,
  // giving (319 - 0) / 4 + 1 = 80 bytes per row.
  r.x0 = clamp(p.x0 & ~3, 0, ScreenWidth - 1);
  r.x1 = clamp(p.x1 & ~3, 0, ScreenWidth - 1);
  r.y0 = clamp(p.y0, 0, ScreenHeight - 1);
  r.y1 = clamp(p.y1, 0, ScreenHeight - 1);
  // Corners that meet after rounding count as empty, so a one-byte-wide or one-row rectangle saves
  // nothing.
  r.empty = r.x0 >= r.x1 || r.y0 >= r.y1;
  r.bytes_per_row = (r.x1 - r.x0) / 4 + 1;
  return r;
}

// Visits the rectangle's rows in the order panels keep them: even rows top to bottom, then
// odd rows top to bottom.
template <typename F>
void for_each_row(const ScreenSpan& r, F&& f) {
  for (int parity = 0; parity < 2; ++parity) {
    // For y0 = 5, the even pass begins at 6 and the odd pass at 5.
    const int first = (r.y0 & 1) == parity ? r.y0 : r.y0 + 1;
    for (int y = first; y <= r.y1; y += 2) f(row_offset(y) + r.x0 / 4);
  }
}

}  // namespace

void draw_text(Machine& m, int col, int row, int colour, std::string_view text, int wrap_column,
               int max_length) {
  if (col > wrap_column) {
    col = 0;
    ++row;
  }
  bios_set_cursor(m, row, col);
  int written = 0;
  for (char c : text) {
    if (written >= max_length || c == '\0') break;
    bios_write_char_attr(m, static_cast<uint8_t>(c), static_cast<uint8_t>(colour), 1);
    ++written;
    if (col == wrap_column) {
      col = 0;
      ++row;
    } else {
      ++col;
    }
    bios_set_cursor(m, row, col);
  }
  // Blanks max_length minus the characters written, from the cursor left after the text.
  if (col < max_length) bios_write_char(m, ' ', 0, max_length - written);
}

int panel_bytes(const PanelRect& rect) {
  const ScreenSpan r = normalise(rect);
  return r.empty ? 0 : r.bytes_per_row * (r.y1 - r.y0 + 1);
}

void open_panel(Machine& m, const PanelRect& rect, int fill, int frame, uint8_t* save) {
  const ScreenSpan r = normalise(rect);
  if (r.empty) return;
  const bool filled = fill >= 0 && fill <= 3;
  // Multiplying by 0x55 repeats the two-bit colour in all four pixels of a byte: fill 2 gives
  // 0xAA.
  const uint8_t fill_byte = static_cast<uint8_t>(filled ? fill * 0x55 : 0);
  for_each_row(r, [&](int offset) {
    std::copy_n(m.vram.begin() + offset, r.bytes_per_row, save);
    save += r.bytes_per_row;
    if (filled) std::fill_n(m.vram.begin() + offset, r.bytes_per_row, fill_byte);
  });
  if (frame < 0 || frame > 3) return;
  // x1 is a byte's first pixel, so the right edge runs on to that byte's last pixel: x1 316 gives
  // 319.
  const int xr = std::min(r.x1 + 3, ScreenWidth - 1);
  for (int x = r.x0; x <= xr; ++x) put_pixel(m, x, r.y0, frame);
  for (int y = r.y0; y <= r.y1; ++y) put_pixel(m, xr, y, frame);
  for (int x = xr; x >= r.x0; --x) put_pixel(m, x, r.y1, frame);
  for (int y = r.y1; y >= r.y0; --y) put_pixel(m, r.x0, y, frame);
}

void close_panel(Machine& m, const PanelRect& rect, const uint8_t* save) {
  const ScreenSpan r = normalise(rect);
  if (r.empty) return;
  for_each_row(r, [&](int offset) {
    std::copy_n(save, r.bytes_per_row, m.vram.begin() + offset);
    save += r.bytes_per_row;
  });
}

void wait_key_prompt(Program& p) {
  draw_text(p.machine, 1, 2, 3, "Press any key to continue", MessageWrapColumn, MessageMaxLength);
  kbd_read(p.machine);
  draw_text(p.machine, 1, 2, 1, " ", MessageWrapColumn, MessageMaxLength);
}

void show_message(Program& p, std::string_view text, bool fatal) {
  uint8_t* save = p.screen.message_save_under.data();
  open_panel(p.machine, MessagePanel, 0, 3, save);
  draw_text(p.machine, 1, 1, 3, text, MessageWrapColumn, MessageMaxLength);
  wait_key_prompt(p);
  // end_program throws, so a fatal message never reaches close_panel and the panel stays open.
  if (fatal) end_program(p, text);
  close_panel(p.machine, MessagePanel, save);
}

void refuse_key(Program& p) {
  if (p.settings.error_signal != -1) dos_bell(p.machine);
}

void refuse_with_message(Program& p, std::string_view text) {
  refuse_key(p);
  if (p.settings.error_signal == 1) show_message(p, text);
}

void end_program(Program& p, std::string_view fatal_message) {
  bios_set_mode(p.machine, p.settings.start_video_mode);
  throw ProgramEnd{0, false, std::string(fatal_message)};
}

}  // namespace qg
