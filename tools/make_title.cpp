// make_title: draws the title picture "qgst.ovr" from its description (data/title.txt).
// The drawing is our own and all in integer arithmetic, so the same description gives the
// same 16,192 bytes on every build; nothing here depends on the program's rendering or font.
//
//   make_title SOURCE OUTPUT [PNG]
//
// Description lines (coordinates in screen pixels, y down, decimals allowed to 1/100):
//   colour C                  pixel value 1..3 for what follows
//   pen R                     pen radius in pixels (0: one pixel)
//   dash ON OFF               dashes of ON pixels with OFF gaps along a path; 0 0 is solid
//   line X0 Y0 X1 Y1
//   bezier X0 Y0 X1 Y1 X2 Y2 X3 Y3
//   oval CX CY RX RY          four Beziers round the centre
//   ring X Y R                circle outline
//   box X Y R                 square outline of half-width R
//   dot X Y                   one stamp of the pen
//   glyph C ADVANCE ... end   strokes of character C in glyph units (y up from the baseline)
//   text X Y SX SY "STRING"   glyphs from baseline point (X, Y), SX and SY pixels per glyph
//                             unit across and up (screen pixels are taller than wide)
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 200;
constexpr int ImageSize = 16192;
constexpr int OddBank = 8192;
constexpr int BytesPerRow = 80;
constexpr int64_t Unit = 100;        // coordinates are kept in hundredths
constexpr int64_t OvalKappa = 5523;  // control distance of a quarter circle, 1/10000
constexpr int64_t MinBezierSteps = 8;
constexpr uint8_t TitleMark = 0xFF;  // the first two bytes of every title picture

using Fix = int64_t;  // hundredths of a pixel (or of a glyph unit)

struct P {
  Fix x, y;
};

struct Style {
  int colour = 3;
  int radius = 0;
  int dash_on = 0;
  int dash_off = 0;
};

struct Canvas {
  std::array<uint8_t, Width * Height> pixels{};
  Style style;
};

Fix floor_div(Fix a, Fix b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int to_pixel(Fix v) { return static_cast<int>(floor_div(v + Unit / 2, Unit)); }

// "12", "-3.5", "0.25" in hundredths, exactly.
Fix parse_fixed(const std::string& s) {
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) ++i;
  Fix whole = 0, fraction = 0, scale = Unit;
  for (; i < s.size() && s[i] != '.'; ++i) {
    if (s[i] < '0' || s[i] > '9') throw std::runtime_error("bad number: " + s);
    whole = whole * 10 + (s[i] - '0');
  }
  if (i < s.size()) ++i;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9' || scale == 1) throw std::runtime_error("bad number: " + s);
    scale /= 10;
    fraction += (s[i] - '0') * scale;
  }
  const Fix v = whole * Unit + fraction;
  return negative ? -v : v;
}

void stamp(Canvas& c, int x, int y) {
  const int r = c.style.radius;
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      if (dx * dx + dy * dy > r * r + r) continue;
      const int px = x + dx, py = y + dy;
      if (px >= 0 && px < Width && py >= 0 && py < Height) {
        c.pixels[py * Width + px] = static_cast<uint8_t>(c.style.colour);
      }
    }
  }
}

// Draws the pixels of a path one after another, dashed by their count along it.
class PathPen {
 public:
  explicit PathPen(Canvas& c) : canvas_(c) {}
  void to(int x, int y) {
    if (started_) {
      step_line(x, y);
    } else {
      plot(x, y);
      started_ = true;
    }
  }

 private:
  void plot(int x, int y) {
    if (started_ && x == last_x_ && y == last_y_) return;
    last_x_ = x;
    last_y_ = y;
    const Style& s = canvas_.style;
    const int period = s.dash_on + s.dash_off;
    if (period == 0 || count_ % period < s.dash_on) stamp(canvas_, x, y);
    ++count_;
  }
  void step_line(int x1, int y1) {
    int x = last_x_, y = last_y_;
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int err = dx + dy;
    while (x != x1 || y != y1) {
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
      plot(x, y);
    }
  }

  Canvas& canvas_;
  bool started_ = false;
  int last_x_ = 0, last_y_ = 0;
  int count_ = 0;
};

void draw_line(Canvas& c, P a, P b) {
  PathPen pen(c);
  pen.to(to_pixel(a.x), to_pixel(a.y));
  pen.to(to_pixel(b.x), to_pixel(b.y));
}

