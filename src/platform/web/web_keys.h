// The browser's keyboard as the keyboard BIOS would deliver it: a key event's physical key
// (`KeyboardEvent.code`), the character it gives in the user's layout (`KeyboardEvent.key`) and
// its modifiers, mapped to a BIOS key through the same desktop mapping as the window's.
#pragma once

#include <cstdint>
#include <string_view>

namespace qg {

struct WebKeyEvent {
  std::string_view code;  // the physical key, e.g. "ArrowLeft", "Numpad7", "KeyQ"
  std::string_view key;   // what it gives, e.g. "ArrowLeft", "7", "q", "@", "Dead"
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool alt_graph = false;  // AltGr: Ctrl and Alt as some systems report it, to type a character
  bool num_lock = false;
};

// The BIOS key of a key event; NoKey (0) when it gives none. The function, cursor and keypad
// keys go by their physical key; everything else by its character, so any layout types what
// its keys show; Ctrl with a letter gives that control character.
uint16_t bios_key_for_web(const WebKeyEvent& e);

}  // namespace qg
