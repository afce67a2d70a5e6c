// The browser's key events against the keys the PC keyboard gives: what each physical key
// and layout character becomes, in the cases where the two disagree.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include "platform/desk_keys.h"
#include "platform/keyboard.h"

namespace qg::test {
namespace {

struct WebCase {
  const char* code;
  const char* key;
  bool shift, ctrl, alt, alt_graph, num_lock;
  uint16_t expected;
};

TEST(WebKeys, EventsGiveTheBiosKeys) {
  const WebCase cases[] = {
      // Function and cursor keys by their physical key, whatever the layout calls them.
      {"F1", "F1", false, false, false, false, false, keys::F1},
      {"F10", "F10", true, false, false, false, false, keys::F10},
      {"Insert", "Insert", false, false, false, false, false, keys::Ins},
      {"Delete", "Delete", false, false, false, false, false, keys::Del},
      {"ArrowLeft", "ArrowLeft", false, false, false, false, false, keys::Left},
      {"ArrowLeft", "ArrowLeft", true, false, false, false, false, 0x4B34},  // Shift: digit 4
      {"PageDown", "PageDown", false, false, false, false, false, keys::PgDn},
      {"Escape", "Escape", false, false, false, false, false, keys::Esc},
      {"Enter", "Enter", false, false, false, false, false, keys::Enter},
      {"Backspace", "Backspace", false, false, false, false, false, keys::Backspace},
      {"Tab", "Tab", false, false, false, false, false, keys::Tab},
      {"Space", " ", false, false, false, false, false, keys::Space},
      // The keypad: NumLock chooses digit or cursor key, as on the PC.
      {"Numpad7", "7", false, false, false, false, true, 0x4737},
      {"Numpad7", "Home", false, false, false, false, false, keys::Home},
      {"NumpadAdd", "+", false, false, false, false, true, 0x4E2B},
      {"NumpadEnter", "Enter", false, false, false, false, true, keys::Enter},
      // Characters as the layout gives them: a German Z key gives y, AltGr+Q gives @.
      {"KeyZ", "y", false, false, false, false, false, 0x1579},
      {"KeyQ", "Q", true, false, false, false, false, 0x1051},
      {"KeyQ", "@", false, true, true, true, false, 0x0340},
      {"Digit2", "\"", true, false, false, false, false, 0x2822},
      {"Slash", "?", true, false, false, false, false, 0x353F},
      // Ctrl with the key that shows the letter in this layout; Alt gives nothing.
      {"KeyC", "c", false, true, false, false, false, keys::CtrlC},
      {"KeyZ", "y", false, true, false, false, false, 0x1519},
      {"KeyA", "A", true, true, false, false, false, 0x1E01},
      {"KeyA", "a", false, false, true, false, false, NoKey},
      {"Digit1", "1", false, true, false, false, false, NoKey},
      // Keys the program has no use for, and characters beyond its keyboard.
      {"ShiftLeft", "Shift", true, false, false, false, false, NoKey},
      {"Quote", "Dead", false, false, false, false, false, NoKey},
      {"KeyE", "\xC3\xA9", false, false, false, false, false, NoKey},
      {"F11", "F11", false, false, false, false, false, NoKey},
  };
  for (const WebCase& c : cases) {
    WebKeyEvent e;
    e.code = c.code;
    e.key = c.key;
    e.shift = c.shift;
    e.ctrl = c.ctrl;
    e.alt = c.alt;
    e.alt_graph = c.alt_graph;
    e.num_lock = c.num_lock;
    EXPECT_EQ(bios_key_for_web(e), c.expected) << c.code << " / " << c.key;
  }
}

}  // namespace
}  // namespace qg::test
