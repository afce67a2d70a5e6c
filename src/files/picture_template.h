// Pictures as templates: the only code that decodes PNG, JPEG, BMP and GIF files and turns them
// into the two-colour mode-4 image the Template buffer holds. Pure functions over bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "program/program.h"

namespace qg {

using TemplateImage = std::array<uint8_t, TemplateSize>;

// The most bytes a picture file may have; a larger one is refused unread.
inline constexpr size_t MaxPictureBytes = 32u << 20;
// The most pixels a decoded picture may have (width times height); more is refused.
inline constexpr size_t MaxPicturePixels = 40u << 20;

// A decoded picture: width x height pixels, four bytes each (red, green, blue, alpha), rows
// top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// How grey becomes ink. threshold -1 diffuses the error (Floyd-Steinberg); 0..255 inks every
// pixel whose grey is below it (with invert: at or above it). invert takes light parts as ink.
struct ConvertOptions {
  bool invert = false;
  int threshold = -1;
};

// Where the fitted picture lies on the 320x200 screen, in screen pixels.
struct FittedArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Whether the bytes begin as a PNG, JPEG, BMP or GIF file does (content only, not the name).
bool looks_like_picture(const uint8_t* data, size_t size);
// Decodes a PNG, JPEG, BMP or GIF file held in memory; false (and `out` untouched) when the
// bytes are not such a picture, are damaged or truncated, or exceed the limits above.
bool decode_picture(const uint8_t* data, size_t size, Picture& out);
// The largest area of the screen showing a width x height picture with its proportions kept
// (screen pixels are 1.2 times taller than wide), centred. Both sizes must be positive.
FittedArea fit_picture(int width, int height);
// The picture fitted, grey, and reduced to colour 1 (ink) and 0 (paper) in the screen's
// interlaced layout; everything outside the fitted area is colour 0.
TemplateImage picture_to_template(const Picture& picture, const ConvertOptions& options);

}  // namespace qg
