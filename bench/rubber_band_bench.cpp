// One cursor key while a Bezier is being shaped: the previous curve taken off from its
// record and the new one drawn and recorded, the cursor marker moved, beside the least work
// of that kind.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "edit/endpoint.h"
#include "edit/view_keys.h"
#include "marker.h"
#include "model/viewport.h"
#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "program/program.h"
#include "screen/cga.h"
#include "shell/startup.h"
#include "started_program.h"

namespace qg {
namespace {

// A program in CurveShaping: a curve across most of the screen whose second control point
// has been pulled well away from the line.
std::unique_ptr<Program> shaping_program(bench::IdleFrontEnd& front) {
  auto p = bench::started_program(front);  // no key waits: every cursor key redraws at once
  p->view.cursor_step = 30;                // ten pixels at zoom 3
  for (int i = 0; i < 12; ++i) move_cursor(*p, scan_codes::Left);
  define_endpoint(*p);
  for (int i = 0; i < 24; ++i) move_cursor(*p, scan_codes::Right);
  define_endpoint(*p);
  for (int i = 0; i < 8; ++i) move_cursor(*p, scan_codes::Up);
  return p;
}

void BM_RubberBandKey(benchmark::State& state) {
  bench::IdleFrontEnd front;
  auto p = shaping_program(front);
  int k = 0;
  for (auto _ : state) {
    move_cursor(*p, (k++ & 1) ? scan_codes::Up : scan_codes::Down);
    benchmark::DoNotOptimize(p->machine.vram.data());
  }
  const Curve& c = p->drawing.curves[p->drawing.current_curve];
  state.counters["entries"] = static_cast<double>(c.pixels_end - c.pixels_begin);
}
BENCHMARK(BM_RubberBandKey);

// The floor: the least a key must do. The marker's 13 colours put back, the band's recorded
// entries put back in reverse, the same entries recorded again (colour under read, entry
// written, pixel written), and the marker's 13 colours kept and its pixels written.
void BM_RubberBandFloor(benchmark::State& state) {
  bench::IdleFrontEnd front;
  auto p = shaping_program(front);
  const Curve& c = p->drawing.curves[p->drawing.current_curve];
  std::vector<PixelEntry> entries(p->drawing.pixel_store.data() + c.pixels_begin,
                                  p->drawing.pixel_store.data() + c.pixels_end);
  Machine& m = p->machine;
  std::array<int, 13> kept{};
  const int x = p->view.cursor.x / p->view.zoom, y = p->view.cursor.y / p->view.zoom;
  for (auto _ : state) {
    size_t k = 0;
    bench::marker_pixels(x, y, [&](int px, int py) { put_pixel_unchecked(m, px, py, kept[k++]); });
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      put_pixel_unchecked(m, e->x, e->y, e->under);
    }
    for (PixelEntry& e : entries) {
      e.under = static_cast<int16_t>(get_pixel_unchecked(m, e.x, e.y));
      put_pixel_unchecked(m, e.x, e.y, 3);
    }
    k = 0;
    bench::marker_pixels(x, y, [&](int px, int py) {
      kept[k++] = get_pixel_unchecked(m, px, py);
      put_pixel_unchecked(m, px, py, 3);
    });
    benchmark::DoNotOptimize(entries.data());
    benchmark::DoNotOptimize(m.vram.data());
  }
  state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_RubberBandFloor);

}  // namespace
}  // namespace qg
