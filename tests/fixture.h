// A fresh program on the emulated machine, driven by keys queued in the test. Reading a key
// when none is left ends the run the way the end of a script does.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program_end.h"
#include "shell/command_loop.h"
#include "program/program.h"
#include "shell/startup.h"

namespace qg::test {

class KeyQueue : public FrontEnd {
 public:
  uint16_t read_key(Machine&) override {
    if (keys.empty()) throw ProgramEnd{0, true};
    const uint16_t k = keys.front();
    keys.pop_front();
    return k;
  }
  bool key_ready(Machine&) override { return !keys.empty(); }
  uint32_t ticks(Machine&) override { return ++tick; }
  void bell(Machine&) override {}

  std::deque<uint16_t> keys;
  uint32_t tick = 0;
};

// A key queue that keeps the screen as it stood at every key read, so that a test sees each
// message while its dialog waited for the key that took it away.
class RecordingQueue : public KeyQueue {
 public:
  uint16_t read_key(Machine& m) override {
    screens.push_back(m.vram);
    return KeyQueue::read_key(m);
  }
  std::vector<std::array<uint8_t, VramSize>> screens;
};

// One element of a key sequence: a key, or text typed character by character.
struct Keys {
  Keys(uint16_t k) : key(k) {}  // NOLINT: implicit on purpose, for brace lists
  Keys(const char* t) : text(t) {}  // NOLINT
  uint16_t key = 0;
  std::string_view text;
};

// A current directory of the test's own, removed with everything in it afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::random_device random;
    do {
      path_ =
          std::filesystem::temp_directory_path() / ("quillograph-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Writes `bytes` as "qgst.ovr" in the current directory.
inline void write_title(const std::vector<uint8_t>& bytes) {
  std::ofstream out("qgst.ovr", std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The least a title picture must be: 16192 bytes starting FF FF.
inline std::vector<uint8_t> minimal_title() {
  std::vector<uint8_t> bytes(16192, 0);
  bytes[0] = bytes[1] = 0xFF;
  return bytes;
}

struct ProgramFixture : ::testing::Test {
  ProgramFixture() : program(std::make_unique<Program>()), p(*program) {
    p.machine.front = &queue;
  }

  // Start-up up to the first screen: the title picture (a minimal one, unless the test wrote
  // its own) and the sign-on notice, which takes the first key.
  void start() {
    if (!std::filesystem::exists("qgst.ovr")) write_title(minimal_title());
    // A fixture may have put its own key queue in place of `queue`, or a front end that
    // passes `queue` through.
    auto* own = dynamic_cast<KeyQueue*>(p.machine.front);
    (own ? own : &queue)->keys.push_front(keys::Space);
    start_up(p);
  }

  // Queues the keys and runs the command loop until they are used up. Returns true when
  // the program ended by itself (quit, fatal message) instead.
  bool press(std::initializer_list<Keys> ks) {
    for (const Keys& k : ks) {
      if (k.text.empty()) {
        queue.keys.push_back(k.key);
      } else {
        for (char c : k.text) queue.keys.push_back(key_for_char(c));
      }
    }
    try {
      command_loop(p);
    } catch (const ProgramEnd& end) {
      return !end.script_ended;
    }
  }

  // Presses the keys and reports the refusal beeps they caused.
  uint64_t beeps_of(std::initializer_list<Keys> ks) {
    const uint64_t before = p.machine.beeps;
    press(ks);
    return p.machine.beeps - before;
  }

  std::array<uint8_t, VramSize> vram() const { return p.machine.vram; }

  ScratchDirectory scratch;
  KeyQueue queue;
  std::unique_ptr<Program> program;
  Program& p;
};

}  // namespace qg::test
