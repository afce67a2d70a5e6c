#include "files/picture_template.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/machine.h"
#include "screen/cga.h"

namespace qg {
namespace {

// A screen pixel is this many times taller than wide: 320x200 fills a 4:3 display.
constexpr double PixelAspect = 1.2;
// Rec. 601 luminance weights, the grey of the usual television formula.
constexpr double RedWeight = 0.299;
constexpr double GreenWeight = 0.587;
constexpr double BlueWeight = 0.114;
constexpr double White = 255.0;
constexpr double DitherMiddle = 127.5;  // error diffusion inks below half way

bool starts_with(const uint8_t* data, size_t size, const char* magic, size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

uint32_t little_endian32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// "BM" alone would take a template whose first two bytes happen to be 42 4D for a picture, so
// a BMP must also carry the file size (or 0) and one of the known info header sizes.
bool looks_like_bmp(const uint8_t* data, size_t size) {
  if (size < 18 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t stated = little_endian32(data + 2);
  const uint32_t info = little_endian32(data + 14);
  const bool size_fits = stated == 0 || stated == size;
  return size_fits && (info == 12 || info == 40 || info == 52 || info == 56 || info == 64 ||
                       info == 108 || info == 124);
}

// The grey of every picture pixel, 0 black to 255 white, alpha laid over white paper.
std::vector<float> grey_of(const Picture& picture) {
  const size_t count = static_cast<size_t>(picture.width) * picture.height;
  std::vector<float> grey(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* px = &picture.rgba[i * 4];
    const double luminance = RedWeight * px[0] + GreenWeight * px[1] + BlueWeight * px[2];
    const double alpha = px[3] / White;
    grey[i] = static_cast<float>(luminance * alpha + White * (1.0 - alpha));
  }
  return grey;
}

// Area averaging along one axis: target cell i covers source [i*scale, (i+1)*scale) and takes
// the mean of the source cells under it, each weighted by how much of it lies inside.
// `source` holds `lines` runs of `from` values, each `stride` apart, element step `step`.
std::vector<float> average_axis(const std::vector<float>& source, int from, int to, int lines,
                                size_t line_stride, size_t step) {
  std::vector<float> out(static_cast<size_t>(to) * lines);
  const double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double start = i * scale;
    const double end = (i + 1) * scale;
    const int first = static_cast<int>(start);
    const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
    for (int line = 0; line < lines; ++line) {
      double sum = 0;
      for (int j = first; j <= last; ++j) {
        const double cover = std::min<double>(end, j + 1) - std::max<double>(start, j);
        sum += cover * source[line * line_stride + j * step];
      }
      out[static_cast<size_t>(line) * to + i] = static_cast<float>(sum / scale);
    }
  }
  return out;
}

// The picture's grey resampled to area.width x area.height by area averaging.
std::vector<float> resample(const Picture& picture, const FittedArea& area) {
  const std::vector<float> grey = grey_of(picture);
  // Across first: height lines of width values become height lines of area.width values.
  const std::vector<float> across =
      average_axis(grey, picture.width, area.width, picture.height, picture.width, 1);
  // Then down: area.width columns of height values, stored as columns (x major).
  const std::vector<float> columns =
      average_axis(across, picture.height, area.height, area.width, 1, area.width);
  std::vector<float> out(columns.size());
  for (int x = 0; x < area.width; ++x) {
    for (int y = 0; y < area.height; ++y) {
      out[static_cast<size_t>(y) * area.width + x] =
          columns[static_cast<size_t>(x) * area.height + y];
    }
  }
  return out;
}

// Colour 1 at (x, y): the template has the screen's layout.
void put_ink(TemplateImage& image, int x, int y) {
  image[static_cast<size_t>(pixel_offset(x, y))] |= static_cast<uint8_t>(1 << pixel_shift(x));
}

// Floyd-Steinberg: each pixel's error goes 7/16 right, 3/16 down-left, 5/16 down, 1/16
// down-right, scanning every row left to right.
void diffuse(std::vector<float>& grey, const FittedArea& area, TemplateImage& image) {
  const int w = area.width;
  const auto spread = [&](int x, int y, double error) {
    if (x < 0 || x >= w || y >= area.height) return;
    grey[static_cast<size_t>(y) * w + x] += static_cast<float>(error);
  };
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < w; ++x) {
      const double value = grey[static_cast<size_t>(y) * w + x];
      const bool ink = value < DitherMiddle;
      if (ink) put_ink(image, area.x + x, area.y + y);
      const double error = value - (ink ? 0.0 : White);
      spread(x + 1, y, error * 7 / 16);
      spread(x - 1, y + 1, error * 3 / 16);
      spread(x, y + 1, error * 5 / 16);
      spread(x + 1, y + 1, error * 1 / 16);
    }
  }
}

uint32_t big_endian_32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Whether every chunk of a PNG file lies within the file. The decoder makes room for a
// chunk's data from the length the chunk claims before it reads any of it, so a few bytes
// claiming gigabytes would otherwise cost that much memory before they are found short.
bool png_chunks_fit(const uint8_t* data, size_t size) {
  size_t at = 8;  // past the signature
  while (at + 12 <= size) {
    const uint64_t chunk = 12 + static_cast<uint64_t>(big_endian_32(data + at));
    if (chunk > size - at) return false;
    at += static_cast<size_t>(chunk);
  }
  return true;
}

}  // namespace

