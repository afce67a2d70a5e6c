// make_icon: the desktop icon, cut from the title picture as the program itself shows it: the
// "Q" of the name on the black screen, in the bright form of palette 1, whose white the title's
// description draws it in. The picture goes through the program's own title code and screen
// colours, so the icon changes whenever the title does, and nothing else goes into it: the
// same title gives the same bytes.
//
//   make_icon TITLE OUTDIR SIZE...
//
// writes OUTDIR/scalable/apps/quillograph.svg (one square per screen pixel) and, for each SIZE
// N, OUTDIR/NxN/apps/quillograph.png, each pixel the exact area average of the screen pixels
// it covers, in integer arithmetic.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cga_colours.h"
#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program_end.h"
#include "program/program.h"
#include "shell/title.h"

namespace {

// The square of screen pixels around the "Q": its strokes span x 27..67 and y 59..100.
constexpr int CropX = 23;
constexpr int CropY = 56;
constexpr int CropSize = 48;
constexpr int MaxSize = 1024;
// Background colour 0 with the intensity bit, which in the graphics mode brightens the
// palette's three colours.
constexpr uint8_t BlackBright = 0x10;

struct Square {
  std::vector<uint8_t> rgb;  // CropSize x CropSize, row by row, 3 bytes a pixel
  uint8_t at(int x, int y, int channel) const { return rgb[(y * CropSize + x) * 3 + channel]; }
  uint32_t colour(int x, int y) const {
    return uint32_t{at(x, y, 0)} << 16 | uint32_t{at(x, y, 1)} << 8 | at(x, y, 2);
  }
};

// Nobody at the keyboard: a fatal message about the title is answered at once, so that the
// program ends with it and the message can be passed on.
class NoOneThere : public qg::FrontEnd {
 public:
  uint16_t read_key(qg::Machine&) override { return qg::keys::Esc; }
  bool key_ready(qg::Machine&) override { return false; }
  uint32_t ticks(qg::Machine&) override { return ++ticks_; }
  void bell(qg::Machine&) override {}

 private:
  uint32_t ticks_ = 0;
};

// The title on the emulated screen, as start-up shows it, and the square cut from it.
Square title_square(const std::string& title) {
  auto program = std::make_unique<qg::Program>();
  NoOneThere front;
  qg::Machine& m = program->machine;
  m.front = &front;
  qg::bios_set_mode(m, 4);
  qg::bios_set_background(m, BlackBright);
  qg::bios_set_palette(m, 1);
  qg::show_title_picture(*program, title);
  std::vector<uint8_t> screen;
  int width = 0, height = 0;
  qg::render_screen(m, screen, width, height);
  Square s;
  for (int y = 0; y < CropSize; ++y) {
    const auto row = screen.begin() + ((CropY + y) * width + CropX) * 3;
    s.rgb.insert(s.rgb.end(), row, row + CropSize * 3);
  }
  return s;
}

// How much of [a, a + la) lies in [b, b + lb).
int64_t overlap(int64_t a, int64_t la, int64_t b, int64_t lb) {
  const int64_t lo = std::max(a, b), hi = std::min(a + la, b + lb);
  return hi > lo ? hi - lo : 0;
}

// Each of the n x n pixels averages the square's pixels by the area it covers of each: with
// lengths counted in 1/n of a screen pixel, pixel o spans CropSize units from o * CropSize and
// screen pixel i spans n units from i * n.
std::vector<uint8_t> scaled(const Square& s, int n) {
  std::vector<uint8_t> out(static_cast<size_t>(n) * n * 3);
  const int64_t area = int64_t{CropSize} * CropSize;
  for (int oy = 0; oy < n; ++oy) {
    for (int ox = 0; ox < n; ++ox) {
      int64_t sum[3] = {0, 0, 0};
      for (int y = oy * CropSize / n; y < CropSize && y * n < (oy + 1) * CropSize; ++y) {
        const int64_t wy = overlap(int64_t{y} * n, n, int64_t{oy} * CropSize, CropSize);
        for (int x = ox * CropSize / n; x < CropSize && x * n < (ox + 1) * CropSize; ++x) {
          const int64_t w = wy * overlap(int64_t{x} * n, n, int64_t{ox} * CropSize, CropSize);
          for (int c = 0; c < 3; ++c) sum[c] += w * s.at(x, y, c);
        }
      }
      for (int c = 0; c < 3; ++c) {
        out[(static_cast<size_t>(oy) * n + ox) * 3 + c] =
            static_cast<uint8_t>((sum[c] + area / 2) / area);
      }
    }
  }
  return out;
}

void write_png(const std::filesystem::path& path, const std::vector<uint8_t>& rgb, int n) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(n);
  image.height = static_cast<png_uint_32>(n);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + path.string() + ": " + image.message);
  }
}

std::string hex(uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour));
  return text;
}

// The square as an SVG: the background colour of the first pixel as one square, then each
// other colour as one path of runs of pixels along the rows.
std::string svg(const Square& s) {
  const uint32_t background = s.colour(0, 0);
  std::vector<uint32_t> colours;
  for (int y = 0; y < CropSize; ++y) {
    for (int x = 0; x < CropSize; ++x) {
      const uint32_t c = s.colour(x, y);
      if (c != background && std::find(colours.begin(), colours.end(), c) == colours.end()) {
        colours.push_back(c);
      }
    }
  }
  const std::string size = std::to_string(CropSize);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size +
      "\">\n<title>Quillograph</title>\n<rect width=\"" + size + "\" height=\"" + size +
      "\" fill=\"" + hex(background) + "\"/>\n";
  for (uint32_t c : colours) {
    out += "<path fill=\"" + hex(c) + "\" d=\"";
    for (int y = 0; y < CropSize; ++y) {
      for (int x = 0; x < CropSize;) {
        if (s.colour(x, y) != c) {
          ++x;
          continue;
        }
        int end = x;
        while (end < CropSize && s.colour(end, y) == c) ++end;
        const std::string run = std::to_string(end - x);
        out += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + run + "v1h-" + run + "z";
        x = end;
      }
    }
    out += "\"/>\n";
  }
  return out + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    const int n = std::atoi(argv[i]);
    if (n < 1 || n > MaxSize) {
      std::fprintf(stderr, "make_icon: a size is a whole number from 1 to %d\n", MaxSize);
      return 2;
    }
    sizes.push_back(n);
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icon TITLE OUTDIR SIZE...\n");
    return 2;
  }
  try {
    const Square square = title_square(argv[1]);
    const std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir / "scalable" / "apps");
    const std::filesystem::path svg_path = dir / "scalable" / "apps" / "quillograph.svg";
    std::ofstream out(svg_path, std::ios::binary);
    out << svg(square);
    out.close();
    if (!out) throw std::runtime_error("cannot write " + svg_path.string());
    for (int n : sizes) {
      const std::string name = std::to_string(n) + "x" + std::to_string(n);
      std::filesystem::create_directories(dir / name / "apps");
      write_png(dir / name / "apps" / "quillograph.png", scaled(square, n), n);
    }
  } catch (const qg::ProgramEnd& end) {
    std::fprintf(stderr, "make_icon: %s\n", end.fatal_message.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_icon: %s\n", e.what());
    return 1;
  }
  return 0;
}
