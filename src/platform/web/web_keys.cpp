/*
 * Maps a browser key event to a BIOS key in one of two ways. Keys listed in the table are matched
 * by their physical code and go through the desktop press mapping with all their modifiers. Any
 * other key goes by the one character byte it gives, through the Ctrl-letter mapping or the text
 * mapping.
 */
#include "platform/web/web_keys.h"

#include "platform/desk_keys.h"

namespace qg {
namespace {

struct WebKeyRow {
  std::string_view code;
  DeskKey key;
};

// Matched by exact, case-sensitive comparison with the event's code, so an unlisted code such as
// "KeyQ" or "Digit1" yields DeskKey::Other and falls through to the character path.
constexpr WebKeyRow WebKeys[] = {
    {"F1", DeskKey::F1},
    {"F2", DeskKey::F2},
    {"F3", DeskKey::F3},
    {"F4", DeskKey::F4},
    {"F5", DeskKey::F5},
    {"F6", DeskKey::F6},
    {"F7", DeskKey::F7},
    {"F8", DeskKey::F8},
    {"F9", DeskKey::F9},
    {"F10", DeskKey::F10},
    {"Insert", DeskKey::Insert},
    {"Delete", DeskKey::Delete},
    {"Home", DeskKey::Home},
    {"End", DeskKey::End},
    {"PageUp", DeskKey::PageUp},
    {"PageDown", DeskKey::PageDown},
    {"ArrowUp", DeskKey::Up},
    {"ArrowDown", DeskKey::Down},
    {"ArrowLeft", DeskKey::Left},
    {"ArrowRight", DeskKey::Right},
    {"Numpad0", DeskKey::Kp0},
    {"Numpad1", DeskKey::Kp1},
    {"Numpad2", DeskKey::Kp2},
    {"Numpad3", DeskKey::Kp3},
    {"Numpad4", DeskKey::Kp4},
    {"Numpad5", DeskKey::Kp5},
    {"Numpad6", DeskKey::Kp6},
    {"Numpad7", DeskKey::Kp7},
    {"Numpad8", DeskKey::Kp8},
    {"Numpad9", DeskKey::Kp9},
    {"NumpadDecimal", DeskKey::KpPeriod},
    {"NumpadAdd", DeskKey::KpPlus},
    {"NumpadSubtract", DeskKey::KpMinus},
    {"NumpadMultiply", DeskKey::KpMultiply},
    {"NumpadDivide", DeskKey::KpDivide},
    {"NumpadEnter", DeskKey::KpEnter},
    {"Escape", DeskKey::Escape},
    {"Enter", DeskKey::Return},
    {"Backspace", DeskKey::Backspace},
    {"Tab", DeskKey::Tab},
    {"Space", DeskKey::Space},
    {"Pause", DeskKey::Pause},
};

DeskKey desk_key(std::string_view code) {
  for (const WebKeyRow& row : WebKeys) {
    if (row.code == code) return row.key;
  }
  return DeskKey::Other;
}

// The one ASCII character a key gives; 0 for a named key ("Shift", "Dead") or anything wider.
char32_t single_character(std::string_view key) {
  if (key.size() != 1) return 0;
  // The cast keeps a byte from 80h up from turning negative when it is widened, should char be
  // signed.
  return static_cast<unsigned char>(key[0]);
}

}  // namespace

uint16_t bios_key_for_web(const WebKeyEvent& e) {
  // AltGr types characters; it is neither Ctrl nor Alt to the program.
  const bool ctrl = e.ctrl && !e.alt_graph;
  const bool alt = e.alt && !e.alt_graph;
  const DeskKey key = desk_key(e.code);
  if (key != DeskKey::Other) {
    DeskPress press;
    press.key = key;
    press.shift = e.shift;
    press.ctrl = ctrl;
    press.alt = alt;
    press.num_lock = e.num_lock;
    return bios_key_for_press(press);
  }
  // Alt with a character key gives nothing, while Alt with a listed key has already been passed to
  // bios_key_for_press above.
  if (alt) return NoKey;
  if (ctrl) return bios_key_for_ctrl_letter(single_character(e.key));
  return bios_key_for_text(single_character(e.key));
}

}  // namespace qg
