// The bell is a square wave of the speaker's beep frequency. No other sound is made.
#include "platform/window/sdl_speaker.h"

namespace qg {
namespace {

constexpr int SampleRate = 22050;
constexpr int BellHertz = 896;
constexpr int BellMilliseconds = 500;
constexpr int16_t BellAmplitude = 4000;  // of 32767: audible, not harsh
constexpr Uint16 BufferSamples = 1024;

std::vector<int16_t> square_wave() {
  const int samples = SampleRate * BellMilliseconds / 1000;
  std::vector<int16_t> wave(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    // Half periods counted in whole samples: i * 2f / rate, odd halves low.
    const bool high = (static_cast<long>(i) * 2 * BellHertz / SampleRate) % 2 == 0;
    wave[static_cast<size_t>(i)] = high ? BellAmplitude : static_cast<int16_t>(-BellAmplitude);
  }
  return wave;
}

}  // namespace

void open_speaker(Speaker& s) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // No device listed: opening the default one would only fill the terminal with the sound
  // system's complaints. (-1 means the backend cannot list them; then try.)
  if (SDL_GetNumAudioDevices(0) == 0) return;
  SDL_AudioSpec want{};
  want.freq = SampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BufferSamples;
  SDL_AudioSpec have{};
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s.device == 0) return;
  s.tone = square_wave();
  SDL_PauseAudioDevice(s.device, 0);
}

void close_speaker(Speaker& s) {
  if (s.device != 0) SDL_CloseAudioDevice(s.device);
  s.device = 0;
}

void ring_bell(Speaker& s) {
  if (s.device == 0 || SDL_GetQueuedAudioSize(s.device) != 0) return;
  SDL_QueueAudio(s.device, s.tone.data(), static_cast<Uint32>(s.tone.size() * sizeof(int16_t)));
}

}  // namespace qg
