// One cursor key while a Bezier is being shaped: the previous curve taken off from its
// record and the new one drawn and recorded, beside the bare pixel writes that costs.
#include <benchmark/benchmark.h>

#include <memory>

#include "edit/endpoint.h"
#include "edit/view_keys.h"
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

void BM_RubberBandCursorKey(benchmark::State& state) {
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
BENCHMARK(BM_RubberBandCursorKey);

// The floor: the same recorded entries put back and written again, nothing else.
void BM_FloorPixelWrites(benchmark::State& state) {
  bench::IdleFrontEnd front;
  auto p = shaping_program(front);
  const Curve& c = p->drawing.curves[p->drawing.current_curve];
  const PixelEntry* begin = p->drawing.pixel_store.data() + c.pixels_begin;
  const PixelEntry* end = p->drawing.pixel_store.data() + c.pixels_end;
  Machine& m = p->machine;
  for (auto _ : state) {
    for (const PixelEntry* e = end; e != begin;) {
      --e;
      put_pixel_unchecked(m, e->x, e->y, e->under);
    }
    for (const PixelEntry* e = begin; e != end; ++e) put_pixel_unchecked(m, e->x, e->y, 3);
    benchmark::DoNotOptimize(m.vram.data());
  }
  state.counters["entries"] = static_cast<double>(end - begin);
}
BENCHMARK(BM_FloorPixelWrites);

}  // namespace
}  // namespace qg
