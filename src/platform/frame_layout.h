// What a front end that shows the screen (the window, the web page) puts on view, without any
// windowing library: where the 4:3 picture sits in the output, the border colour around it, and
// when the screen has changed since the last frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace qg {

inline constexpr int PictureAspectWidth = 4;  // 320 x 200 with pixels 1.2 times as tall as wide
inline constexpr int PictureAspectHeight = 3;

struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The largest 4:3 rectangle centred in an output of `width` x `height` pixels.
PictureRect picture_rect(int width, int height);

// The whole-number enlargement that first makes `frame` pixels at least `picture` wide (at
// least 1): the sharp scaling enlarges by it with nearest sampling, then scales smoothly down
// to the picture, so that no screen column or row ends up a window pixel wider than another.
int prescale_factor(int picture, int frame);

// Colour index (0..15) of the border: colour-select bits 0..3 in the graphics modes, black in text.
int border_colour(const Machine& m);

// What the last presented frame showed; `shown` false until the first frame.
struct ShownScreen {
  std::array<uint8_t, VramSize> vram{};
  int video_mode = -1;
  uint8_t colour_select = 0;
  bool shown = false;
};

// Whether video memory, the mode or the colours differ from the last frame shown.
bool screen_changed(const Machine& m, const ShownScreen& shown);
void remember_screen(const Machine& m, ShownScreen& shown);

}  // namespace qg
