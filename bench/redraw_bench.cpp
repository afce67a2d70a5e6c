// Full redraw of a drawing that fills the PixelStore, with a template shown, at each zoom,
// each beside a floor measured in the same run: writing the same pixels with
// put_pixel_unchecked and copying the template's bytes once, nothing else.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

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

void redraw_full(benchmark::State& state, int zoom) {
  bench::IdleFrontEnd keys;
  auto p = filled_program(zoom, keys);
  for (auto _ : state) {
    redraw_screen(*p, CursorCare::KeepOnTop);
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(p->drawing.pixel_next);
  state.counters["curves"] = p->drawing.curve_count;
}

void redraw_floor(benchmark::State& state, int zoom) {
  bench::IdleFrontEnd keys;
  auto p = filled_program(zoom, keys);
  Machine& m = p->machine;
  const PixelEntry* store = p->drawing.pixel_store.data();
  const int32_t n = p->drawing.pixel_next;
  for (auto _ : state) {
    std::memcpy(m.vram.data(), p->template_image.data(), TemplateBytes);
    for (int32_t i = 0; i < n; ++i) put_pixel_unchecked(m, store[i].x, store[i].y, 3);
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(n);
}

const bool registered = [] {
  for (int zoom : {1, 3, 6}) {
    const std::string z = std::to_string(zoom);
    benchmark::RegisterBenchmark(("redraw/zoom" + z).c_str(), redraw_full, zoom);
    benchmark::RegisterBenchmark(("redraw_floor/zoom" + z).c_str(), redraw_floor, zoom);
  }
  return true;
}();

}  // namespace
}  // namespace qg
