// Video memory as the window's 32-bit pixels (0x00RRGGBB), written straight into a locked
// texture. No windowing library here: the window front end hands in the texture's memory.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace qg {

// The four output pixels of every video byte in the graphics modes, for the mode and colours
// it was built for. Rebuilding costs 1,024 colour look-ups, so it happens only when they change.
struct FrameTable {
  std::array<std::array<uint32_t, 4>, 256> quads{};
  int mode = -1;  // -1: not built yet
  uint8_t colour_select = 0;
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
