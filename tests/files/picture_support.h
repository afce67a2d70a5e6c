// Support for the picture template tests: pictures drawn in memory and written as PNG files.
#pragma once

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "files/picture_template.h"

namespace qg::test {

// A width x height picture of opaque white with a black disc of radius r centred on (cx, cy),
// a pixel counting as inside when its centre is.
inline Picture disc_picture(int width, int height, double cx, double cy, double r) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > r * r) continue;
      uint8_t* px = &p.rgba[(static_cast<size_t>(y) * width + x) * 4];
      px[0] = px[1] = px[2] = 0;
    }
  }
  return p;
}

// A picture of one colour all over.
inline Picture flat_picture(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int i = 0; i < width * height; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, a});
  return p;
}

// The picture as the bytes of a PNG file.
inline std::vector<uint8_t> png_bytes(const Picture& p) {
  std::vector<uint8_t> out;
  const auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
  };
  stbi_write_png_to_func(append, &out, p.width, p.height, 4, p.rgba.data(), p.width * 4);
  return out;
}

}  // namespace qg::test