Fix chebyshev(P a, P b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// Steps of about two pixels along the control polygon, in exact integer Bernstein form.
void draw_bezier(Canvas& c, const std::array<P, 4>& q) {
  const Fix length = chebyshev(q[0], q[1]) + chebyshev(q[1], q[2]) + chebyshev(q[2], q[3]);
  const Fix n = std::max(MinBezierSteps, length / (2 * Unit));
  const Fix n3 = n * n * n;
  PathPen pen(c);
  for (Fix i = 0; i <= n; ++i) {
    const Fix u = n - i;
    const Fix w[4] = {u * u * u, 3 * u * u * i, 3 * u * i * i, i * i * i};
    Fix x = 0, y = 0;
    for (int k = 0; k < 4; ++k) {
      x += w[k] * q[k].x;
      y += w[k] * q[k].y;
    }
    pen.to(to_pixel(floor_div(x + n3 / 2, n3)), to_pixel(floor_div(y + n3 / 2, n3)));
  }
}

void draw_oval(Canvas& c, P m, Fix rx, Fix ry) {
  const Fix kx = rx * OvalKappa / 10000, ky = ry * OvalKappa / 10000;
  const P top{m.x, m.y - ry}, right{m.x + rx, m.y}, bottom{m.x, m.y + ry}, left{m.x - rx, m.y};
  draw_bezier(c, {top, P{top.x + kx, top.y}, P{right.x, right.y - ky}, right});
  draw_bezier(c, {right, P{right.x, right.y + ky}, P{bottom.x + kx, bottom.y}, bottom});
  draw_bezier(c, {bottom, P{bottom.x - kx, bottom.y}, P{left.x, left.y + ky}, left});
  draw_bezier(c, {left, P{left.x, left.y - ky}, P{top.x - kx, top.y}, top});
}

// Midpoint circle, stamped with the pen.
void draw_ring(Canvas& c, P m, Fix radius) {
  const int cx = to_pixel(m.x), cy = to_pixel(m.y), r = to_pixel(radius);
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& pt : pts) stamp(c, cx + pt[0], cy + pt[1]);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void draw_box(Canvas& c, P m, Fix r) {
  const P a{m.x - r, m.y - r}, b{m.x + r, m.y - r}, d{m.x + r, m.y + r}, e{m.x - r, m.y + r};
  draw_line(c, a, b);
  draw_line(c, b, d);
  draw_line(c, d, e);
  draw_line(c, e, a);
}

// One drawing command with its numbers, as read.
struct Command {
  std::string name;
  std::vector<Fix> args;
};

struct Glyph {
  Fix advance = 0;
  std::vector<Command> strokes;
};

// Maps glyph units (y up from the baseline) to pixels.
struct Placement {
  P origin;
  Fix scale_x;  // hundredths of a pixel per glyph unit
  Fix scale_y;
  P at(Fix gx, Fix gy) const {
    return {origin.x + gx * scale_x / Unit, origin.y - gy * scale_y / Unit};
  }
  Fix length(Fix g) const { return g * scale_x / Unit; }
  Fix height(Fix g) const { return g * scale_y / Unit; }
};

void need(const Command& c, size_t n) {
  if (c.args.size() != n)
    throw std::runtime_error(c.name + ": expected " + std::to_string(n) + " numbers");
}

void run(Canvas& canvas, const Command& c, const Placement& t) {
  const auto& a = c.args;
  if (c.name == "line") {
    need(c, 4);
    draw_line(canvas, t.at(a[0], a[1]), t.at(a[2], a[3]));
  } else if (c.name == "bezier") {
    need(c, 8);
    draw_bezier(canvas, {t.at(a[0], a[1]), t.at(a[2], a[3]), t.at(a[4], a[5]), t.at(a[6], a[7])});
  } else if (c.name == "oval") {
    need(c, 4);
    draw_oval(canvas, t.at(a[0], a[1]), t.length(a[2]), t.height(a[3]));
  } else if (c.name == "ring") {
    need(c, 3);
    draw_ring(canvas, t.at(a[0], a[1]), t.length(a[2]));
  } else if (c.name == "box") {
    need(c, 3);
    draw_box(canvas, t.at(a[0], a[1]), t.length(a[2]));
  } else if (c.name == "dot") {
    need(c, 2);
    const P p = t.at(a[0], a[1]);
    stamp(canvas, to_pixel(p.x), to_pixel(p.y));
  } else if (c.name == "colour") {
    need(c, 1);
    canvas.style.colour = static_cast<int>(a[0] / Unit) & 3;
  } else if (c.name == "pen") {
    need(c, 1);
    canvas.style.radius = static_cast<int>(a[0] / Unit);
  } else if (c.name == "dash") {
    need(c, 2);
    canvas.style.dash_on = static_cast<int>(a[0] / Unit);
    canvas.style.dash_off = static_cast<int>(a[1] / Unit);
  } else {
    throw std::runtime_error("unknown command: " + c.name);
  }
}

void run_on_screen(Canvas& canvas, const Command& c) {
  // Screen commands take y down: flip it so Placement's y-up rule gives it back.
  Command flipped = c;
  const bool has_points = c.name != "colour" && c.name != "pen" && c.name != "dash";
  if (has_points) {
    const size_t points =
        c.name == "ring" || c.name == "box" || c.name == "oval" ? 1 : c.args.size() / 2;
    for (size_t k = 0; k < points; ++k) flipped.args[2 * k + 1] = -c.args[2 * k + 1];
  }
  const Placement identity{{0, 0}, Unit, Unit};
  run(canvas, flipped, identity);
}

void draw_text(Canvas& canvas, const std::map<char, Glyph>& glyphs, const Command& c,
               const std::string& text) {
  need(c, 4);
  Placement t{{c.args[0], c.args[1]}, c.args[2], c.args[3]};
  for (char ch : text) {
    const auto g = glyphs.find(ch);
    if (g == glyphs.end()) throw std::runtime_error(std::string("no glyph for ") + ch);
    for (const Command& s : g->second.strokes) run(canvas, s, t);
    t.origin.x += t.length(g->second.advance);
  }
}

std::vector<uint8_t> to_image(const Canvas& c) {
  std::vector<uint8_t> image(ImageSize, 0);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const int at = (y % 2) * OddBank + (y / 2) * BytesPerRow + x / 4;
      image[at] = static_cast<uint8_t>(image[at] | (c.pixels[y * Width + x] << (2 * (3 - x % 4))));
    }
  }
  image[0] = image[1] = TitleMark;
  return image;
}

