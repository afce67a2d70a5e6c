/*
 * Writes the emulated screen straight into a caller's buffer of 32-bit pixels, whose pitch is in
 * bytes per row. For the graphics modes a FrameTable maps each of the 256 possible video bytes to
 * its four packed pixels; it is rebuilt only when the mode or the colour-select register changes.
 * The text modes are drawn glyph by glyph. write_frame refreshes the table itself before using it.
 */
#include "platform/frame.h"

#include <bit>
#include <cstring>

#include "platform/cga_colours.h"

namespace qg {
namespace {

constexpr int PixelsPerByte = 4;
constexpr int BitsPerPixel = 2;
constexpr int CellSize = 8;

static_assert(std::endian::native == std::endian::little, "Rgba packing puts red in the low byte");
constexpr uint32_t OpaqueAlpha = 0xFFu << 24;

// Rgba puts red, green, blue and alpha in memory order, so {0x55, 0xFF, 0x55} packs as 0xFF55FF55;
// the other packing gives 0x0055FF55 and leaves the top byte 0.
uint32_t packed(Rgb c, PixelPacking packing) {
  if (packing == PixelPacking::Rgba) {
    // Little-endian words put red in the first byte.
    return OpaqueAlpha | uint32_t{c.b} << 16 | uint32_t{c.g} << 8 | c.r;
  }
  return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}

bool graphics_mode(int mode) { return mode == 4 || mode == 5; }

// Rows are found by byte offset because the pitch is in bytes and can be wider than the row of
// pixels.
uint32_t* row_at(uint32_t* pixels, int pitch, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                     static_cast<ptrdiff_t>(y) * pitch);
}

void write_graphics(const Machine& m, const FrameTable& t, uint32_t* pixels, int pitch) {
  const uint8_t* vram = m.vram.data();
  for (int y = 0; y < FrameHeight; ++y) {
    const uint8_t* bytes = vram + (y & 1 ? OddBankOffset : 0) + (y >> 1) * BytesPerGraphicsRow;
    uint32_t* out = row_at(pixels, pitch, y);
    for (int b = 0; b < BytesPerGraphicsRow; ++b) {
      // One copy per video byte writes its four pixels from the table.
      std::memcpy(out + PixelsPerByte * b, t.quads[bytes[b]].data(), sizeof t.quads[0]);
    }
  }
}

void write_text(const Machine& m, PixelPacking packing, uint32_t* pixels, int pitch) {
  for (int row = 0; row < TextRows; ++row) {
    for (int col = 0; col < TextColumns; ++col) {
      const int at = (row * TextColumns + col) * 2;
      const uint8_t* glyph = glyph_rows(m.vram[at]);
      const uint32_t fg = packed(CgaColours[m.vram[at + 1] & 0x0F], packing);
      const uint32_t bg = packed(CgaColours[(m.vram[at + 1] >> 4) & 0x07], packing);
      for (int r = 0; r < CellSize; ++r) {
        // Each character cell fills 8 rows of 8 pixels, found through the pitch like the graphics
        // rows.
        uint32_t* out = row_at(pixels, pitch, row * CellSize + r) + col * CellSize;
        for (int b = 0; b < CellSize; ++b) out[b] = glyph[r] & (0x80 >> b) ? fg : bg;
      }
    }
  }
}

}  // namespace

int frame_width(const Machine& m) {
  return graphics_mode(m.video_mode) ? GraphicsFrameWidth : TextFrameWidth;
}

void refresh_frame_table(FrameTable& t, const Machine& m) {
  // Nothing is rebuilt while the mode and the register match the last call. A text mode is
  // remembered too, so the next graphics frame after it rebuilds the table.
  if (t.mode == m.video_mode && t.colour_select == m.colour_select_port) return;
  t.mode = m.video_mode;
  t.colour_select = m.colour_select_port;
  if (!graphics_mode(m.video_mode)) return;
  const std::array<int, 4> indices = graphics_colour_indices(m.video_mode, m.colour_select_port);
  std::array<uint32_t, 4> colours{};
  for (int v = 0; v < 4; ++v) colours[v] = packed(CgaColours[indices[v]], t.packing);
  for (int byte = 0; byte < 256; ++byte) {
    for (int i = 0; i < PixelsPerByte; ++i) {
      // For example, byte 0x1B gives the values 0, 1, 2 and 3 from left to right.
      const int shift = BitsPerPixel * (PixelsPerByte - 1 - i);  // leftmost pixel in bits 7..6
      t.quads[byte][i] = colours[(byte >> shift) & 3];
    }
  }
}

void write_frame(const Machine& m, FrameTable& t, uint32_t* pixels, int pitch) {
  if (graphics_mode(m.video_mode)) {
    refresh_frame_table(t, m);
    write_graphics(m, t, pixels, pitch);
  } else {
    write_text(m, t.packing, pixels, pitch);
  }
}

}  // namespace qg
