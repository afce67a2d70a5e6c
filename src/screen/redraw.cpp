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

int template_pixel(const Program& p, int i, int j) {
  return (p.template_image[pixel_offset(i, j)] >> pixel_shift(i)) & 3;
}

// Colour `c` at pixel position x of a row of screen bytes that starts at pixel 0.
void set_row_pixel(uint8_t* row, int x, int c) {
  row[x / PixelsPerByte] = static_cast<uint8_t>(row[x / PixelsPerByte] | (c << pixel_shift(x)));
}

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

// Four pixel colours, leftmost first, as one screen byte.
uint8_t pack_pixels(const uint8_t* c) {
  return static_cast<uint8_t>(c[0] << 6 | c[1] << 4 | c[2] << 2 | c[3]);
}

// Template row j expanded to screen bytes: each template pixel three screen pixels wide,
// colour 0 where the screen shows no sheet.
void expand_row_zoom1(const Program& p, int j, ScreenRow& row) {
  std::array<uint8_t, SheetWidth> units;  // colour of each sheet unit along the row
  const uint8_t* bytes = &p.template_image[row_offset(j)];
  for (int i = 0; i < TemplateWidth; ++i) {
    const auto c = static_cast<uint8_t>((bytes[i / PixelsPerByte] >> pixel_shift(i)) & 3);
    std::fill_n(units.begin() + Zoom1Block * i, Zoom1Block, c);
  }
  std::array<uint8_t, ScreenWidth> colours{};
  const int first = std::max(0, static_cast<int>(p.view.scroll_x));
  const int last = std::min(ScreenWidth, p.view.scroll_x + SheetWidth);
  if (first < last) {
    std::memcpy(&colours[static_cast<size_t>(first)],
                &units[static_cast<size_t>(first - p.view.scroll_x)],
                static_cast<size_t>(last - first));
  }
  for (int b = 0; b < BytesPerGraphicsRow; ++b) {
    row[static_cast<size_t>(b)] = pack_pixels(colours.data() + PixelsPerByte * b);
  }
}

void show_template_zoom1(Program& p) {
  ScreenRow row;
  for (int j = 0; j < TemplateHeight; ++j) {
    const int top = p.view.scroll_y + Zoom1Block * j;
    const int y0 = std::max(0, top), y1 = std::min(ScreenHeight, top + Zoom1Block);
    if (y0 >= y1) continue;
    expand_row_zoom1(p, j, row);
    for (int y = y0; y < y1; ++y)
      std::memcpy(&p.machine.vram[row_offset(y)], row.data(), row.size());
  }
}

// Every other pixel of template row ty, from column `column_phase` on, packed into the
// 40 bytes of a zoom-6 screen row.
void pack_row_zoom6(const Program& p, int ty, int column_phase, uint8_t* out) {
  for (int i = 0; i < Zoom6Width; ++i) {
    if (i % PixelsPerByte == 0) out[i / PixelsPerByte] = 0;
    set_row_pixel(out, i, template_pixel(p, 2 * i + column_phase, ty));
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
    case 1:
      show_template_zoom1(p);
      break;
    case 3:
      show_template_zoom3(p);
      break;
    default:
      show_template_zoom6(p);
      break;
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
  update_position_box(p, -1, 0);
  update_status_box(p, BoxUpdate::Open, CursorCare::Ignore);
  if (cursor == CursorCare::KeepOnTop) draw_cursor(p, CursorDrawFresh);
  if (p.render.store_full) show_message(p, "WARNING! TOO MANY PIXELS");
}

void redraw_screen(Program& p, int with_cursor) {
  redraw_screen(p, with_cursor ? CursorCare::KeepOnTop : CursorCare::Ignore);
}

}  // namespace qg
