// Video memory as 32-bit pixels, written straight into a front end's picture: the window's
// locked texture (0x00RRGGBB) or the web page's canvas image (bytes red, green, blue, alpha).
// No windowing library here: the front end hands in the memory.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace qg {

// How a colour is packed into a 32-bit pixel.
enum class PixelPacking {
  Xrgb,  // 0x00RRGGBB: the window's textures
  Rgba,  // bytes red, green, blue, 255 in memory order: a canvas's image data
};

// The four output pixels of every video byte in the graphics modes, for the mode and colours
// it was built for. Rebuilding costs 1,024 colour look-ups, so it happens only when they change.
struct FrameTable {
  std::array<std::array<uint32_t, 4>, 256> quads{};
  int mode = -1;  // -1: not built yet
  uint8_t colour_select = 0;
  PixelPacking packing = PixelPacking::Xrgb;  // fixed by the front end before the first frame
};

inline constexpr int FrameHeight = 200;
inline constexpr int GraphicsFrameWidth = 320;
inline constexpr int TextFrameWidth = 640;  // 80 cells of 8 x 8

// 320 in the graphics modes, 640 in the text modes.
int frame_width(const Machine& m);
// Rebuilds the table when the machine's mode or colours differ from the ones it holds.
void refresh_frame_table(FrameTable& t, const Machine& m);
// The screen as it looks now, frame_width(m) x FrameHeight pixels, rows `pitch` bytes apart.
// The same colours as render_screen gives, pixel for pixel.
void write_frame(const Machine& m, FrameTable& t, uint32_t* pixels, int pitch);

}  // namespace qg
