// The colours a CGA monitor shows: the sixteen RGBI colours, the four of the graphics
// palettes as the mode and the colour-select register choose them, and the whole screen as
// RGB pixels for a PNG or a window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qg {

struct Machine;

struct Rgb {
  uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

extern const std::array<Rgb, 16> CgaColours;

// Colour indices (0..15) that pixel values 0..3 show in graphics mode `mode` (4 or 5).
std::array<int, 4> graphics_colour_indices(int mode, uint8_t colour_select);

// The screen as it looks now: 320 x 200 in the graphics modes, 640 x 200 (8 x 8 cells) in
// the text modes. `rgb` receives width * height * 3 bytes, row by row.
void render_screen(const Machine& m, std::vector<uint8_t>& rgb, int& width, int& height);

}  // namespace qg
