/*
 * Turns the emulated video memory into RGB bytes. In the graphics modes a palette is chosen by the
 * mode and the colour-select register; in the text modes 8x8 glyphs are drawn with their
 * foreground and background attributes. render_screen picks the path and sizes the buffer before
 * either renderer writes into it.
 */
#include "platform/cga_colours.h"

#include "platform/machine.h"

namespace qg {

// Indexed by the four RGBI bits, with blue the lowest and intensity the highest; intensity adds
// 0x55 to each channel. Entry 6 alone breaks the pattern, with green 0x55 instead of 0xAA.
const std::array<Rgb, 16> CgaColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

std::array<int, 4> graphics_colour_indices(int mode, uint8_t colour_select) {
  constexpr std::array<int, 3> Palette0 = {2, 4, 6};
  constexpr std::array<int, 3> Palette1 = {3, 5, 7};
  constexpr std::array<int, 3> Mode5 = {3, 4, 7};
  // Mode 5 ignores the palette bit 0x20. For example, colour_select 0x30 in mode 4 gives pixel
  // values 1..3 the indices 11, 13 and 15.
  const std::array<int, 3>& set = mode == 5 ? Mode5 : (colour_select & 0x20 ? Palette1 : Palette0);
  const int intensity = colour_select & 0x10 ? 8 : 0;
  // Pixel value 0 takes the register's low four bits as its colour, so the background can be any
  // of the sixteen.
  return {colour_select & 0x0F, set[0] + intensity, set[1] + intensity, set[2] + intensity};
}

namespace {

void put_rgb(std::vector<uint8_t>& rgb, int at, Rgb c) {
  rgb[at] = c.r;
  rgb[at + 1] = c.g;
  rgb[at + 2] = c.b;
}

void render_graphics(const Machine& m, std::vector<uint8_t>& rgb) {
  const std::array<int, 4> colours = graphics_colour_indices(m.video_mode, m.colour_select_port);
  for (int y = 0; y < 200; ++y) {
    const int row = row_offset(y);
    for (int x = 0; x < 320; ++x) {
      // Each byte holds four pixels, the leftmost in the top two bits; x = 5 reads byte 1 with
      // shift 4.
      const int value = (m.vram[row + x / 4] >> (2 * (3 - x % 4))) & 3;
      put_rgb(rgb, (y * 320 + x) * 3, CgaColours[colours[value]]);
    }
  }
}

void render_text(const Machine& m, std::vector<uint8_t>& rgb) {
  for (int row = 0; row < TextRows; ++row) {
    for (int col = 0; col < TextColumns; ++col) {
      const int at = (row * TextColumns + col) * 2;
      // Text memory holds pairs of character and attribute bytes. The attribute's low four bits
      // are the foreground and bits 4..6 the background; bit 7 gives no colour here.
      const uint8_t* glyph = glyph_rows(m.vram[at]);
      const Rgb fg = CgaColours[m.vram[at + 1] & 0x0F];
      const Rgb bg = CgaColours[(m.vram[at + 1] >> 4) & 0x07];
      for (int r = 0; r < 8; ++r) {
        for (int b = 0; b < 8; ++b) {
          const int x = col * 8 + b;
          const int y = row * 8 + r;
          // Text rows are 640 pixels wide, so a cell's column times 8 gives its x.
          put_rgb(rgb, (y * 640 + x) * 3, glyph[r] & (0x80 >> b) ? fg : bg);
        }
      }
    }
  }
}

}  // namespace

void render_screen(const Machine& m, std::vector<uint8_t>& rgb, int& width, int& height) {
  // Any mode other than 4 and 5 is drawn as text.
  const bool graphics = m.video_mode == 4 || m.video_mode == 5;
  width = graphics ? 320 : 640;
  height = 200;
  // assign both resizes and zeroes, so a buffer from an earlier call of another size can be passed
  // again.
  rgb.assign(static_cast<size_t>(width) * height * 3, 0);
  if (graphics) {
    render_graphics(m, rgb);
  } else {
    render_text(m, rgb);
  }
}

}  // namespace qg
