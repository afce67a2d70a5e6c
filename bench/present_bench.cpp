// Presenting one frame: video memory turned into RGB rows and laid into a texture's pixel
// buffer, beside its floor, a plain copy of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/cga_colours.h"
#include "platform/machine.h"
#include "platform/window/window_picture.h"

namespace {

constexpr int TexturePitch = 320 * 3;  // an RGB24 streaming texture of 320 x 200
constexpr int FrameBytes = TexturePitch * 200;

std::unique_ptr<qg::Machine> busy_screen() {
  auto m = std::make_unique<qg::Machine>();
  m->video_mode = 4;
  m->colour_select_port = 0x30;
  for (int i = 0; i < qg::ScreenImageSize; ++i) m->vram[i] = static_cast<uint8_t>(i * 37);
  return m;
}

void BM_PresentFrame(benchmark::State& state) {
  const auto m = busy_screen();
  std::vector<uint8_t> rgb;
  std::vector<uint8_t> texture(FrameBytes);
  for (auto _ : state) {
    int width = 0, height = 0;
    qg::render_screen(*m, rgb, width, height);
    qg::copy_rows(rgb, width, height, texture.data(), TexturePitch);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FrameBytes);
}
BENCHMARK(BM_PresentFrame);

void BM_FrameCopyFloor(benchmark::State& state) {
  const std::vector<uint8_t> source(FrameBytes, 0x55);
  std::vector<uint8_t> texture(FrameBytes);
  for (auto _ : state) {
    std::memcpy(texture.data(), source.data(), FrameBytes);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FrameBytes);
}
BENCHMARK(BM_FrameCopyFloor);

}  // namespace
