#include "screen/redraw.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/viewport.h"
#include "program/program.h"
#include "screen/cga.h"
#include "screen/cursor.h"
#include "screen/markers.h"
#include "screen/panels.h"
#include "screen/render.h"
#include "screen/status_boxes.h"

namespace qg {
namespace {

constexpr int PixelsPerByte = 4;
constexpr int FrameColour = 3;
constexpr int TemplateWidth = ScreenWidth;  // template pixels, one per 3 x 3 units
constexpr int TemplateHeight = ScreenHeight;
constexpr int Zoom1Block = 3;  // screen pixels per template pixel at zoom 1
// At zoom 6 the sheet fills 160 x 100 pixels from here, one pixel per 2 x 2 template block.
constexpr int Zoom6Left = 80;
constexpr int Zoom6Top = 48;
constexpr int Zoom6Width = 160;
constexpr int Zoom6Height = 100;

using ScreenRow = std::array<uint8_t, BytesPerGraphicsRow>;

// Offsets are multiples of 80 (x) and 50 (y) here, so whole bytes move row by row.
void show_template_zoom3(Program& p) {
  const int shift = p.view.scroll_x / PixelsPerByte;
  const int first_byte = std::max(0, shift),
            last_byte = std::min(BytesPerGraphicsRow, BytesPerGraphicsRow + shift);
  if (first_byte >= last_byte) return;
  for (int y = 0; y < ScreenHeight; ++y) {
    const int ty = y - p.view.scroll_y;
    if (ty < 0 || ty >= TemplateHeight) continue;
    std::memcpy(&p.machine.vram[row_offset(y) + first_byte],
                &p.template_image[row_offset(ty) + first_byte - shift],
                static_cast<size_t>(last_byte - first_byte));
  }
}

// Byte tables for moving the template in whole bytes. Pixels are 2 bits, leftmost in the top
// bits.
constexpr int pixel_of(int byte, int i) { return (byte >> (6 - 2 * i)) & 3; }

// At zoom 1 each template pixel is three screen pixels wide: a template byte's four pixels
// become twelve, three screen bytes.
constexpr auto Zoom1Bytes = [] {
  std::array<std::array<uint8_t, Zoom1Block>, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    for (int x = 0; x < Zoom1Block * PixelsPerByte; ++x) {
      const int shift = 6 - 2 * (x % PixelsPerByte);
      table[byte][x / PixelsPerByte] |=
          static_cast<uint8_t>(pixel_of(byte, x / Zoom1Block) << shift);
    }
  }
  return table;
}();

// At zoom 6 every other template pixel shows: a template byte gives two screen pixels, those
// at columns `phase` and `phase` + 2, as the two pixels of a half byte.
constexpr auto Zoom6Halves = [] {
  std::array<std::array<uint8_t, 256>, 2> table{};
  for (int phase = 0; phase < 2; ++phase) {
    for (int byte = 0; byte < 256; ++byte) {
      table[phase][byte] =
          static_cast<uint8_t>(pixel_of(byte, phase) << 2 | pixel_of(byte, phase + 2));
    }
  }
  return table;
}();

// Template row j as the screen row shows it at zoom 1 (colour 0 where the screen shows no
// sheet). The sheet's 960 pixels are laid out with a screen's width of blank on either side,
// so that any scroll reads whole bytes, shifted by the scroll's remainder of four pixels.
void expand_row_zoom1(const Program& p, int j, ScreenRow& row) {
  constexpr int Margin = BytesPerGraphicsRow;
  std::array<uint8_t, Margin + SheetWidth / PixelsPerByte + Margin + 1> wide{};
  const uint8_t* bytes = &p.template_image[row_offset(j)];
  for (int b = 0; b < TemplateWidth / PixelsPerByte; ++b) {
    std::memcpy(wide.data() + Margin + Zoom1Block * b, Zoom1Bytes[bytes[b]].data(), Zoom1Block);
  }
  // Screen pixel x shows sheet pixel x - scroll_x, at wide pixel x - scroll_x + 4 * Margin.
  const int first = PixelsPerByte * Margin - p.view.scroll_x;
  const int byte = first / PixelsPerByte, left = 2 * (first % PixelsPerByte);
  for (int b = 0; b < BytesPerGraphicsRow; ++b) {
    const uint8_t* at = wide.data() + byte + b;
    row[static_cast<size_t>(b)] =
        left == 0 ? at[0] : static_cast<uint8_t>(at[0] << left | at[1] >> (8 - left));
  }
}

void show_template_zoom1(Program& p) {
  ScreenRow row;
  for (int j = 0; j < TemplateHeight; ++j) {
    const int top = p.view.scroll_y + Zoom1Block * j;
    const int y0 = std::max(0, top), y1 = std::min(ScreenHeight, top + Zoom1Block);
    if (y0 >= y1) continue;
    expand_row_zoom1(p, j, row);
    for (int y = y0; y < y1; ++y) {
      std::memcpy(&p.machine.vram[row_offset(y)], row.data(), row.size());
    }
  }
}

// Every other pixel of template row ty, from column `column_phase` on, packed into the
// 40 bytes of a zoom-6 screen row: two template bytes make one screen byte.
void pack_row_zoom6(const Program& p, int ty, int column_phase, uint8_t* out) {
  const uint8_t* bytes = &p.template_image[row_offset(ty)];
  const std::array<uint8_t, 256>& halves = Zoom6Halves[column_phase];
  for (int k = 0; k < Zoom6Width / PixelsPerByte; ++k) {
    out[k] = static_cast<uint8_t>(halves[bytes[2 * k]] << 4 | halves[bytes[2 * k + 1]]);
  }
}

void show_template_zoom6(Program& p) {
  const int phase = p.settings.template_phase & 3;
  std::array<uint8_t, Zoom6Width / PixelsPerByte> row;
  for (int j = 0; j < Zoom6Height; ++j) {
    pack_row_zoom6(p, 2 * j + phase / 2, phase % 2, row.data());
    std::memcpy(&p.machine.vram[row_offset(Zoom6Top + j) + Zoom6Left / PixelsPerByte], row.data(),
                row.size());
  }
}

void show_template(Program& p) {
  switch (p.view.zoom) {
    case 1: show_template_zoom1(p); break;
    case 3: show_template_zoom3(p); break;
    default: show_template_zoom6(p); break;
  }
}

// The sheet's border: top left to right, right top to bottom, bottom right to left, left
// bottom to top; what lies off the screen is not drawn.
void draw_sheet_frame(Program& p) {
  const int left = pixel_x(p.view, 0), right = pixel_x(p.view, SheetWidth - 1);
  const int top = pixel_y(p.view, 0), bottom = pixel_y(p.view, SheetHeight - 1);
  draw_line(p, left, top, right, top, FrameColour);
  draw_line(p, right, top, right, bottom, FrameColour);
  draw_line(p, right, bottom, left, bottom, FrameColour);
  draw_line(p, left, bottom, left, top, FrameColour);
}

// Lays every curve down again from PixelStore entry 0, in slot order, after the markers.
void draw_drawing(Program& p) {
  Drawing& d = p.drawing;
  draw_endpoint_markers(p);
  for (int i = 0; i < d.curve_count; ++i) {
    Curve& c = d.curves[i];
    c.pixels_begin = d.pixel_next;
    if (c.kind == KindDeleted) continue;
    draw_curve(p, i, CursorCare::Ignore);
    d.pixel_next = c.pixels_end;
  }
}

// The whole drawing drawn plainly and counted, construction curves counted only.
void redraw_viewscreen(Program& p) {
  p.render.viewscreen_pixels = 0;
  for (int i = 0; i < p.drawing.curve_count; ++i) draw_curve(p, i, CursorCare::Ignore);
  if (p.render.viewscreen_pixels >= PixelCapacity) show_message(p, "WARNING! TOO MANY PIXELS");
  // Only an open box is drawn again: closing one that is off would lay bytes that were never
  // saved over the fresh picture.
  if (p.screen.memory_box_on) show_memory_box(p);
}

}  // namespace

void clear_screen(Machine& m) {
  for (int y = 0; y < ScreenHeight; ++y) {
    std::fill_n(m.vram.begin() + row_offset(y), BytesPerGraphicsRow, uint8_t{0});
  }
}

void redraw_screen(Program& p, CursorCare cursor) {
  clear_screen(p.machine);
  forget_highlights(p);
  p.drawing.pixel_next = 0;
  if (p.settings.template_present && p.settings.template_shown) show_template(p);
  if (p.edit.edit_mode == Viewscreen) {
    redraw_viewscreen(p);
    return;
  }
  draw_sheet_frame(p);
  p.render.store_full = false;
  if (p.settings.drawing_shown) draw_drawing(p);
  update_position_box(p, PositionBoxUpdate::Redrawn, CursorCare::Ignore);
  update_status_box(p, BoxUpdate::Open, CursorCare::Ignore);
  if (cursor == CursorCare::KeepOnTop) draw_cursor(p, CursorDrawFresh);
  if (p.render.store_full) show_message(p, "WARNING! TOO MANY PIXELS");
}

}  // namespace qg
