// Cursor movement through the command loop, beside the bare pixel writes of one marker move.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "screen/cga.h"
#include "shell/command_loop.h"
#include "program/program.h"
#include "shell/startup.h"
#include "started_program.h"

namespace {

void BM_CursorKeyThroughCommandLoop(benchmark::State& state) {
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
BENCHMARK(BM_CursorKeyThroughCommandLoop);

// The floor: the 13 restores and 13 writes of one marker move, nothing else.
void BM_FloorMarkerPixelWrites(benchmark::State& state) {
  qg::Machine m;
  int x = 150;
  for (auto _ : state) {
    for (int d = -3; d <= 3; ++d) {
      qg::put_pixel_unchecked(m, x + d, 100 + d, 0);
      qg::put_pixel_unchecked(m, x + d, 100 - d, 0);
    }
    benchmark::DoNotOptimize(m.vram.data());
    x = x == 150 ? 151 : 150;
    for (int d = -3; d <= 3; ++d) {
      qg::put_pixel_unchecked(m, x + d, 100 + d, 3);
      qg::put_pixel_unchecked(m, x + d, 100 - d, 3);
    }
    benchmark::DoNotOptimize(m.vram.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloorMarkerPixelWrites);

}  // namespace
