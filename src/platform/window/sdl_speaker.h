// The PC speaker's bell through SDL audio: the only code that opens an audio device.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace qg {

struct Speaker {
  SDL_AudioDeviceID device = 0;  // 0: no audio device, the bell is silent
  std::vector<int16_t> tone;     // one bell, ready to queue
};

// Opens the default audio device, or leaves the speaker silent without complaint.
void open_speaker(Speaker& s);
void close_speaker(Speaker& s);
// Sounds the bell unless one is still playing.
void ring_bell(Speaker& s);

}  // namespace qg
