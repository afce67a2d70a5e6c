// Keys as the keyboard BIOS delivers them: scan code << 8 | character code, with the scan
// codes of a US keyboard.
#pragma once

#include <cstdint>

namespace qg {

inline constexpr uint16_t make_key(int scan, int ch) {
  return static_cast<uint16_t>(scan << 8 | ch);
}

// The character code of a key: 0 for the keys that have none (function and cursor keys).
inline constexpr uint8_t key_char(uint16_t key) { return static_cast<uint8_t>(key & 0xFF); }
inline constexpr uint8_t key_scan(uint16_t key) { return static_cast<uint8_t>(key >> 8); }

// Scan codes of the keys the program names. The keypad's cursor block runs from Home to PgDn
// and includes its minus, 5 and plus keys.
namespace scan_codes {
inline constexpr uint8_t Esc = 0x01;
inline constexpr uint8_t Backspace = 0x0E;
inline constexpr uint8_t Tab = 0x0F;
inline constexpr uint8_t Enter = 0x1C;
inline constexpr uint8_t C = 0x2E;
inline constexpr uint8_t Slash = 0x35;
inline constexpr uint8_t KpMultiply = 0x37;
inline constexpr uint8_t Space = 0x39;
inline constexpr uint8_t F1 = 0x3B;
inline constexpr uint8_t F2 = 0x3C;
inline constexpr uint8_t F3 = 0x3D;
inline constexpr uint8_t F4 = 0x3E;
inline constexpr uint8_t F5 = 0x3F;
inline constexpr uint8_t F6 = 0x40;
inline constexpr uint8_t F7 = 0x41;
inline constexpr uint8_t F8 = 0x42;
inline constexpr uint8_t F9 = 0x43;
inline constexpr uint8_t F10 = 0x44;
inline constexpr uint8_t Home = 0x47;
inline constexpr uint8_t Up = 0x48;
inline constexpr uint8_t PgUp = 0x49;
inline constexpr uint8_t KpMinus = 0x4A;
inline constexpr uint8_t Left = 0x4B;
inline constexpr uint8_t Kp5 = 0x4C;
inline constexpr uint8_t Right = 0x4D;
inline constexpr uint8_t KpPlus = 0x4E;
inline constexpr uint8_t End = 0x4F;
inline constexpr uint8_t Down = 0x50;
inline constexpr uint8_t PgDn = 0x51;
inline constexpr uint8_t Ins = 0x52;
inline constexpr uint8_t Del = 0x53;
}  // namespace scan_codes

// Character codes of the control keys, for the dialogs that read a key's character alone.
namespace char_codes {
inline constexpr uint8_t CtrlC = 3;
inline constexpr uint8_t CtrlY = 0x19;
inline constexpr uint8_t CtrlZ = 0x1A;
inline constexpr uint8_t Backspace = 8;
inline constexpr uint8_t Tab = 9;
inline constexpr uint8_t Enter = 13;
inline constexpr uint8_t Esc = 27;
inline constexpr uint8_t Space = 32;
}  // namespace char_codes

namespace keys {
inline constexpr uint16_t Esc = make_key(scan_codes::Esc, char_codes::Esc);
inline constexpr uint16_t Enter = make_key(scan_codes::Enter, char_codes::Enter);
inline constexpr uint16_t Space = make_key(scan_codes::Space, char_codes::Space);
inline constexpr uint16_t Tab = make_key(scan_codes::Tab, char_codes::Tab);
inline constexpr uint16_t Backspace = make_key(scan_codes::Backspace, char_codes::Backspace);
inline constexpr uint16_t CtrlC = make_key(scan_codes::C, char_codes::CtrlC);
inline constexpr uint16_t F1 = make_key(scan_codes::F1, 0);
inline constexpr uint16_t F2 = make_key(scan_codes::F2, 0);
inline constexpr uint16_t F3 = make_key(scan_codes::F3, 0);
inline constexpr uint16_t F4 = make_key(scan_codes::F4, 0);
inline constexpr uint16_t F5 = make_key(scan_codes::F5, 0);
inline constexpr uint16_t F6 = make_key(scan_codes::F6, 0);
inline constexpr uint16_t F7 = make_key(scan_codes::F7, 0);
inline constexpr uint16_t F8 = make_key(scan_codes::F8, 0);
inline constexpr uint16_t F9 = make_key(scan_codes::F9, 0);
inline constexpr uint16_t F10 = make_key(scan_codes::F10, 0);
inline constexpr uint16_t Home = make_key(scan_codes::Home, 0);
inline constexpr uint16_t Up = make_key(scan_codes::Up, 0);
inline constexpr uint16_t PgUp = make_key(scan_codes::PgUp, 0);
inline constexpr uint16_t Left = make_key(scan_codes::Left, 0);
inline constexpr uint16_t Right = make_key(scan_codes::Right, 0);
inline constexpr uint16_t End = make_key(scan_codes::End, 0);
inline constexpr uint16_t Down = make_key(scan_codes::Down, 0);
inline constexpr uint16_t PgDn = make_key(scan_codes::PgDn, 0);
inline constexpr uint16_t Ins = make_key(scan_codes::Ins, 0);
inline constexpr uint16_t Del = make_key(scan_codes::Del, 0);
}  // namespace keys

// The key of a printable ASCII character (32..126) as typed on a US keyboard; control
// characters 8, 9, 13 and 27 give their own keys; anything else gives scan code 0.
uint16_t key_for_char(char c);

// Ctrl with a letter key (either case): character 1 for A up to 26 for Z, with the letter
// key's scan code, as the keyboard BIOS gives them; 0 for anything but a letter.
uint16_t ctrl_key_for_letter(char letter);

}  // namespace qg