bool looks_like_picture(const uint8_t* data, size_t size) {
  return starts_with(data, size, "\x89PNG\r\n\x1a\n", 8) ||
         starts_with(data, size, "\xff\xd8\xff", 3) || starts_with(data, size, "GIF87a", 6) ||
         starts_with(data, size, "GIF89a", 6) || looks_like_bmp(data, size);
}

// The decoder library knows more formats than the four we take; none of the others accepts
// bytes that begin with one of our four signatures, so checking them first keeps it to those.
bool decode_picture(const uint8_t* data, size_t size, Picture& out) {
  if (!looks_like_picture(data, size) || size > MaxPictureBytes) return false;
  if (data[0] == 0x89 && !png_chunks_fit(data, size)) return false;
  const int length = static_cast<int>(size);
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) return false;
  if (width <= 0 || height <= 0 ||
      static_cast<size_t>(width) * static_cast<size_t>(height) > MaxPicturePixels) {
    return false;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (pixels == nullptr) return false;
  out.width = width;
  out.height = height;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

FittedArea fit_picture(int width, int height) {
  // Full width first: h = w * (H / W) / 1.2 rows; when that is too tall, full height instead.
  FittedArea area;
  const double rows_at_full_width = ScreenWidth * static_cast<double>(height) / width / PixelAspect;
  if (rows_at_full_width <= ScreenHeight) {
    area.width = ScreenWidth;
    area.height = std::clamp(static_cast<int>(std::lround(rows_at_full_width)), 1, ScreenHeight);
  } else {
    area.height = ScreenHeight;
    const double columns = ScreenHeight * PixelAspect * width / height;
    area.width = std::clamp(static_cast<int>(std::lround(columns)), 1, ScreenWidth);
  }
  area.x = (ScreenWidth - area.width) / 2;
  area.y = (ScreenHeight - area.height) / 2;
  return area;
}

TemplateImage picture_to_template(const Picture& picture, const ConvertOptions& options) {
  TemplateImage image{};
  if (picture.width <= 0 || picture.height <= 0) return image;
  const FittedArea area = fit_picture(picture.width, picture.height);
  std::vector<float> grey = resample(picture, area);
  if (options.threshold >= 0) {
    const auto limit = static_cast<float>(options.threshold);
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        const float g = grey[static_cast<size_t>(y) * area.width + x];
        if (options.invert ? g >= limit : g < limit) put_ink(image, area.x + x, area.y + y);
      }
    }
    return image;
  }
  if (options.invert) {
    for (float& g : grey) g = static_cast<float>(White) - g;
  }
  diffuse(grey, area, image);
  return image;
}

}  // namespace qg
