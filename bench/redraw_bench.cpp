// Full redraw of a drawing that fills the PixelStore, with a template shown, at each zoom,
// each beside a floor measured in the same run: the template's bytes moved as that zoom
// shows them, and the same pixels recorded plainly, nothing else.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/front_end.h"
#include "program/program.h"
#include "screen/cga.h"
#include "screen/redraw.h"
#include "screen/render.h"
#include "shell/startup.h"
#include "started_program.h"

namespace qg {
namespace {

constexpr int TemplateBytes = ScreenHeight * BytesPerGraphicsRow;  // the 200 rows of the picture

struct PixelRect {
  int left, top, right, bottom;
};

// The screen pixels that show the sheet at each zoom (scroll 0 at zooms 1 and 3).
PixelRect sheet_pixels(int zoom) {
  if (zoom == 6) return {80, 48, 239, 147};
  return {0, 0, ScreenWidth - 1, ScreenHeight - 1};
}

Point unit_at(const Program& p, int px, int py) {
  return Point{static_cast<int16_t>((px - p.view.scroll_x) * p.view.zoom),
               static_cast<int16_t>((py - p.view.scroll_y) * p.view.zoom)};
}

void add_endpoint_at(Drawing& d, Point at) {
  if (find_endpoint_at(d, at) >= 0 || d.endpoint_count >= EndpointCapacity) return;
  d.endpoints[d.endpoint_count++] = Endpoint{at.x, at.y, NoLink, {}};
}

// Bezier curves across the visible sheet, added while the store still takes them whole.
void fill_drawing(Program& p) {
  const PixelRect r = sheet_pixels(p.view.zoom);
  const int w = r.right - r.left, h = r.bottom - r.top;
  Drawing& d = p.drawing;
  for (int k = 0; d.curve_count < CurveCapacity; ++k) {
    Curve& c = d.curves[d.curve_count];
    c = Curve{};
    c.kind = KindBezier;
    c.weight = static_cast<int16_t>(k % 5 == 4 ? -100 : 100);
    c.start = unit_at(p, r.left + 2, r.top + 2 + (k * 7) % (h - 4));
    c.control1 = unit_at(p, r.left + w / 3, r.top + (k * 11) % h);
    c.control2 = unit_at(p, r.left + 2 * w / 3, r.bottom - (k * 5) % h);
    c.end = unit_at(p, r.right - 2, r.top + 2 + (k * 13) % (h - 4));
    c.pixels_begin = d.pixel_next;
    draw_curve(p, d.curve_count, CursorCare::Ignore);
    if (p.render.store_full) break;
    d.pixel_next = c.pixels_end;
    add_endpoint_at(d, c.start);
    add_endpoint_at(d, c.end);
    ++d.curve_count;
  }
  p.render.store_full = false;
}

// A redraw that fits never waits for a key; none is ever given.
std::unique_ptr<Program> filled_program(int zoom, bench::IdleFrontEnd& keys) {
  auto p = bench::started_program(keys);
  p->view.zoom = static_cast<int16_t>(zoom);
  p->view.scroll_x = static_cast<int16_t>(zoom == 6 ? 80 : 0);
  p->view.scroll_y = static_cast<int16_t>(zoom == 6 ? 48 : 0);
  uint32_t seed = 1;
  for (uint8_t& b : p->template_image) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  p->settings.template_present = 1;
  p->settings.template_shown = 1;
  fill_drawing(*p);
  redraw_screen(*p, CursorCare::KeepOnTop);
  return p;
}

void BM_Redraw(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  bench::IdleFrontEnd keys;
  auto p = filled_program(zoom, keys);
  for (auto _ : state) {
    redraw_screen(*p, CursorCare::KeepOnTop);
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(p->drawing.pixel_next);
  state.counters["curves"] = p->drawing.curve_count;
}
BENCHMARK(BM_Redraw)->Arg(1)->Arg(3)->Arg(6);

// The template's bytes moved as each zoom shows them: at zoom 3 row by row as they are, at
// zoom 1 each byte looked up as the three it becomes, at zoom 6 two bytes looked up as one.
void move_template(const Program& p, int zoom, Machine& m, const std::array<uint32_t, 256>& wide,
                   const std::array<uint8_t, 256>& half) {
  if (zoom == 3) {
    std::memcpy(m.vram.data(), p.template_image.data(), TemplateBytes);
  } else if (zoom == 1) {
    for (int i = 0; i < TemplateBytes / 3; ++i) {
      std::memcpy(&m.vram[static_cast<size_t>(3 * i)], &wide[p.template_image[i]], 3);
    }
  } else {
    for (int i = 0; i < TemplateBytes / 4; ++i) {
      m.vram[static_cast<size_t>(i)] = static_cast<uint8_t>(half[p.template_image[2 * i]] << 4 |
                                                            half[p.template_image[2 * i + 1]]);
    }
  }
}

// The least work of the same kind: the template moved, and every pixel the redraw records
// recorded plainly (the colour under it read, its entry written, the pixel written).
void BM_RedrawFloor(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  bench::IdleFrontEnd keys;
  auto p = filled_program(zoom, keys);
  Machine& m = p->machine;
  const std::vector<PixelEntry> pixels(p->drawing.pixel_store.begin(),
                                       p->drawing.pixel_store.begin() + p->drawing.pixel_next);
  std::vector<PixelEntry> entries(pixels.size());
  std::array<uint32_t, 256> wide{};
  std::array<uint8_t, 256> half{};
  for (int b = 0; b < 256; ++b) {
    wide[static_cast<size_t>(b)] = static_cast<uint32_t>(b * 0x010101);
    half[static_cast<size_t>(b)] = static_cast<uint8_t>(b >> 4);
  }
  for (auto _ : state) {
    move_template(*p, zoom, m, wide, half);
    PixelEntry* out = entries.data();
    for (const PixelEntry& e : pixels) {
      *out++ = PixelEntry{e.x, e.y, static_cast<int16_t>(get_pixel_unchecked(m, e.x, e.y))};
      put_pixel_unchecked(m, e.x, e.y, 3);
    }
    benchmark::DoNotOptimize(entries.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(pixels.size());
}
BENCHMARK(BM_RedrawFloor)->Arg(1)->Arg(3)->Arg(6);

}  // namespace
}  // namespace qg
