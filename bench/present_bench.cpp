// Presenting one frame: video memory turned into the window's 32-bit pixels and written into
// a texture's memory, beside its floor, a plain copy of the same number of output bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/frame.h"
#include "platform/machine.h"

namespace {

constexpr int TexturePitch = qg::GraphicsFrameWidth * 4;  // an XRGB8888 texture of 320 x 200
constexpr int FrameBytes = TexturePitch * qg::FrameHeight;

std::unique_ptr<qg::Machine> busy_screen() {
  auto m = std::make_unique<qg::Machine>();
  m->video_mode = 4;
  m->colour_select_port = 0x30;
  for (int i = 0; i < qg::ScreenImageSize; ++i) m->vram[i] = static_cast<uint8_t>(i * 37);
  return m;
}

void BM_PresentFrame(benchmark::State& state) {
  const auto m = busy_screen();
  qg::FrameTable table;
  std::vector<uint32_t> texture(FrameBytes / 4);
  for (auto _ : state) {
    qg::write_frame(*m, table, texture.data(), TexturePitch);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FrameBytes);
}
BENCHMARK(BM_PresentFrame);

void BM_PresentFloor(benchmark::State& state) {
  const std::vector<uint8_t> source(FrameBytes, 0x55);
  std::vector<uint8_t> texture(FrameBytes);
  for (auto _ : state) {
    std::memcpy(texture.data(), source.data(), FrameBytes);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FrameBytes);
}
BENCHMARK(BM_PresentFloor);

}  // namespace
