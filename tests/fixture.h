// A fresh program on the emulated machine, run in a scratch directory of its own and driven
// by keys queued in the test through the fake front end.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fake_front_end.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program_end.h"
#include "program/program.h"
#include "scratch_directory.h"
#include "screen/cursor.h"
#include "shell/command_loop.h"
#include "shell/startup.h"

namespace qg::test {

// One element of a key sequence: a key, or text typed character by character.
struct Keys {
  Keys(uint16_t k) : key(k) {}      // NOLINT: implicit on purpose, for brace lists
  Keys(const char* t) : text(t) {}  // NOLINT
  // A lone character would be a key without its scan code, which no keyboard delivers:
  // type it as text instead.
  Keys(char) = delete;
  uint16_t key = 0;
  std::string_view text;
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
  ProgramFixture() : program(std::make_unique<Program>()), p(*program) { p.machine.front = &queue; }

  // Start-up up to the first screen: the title picture (a minimal one, unless the test wrote
  // its own) and the sign-on notice, which takes the first key.
  void start() {
    if (!std::filesystem::exists("qgst.ovr")) write_title(minimal_title());
    queue.keys.push_front(keys::Space);
    start_up(p);
  }

  // Queues keys without running: a dialog must find all its keys waiting, since running out
  // of keys ends the run in the middle of it.
  void queue_keys(std::initializer_list<Keys> ks) { queue_keys(std::vector<Keys>(ks)); }
  void queue_keys(const std::vector<Keys>& ks) {
    for (const Keys& k : ks) {
      if (k.text.empty()) {
        queue.keys.push_back(k.key);
      } else {
        for (char c : k.text) queue.keys.push_back(key_for_char(c));
      }
    }
  }

  // Queues the keys and runs the command loop until they are used up. Returns true when
  // the program ended by itself (quit, fatal message) instead.
  bool press(std::initializer_list<Keys> ks) {
    queue_keys(ks);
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
  // The screen as it is without the cursor marker, which is put back afterwards.
  std::array<uint8_t, VramSize> screen_without_cursor() {
    draw_cursor(p, CursorRemove);
    const auto screen = vram();
    draw_cursor(p, CursorDrawFresh);
    return screen;
  }

  ScratchDirectory scratch{ScratchDirectory::MadeCurrent};
  FakeFrontEnd queue;
  std::unique_ptr<Program> program;
  Program& p;
};

}  // namespace qg::test
