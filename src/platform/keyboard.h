// Keys as the keyboard BIOS delivers them: scan code << 8 | character code, with the scan
// codes of a US keyboard.
#pragma once

#include <cstdint>

namespace qg {

inline constexpr uint16_t make_key(int scan, int ch) { return static_cast<uint16_t>(scan << 8 | ch); }

namespace keys {
inline constexpr uint16_t Esc = make_key(0x01, 27);
inline constexpr uint16_t Enter = make_key(0x1C, 13);
inline constexpr uint16_t Space = make_key(0x39, 32);
inline constexpr uint16_t Tab = make_key(0x0F, 9);
inline constexpr uint16_t Backspace = make_key(0x0E, 8);
inline constexpr uint16_t CtrlC = make_key(0x2E, 3);
inline constexpr uint16_t F1 = make_key(0x3B, 0);
inline constexpr uint16_t F2 = make_key(0x3C, 0);
inline constexpr uint16_t F3 = make_key(0x3D, 0);
inline constexpr uint16_t F4 = make_key(0x3E, 0);
inline constexpr uint16_t F5 = make_key(0x3F, 0);
inline constexpr uint16_t F6 = make_key(0x40, 0);
inline constexpr uint16_t F7 = make_key(0x41, 0);
inline constexpr uint16_t F8 = make_key(0x42, 0);
inline constexpr uint16_t F9 = make_key(0x43, 0);
inline constexpr uint16_t F10 = make_key(0x44, 0);
inline constexpr uint16_t Home = make_key(0x47, 0);
inline constexpr uint16_t Up = make_key(0x48, 0);
inline constexpr uint16_t PgUp = make_key(0x49, 0);
inline constexpr uint16_t Left = make_key(0x4B, 0);
inline constexpr uint16_t Right = make_key(0x4D, 0);
inline constexpr uint16_t End = make_key(0x4F, 0);
inline constexpr uint16_t Down = make_key(0x50, 0);
inline constexpr uint16_t PgDn = make_key(0x51, 0);
inline constexpr uint16_t Ins = make_key(0x52, 0);
inline constexpr uint16_t Del = make_key(0x53, 0);
}  // namespace keys

// The key of a printable ASCII character (32..126) as typed on a US keyboard; control
// characters 8, 9, 13 and 27 give their own keys; anything else gives scan code 0.
uint16_t key_for_char(char c);

}  // namespace qg