// The picture as the program shows it (the first eight pixels in colour 1), in palette 1.
void write_png(const char* path, const std::vector<uint8_t>& image) {
  static const uint8_t Rgb[4][3] = {
      {0, 0, 0}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};
  std::FILE* f = std::fopen(path, "wb");
  if (!f) throw std::runtime_error(std::string("cannot write ") + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, Width, Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(Width * 3);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const int at = (y % 2) * OddBank + (y / 2) * BytesPerRow + x / 4;
      const uint8_t byte = at < 2 ? 0x55 : image[at];
      const int v = (byte >> (2 * (3 - x % 4))) & 3;
      std::copy_n(Rgb[v], 3, row.begin() + x * 3);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void draw_description(Canvas& canvas, std::istream& in) {
  std::map<char, Glyph> glyphs;
  Glyph* glyph = nullptr;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    try {
      const size_t hash = line.find('#');
      const size_t quote = line.find('"');
      if (hash != std::string::npos && (quote == std::string::npos || hash < quote))
        line.erase(hash);
      std::string text;
      if (quote != std::string::npos && (hash == std::string::npos || quote < hash)) {
        const size_t close = line.find('"', quote + 1);
        if (close == std::string::npos) throw std::runtime_error("unclosed string");
        text = line.substr(quote + 1, close - quote - 1);
        line.erase(quote);
      }
      std::istringstream words(line);
      Command c;
      if (!(words >> c.name)) continue;
      if (c.name == "glyph") {
        std::string ch, advance;
        words >> ch >> advance;
        if (ch.size() != 1) throw std::runtime_error("glyph takes one character");
        glyph = &glyphs[ch[0]];
        glyph->advance = parse_fixed(advance);
        continue;
      }
      if (c.name == "end") {
        glyph = nullptr;
        continue;
      }
      for (std::string w; words >> w;) c.args.push_back(parse_fixed(w));
      if (glyph) {
        glyph->strokes.push_back(c);
      } else if (c.name == "text") {
        draw_text(canvas, glyphs, c, text);
      } else {
        run_on_screen(canvas, c);
      }
    } catch (const std::exception& e) {
      throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: make_title SOURCE OUTPUT [PNG]\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    Canvas canvas;
    draw_description(canvas, in);
    const std::vector<uint8_t> image = to_image(canvas);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    if (argc == 4) write_png(argv[3], image);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_title: %s\n", e.what());
    return 1;
  }
  return 0;
}
