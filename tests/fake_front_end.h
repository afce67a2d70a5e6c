// The front end every test drives the program through: keys the test queued, a clock that
// moves one tick a read, and a look at the machine at each read. Reading a key when none is
// left ends the run the way the end of a script does.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/front_end.h"
#include "platform/machine.h"
#include "platform/program_end.h"

namespace qg::test {

class FakeFrontEnd : public FrontEnd {
 public:
  // Runs `on_key_read`, keeps the screen when recording, then hands over the next key.
  uint16_t read_key(Machine& m) override {
    if (on_key_read) on_key_read(m);
    ++key_reads;
    if (record_screens) screens.push_back(m.vram);
    if (keys.empty()) throw ProgramEnd{0, true};
    const uint16_t k = keys.front();
    keys.pop_front();
    return k;
  }
  bool key_ready(Machine&) override { return !keys.empty(); }
  // Returns `next_tick` and moves it on, back to 0 at `midnight`; then runs `on_tick_read`.
  uint32_t ticks(Machine& m) override {
    const uint32_t t = next_tick;
    next_tick = t + 1 == midnight ? 0 : t + 1;
    ++tick_reads;
    if (on_tick_read) on_tick_read(m, t);
    return t;
  }
  void bell(Machine&) override {}

  std::deque<uint16_t> keys;
  // Before each key is taken, with the machine as the program left it. May queue keys, or
  // end the run there by throwing ProgramEnd.
  std::function<void(Machine&)> on_key_read;
  // After each clock read, with the count it returned.
  std::function<void(Machine&, uint32_t)> on_tick_read;
  // While set, the screen as it stood at every key read is kept in `screens`, so that a test
  // sees each message while its dialog waited for the key that took it away.
  bool record_screens = false;
  std::vector<std::array<uint8_t, VramSize>> screens;
  int key_reads = 0;  // the read that found no key included
  int tick_reads = 0;
  uint32_t next_tick = 1;
  // Like the BIOS count at midnight, the count goes back to 0 here; 0: only where 32 bits
  // run out.
  uint32_t midnight = 0;
};

}  // namespace qg::test
