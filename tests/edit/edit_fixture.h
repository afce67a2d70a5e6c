// A program for editing scenarios: keys pressed one at a time with the drawing tables
// checked after each, and the messages the program waited on written down.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "model_invariants.h"
#include "platform/keyboard.h"
#include "screen_text.h"

namespace qg::test {

struct EditFixture : ProgramFixture {
  // Whenever the program waits on the message line, the text of that message is kept.
  EditFixture() {
    queue.on_key_read = [this](Machine& m) {
      std::string text = waiting_message(m);
      if (!text.empty()) messages.push_back(std::move(text));
    };
  }

  // Each key on its own, so no redraw is deferred; the tables must hold after every one.
  void press_each(std::initializer_list<Keys> ks) {
    for (const Keys& k : ks) {
      press({k});
      ASSERT_EQ(model_violation(p.drawing, ranges_on_screen()), "")
          << "after key " << std::hex << k.key;
    }
  }
  bool ranges_on_screen() const {
    return p.edit.edit_mode != Viewscreen && p.settings.drawing_shown;
  }
  void repeat(uint16_t key, int n) {
    for (int i = 0; i < n; ++i) press_each({key});
  }

  // Fills the tables up to the given counts with deleted curves and endpoints.
  void fill_deleted(int curves, int endpoints) {
    Drawing& d = p.drawing;
    for (int i = d.curve_count; i < curves; ++i) d.curves[i].kind = KindDeleted;
    for (int i = d.endpoint_count; i < endpoints; ++i) d.endpoints[i].x = -1;
    d.curve_count = static_cast<uint16_t>(curves);
    d.current_curve = static_cast<int16_t>(curves);
    d.endpoint_count = static_cast<uint16_t>(endpoints);
  }

  // A straight line from the cursor, `steps` cursor steps to the right, committed.
  void straight_line_right(int steps) {
    press_each({keys::F1});
    repeat(keys::Right, steps);
    press_each({keys::F1, keys::F3});
  }

  // Bytes of video memory that differ from `before`; 0 when the screen is as it was.
  int screen_changes(const std::array<uint8_t, VramSize>& before) const {
    int n = 0;
    for (int i = 0; i < VramSize; ++i) n += before[i] != p.machine.vram[i] ? 1 : 0;
    return n;
  }

  const Curve& curve(int i) const { return p.drawing.curves[i]; }
  EditMode mode() const { return p.edit.edit_mode; }

  std::vector<std::string> messages;  // the messages the program waited on, oldest first
};

}  // namespace qg::test
