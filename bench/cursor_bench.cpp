// Cursor movement through the command loop, beside the least work of one marker move.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "marker.h"
#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "program/program.h"
#include "screen/cga.h"
#include "shell/command_loop.h"
#include "shell/startup.h"
#include "started_program.h"

namespace {

void BM_CursorKey(benchmark::State& state) {
  qg::bench::IdleFrontEnd front;  // no key waits: every move is drawn at once
  auto program = qg::bench::started_program(front);
  bool right = true;
  for (auto _ : state) {
    qg::dispatch_key(*program, right ? qg::keys::Right : qg::keys::Left);
    right = !right;
  }
  benchmark::DoNotOptimize(program->machine.vram.data());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CursorKey);

// The floor: one marker move at a position known only at run time, nothing else: the 13
// colours kept at the old place put back, 13 colours kept at the new place, 13 written.
void BM_CursorFloor(benchmark::State& state) {
  qg::Machine m;
  std::array<int, 13> kept{};
  int x = 150;
  int y = 100;
  for (auto _ : state) {
    size_t k = 0;
    qg::bench::marker_pixels(
        x, y, [&](int px, int py) { qg::put_pixel_unchecked(m, px, py, kept[k++]); });
    x ^= 1;
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    k = 0;
    qg::bench::marker_pixels(x, y, [&](int px, int py) {
      kept[k++] = qg::get_pixel_unchecked(m, px, py);
      qg::put_pixel_unchecked(m, px, py, 3);
    });
    benchmark::DoNotOptimize(m.vram.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CursorFloor);

}  // namespace
