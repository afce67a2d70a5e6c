// Pixel access to the mode-4 screen: the only code that reads or writes single pixels of
// video memory. Coordinates are screen pixels, colours 0..3.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace qg {

inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 200;

// Rows are found by the machine's row_offset (platform/machine.h).
inline constexpr int pixel_offset(int x, int y) { return row_offset(y) + (x >> 2); }
inline constexpr int pixel_shift(int x) { return 2 * (3 - (x & 3)); }

inline bool on_screen(int x, int y) {
  return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
}

inline void put_pixel_unchecked(Machine& m, int x, int y, int colour) {
  uint8_t& b = m.vram[pixel_offset(x, y)];
  const int shift = pixel_shift(x);
  b = static_cast<uint8_t>((b & ~(3 << shift)) | (colour << shift));
}

inline int get_pixel_unchecked(const Machine& m, int x, int y) {
  return (m.vram[pixel_offset(x, y)] >> pixel_shift(x)) & 3;
}

// Writes nothing off the screen.
inline void put_pixel(Machine& m, int x, int y, int colour) {
  if (on_screen(x, y)) put_pixel_unchecked(m, x, y, colour);
}

// -1 off the screen.
inline int get_pixel(const Machine& m, int x, int y) {
  return on_screen(x, y) ? get_pixel_unchecked(m, x, y) : -1;
}

}  // namespace qg
