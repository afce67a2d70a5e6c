// The window's keyboard as the keyboard BIOS would deliver it: a pure mapping from a desktop
// key press (or a typed character) to a BIOS key. No windowing library reaches past this line;
// the window front end translates its own key codes into `DeskKey` first.
#pragma once

#include <array>
#include <cstdint>

namespace qg {

// Desktop keys the program cares about. Grey keys and keypad keys are told apart because
// NumLock and Shift act only on the keypad (and Shift on the grey cursor keys).
enum class DeskKey {
  Other,
  // clang-format off
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Insert, Delete, Home, End, PageUp, PageDown, Up, Down, Left, Right,       // grey keys
  Kp0, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9, KpPeriod,                // keypad
  KpPlus, KpMinus, KpMultiply, KpDivide, KpEnter,
  Escape, Return, Backspace, Tab, Space,
  LetterA, LetterB, LetterC, LetterD, LetterE, LetterF, LetterG, LetterH,   // for Ctrl with
  LetterI, LetterJ, LetterK, LetterL, LetterM, LetterN, LetterO, LetterP,   // a letter; alone
  LetterQ, LetterR, LetterS, LetterT, LetterU, LetterV, LetterW, LetterX,   // they come as
  LetterY, LetterZ,                                                         // typed text
  Pause,                                                                     // Ctrl-Break
  // clang-format on
};

struct DeskPress {
  DeskKey key = DeskKey::Other;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
};

inline constexpr uint16_t NoKey = 0;  // the press delivers nothing (the BIOS never gives 0000h)

// The BIOS key of a key press, or NoKey when it is not one of ours or comes as typed text.
uint16_t bios_key_for_press(const DeskPress& press);
// The BIOS key of a character from text input: printable ASCII (33..126) with the scan code
// of its US key; NoKey for anything else (space arrives as a key press).
uint16_t bios_key_for_text(char32_t c);

// The keyboard BIOS's type-ahead buffer: keys wait here until the program reads them.
inline constexpr int KeyBufferSize = 15;
struct KeyBuffer {
  std::array<uint16_t, KeyBufferSize> keys{};
  int first = 0;  // index of the oldest key
  int count = 0;  // 0..KeyBufferSize
};

// Adds a key at the end; false (and the key is dropped) when the buffer is full.
bool buffer_key(KeyBuffer& b, uint16_t key);
// Removes and returns the oldest key; NoKey when the buffer is empty.
uint16_t take_key(KeyBuffer& b);

}  // namespace qg
