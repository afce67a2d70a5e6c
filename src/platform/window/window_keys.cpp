/*
 * Turns a desktop key press with its modifiers, or a typed character, into the BIOS key the
 * program reads, and keeps the type-ahead buffer those keys wait in. `bios_key_for_press` drops
 * Alt first, then lets Ctrl pass only with letters, and otherwise looks the key up in `Rows`,
 * where `wants_digit` picks one of a row's two meanings from Shift and NumLock. Keys are added at
 * the end of a circular `KeyBuffer` and taken from its front.
 */
#include "platform/window/window_keys.h"

#include "platform/keyboard.h"

namespace qg {
namespace {

// How a key's two meanings are chosen: the cursor function or the digit of the keypad.
enum class Lock {
  None,     // always `plain`
  Shift,    // grey cursor keys: the digit with Shift held, so a laptop can scroll
  NumLock,  // keypad: the digit when NumLock is on, or off with Shift held
};

// A press delivers `digit` when `wants_digit` says so and `plain` otherwise; a NoKey in the chosen
// field delivers nothing, as Kp5 does with NumLock off.
struct KeyRow {
  DeskKey key;
  uint16_t plain;  // NoKey: the key delivers nothing in this state
  uint16_t digit;
  Lock lock;
};

// Grey cursor keys and keypad keys share their digit keys, so Shift+Home gives the same key as
// keypad 7 with NumLock on.
constexpr KeyRow Rows[] = {
    {DeskKey::F1, keys::F1, NoKey, Lock::None},
    {DeskKey::F2, keys::F2, NoKey, Lock::None},
    {DeskKey::F3, keys::F3, NoKey, Lock::None},
    {DeskKey::F4, keys::F4, NoKey, Lock::None},
    {DeskKey::F5, keys::F5, NoKey, Lock::None},
    {DeskKey::F6, keys::F6, NoKey, Lock::None},
    {DeskKey::F7, keys::F7, NoKey, Lock::None},
    {DeskKey::F8, keys::F8, NoKey, Lock::None},
    {DeskKey::F9, keys::F9, NoKey, Lock::None},
    {DeskKey::F10, keys::F10, NoKey, Lock::None},
    {DeskKey::Insert, keys::Ins, NoKey, Lock::None},
    {DeskKey::Delete, keys::Del, NoKey, Lock::None},
    {DeskKey::Home, keys::Home, make_key(scan_codes::Home, '7'), Lock::Shift},
    {DeskKey::Up, keys::Up, make_key(scan_codes::Up, '8'), Lock::Shift},
    {DeskKey::PageUp, keys::PgUp, make_key(scan_codes::PgUp, '9'), Lock::Shift},
    {DeskKey::Left, keys::Left, make_key(scan_codes::Left, '4'), Lock::Shift},
    {DeskKey::Right, keys::Right, make_key(scan_codes::Right, '6'), Lock::Shift},
    {DeskKey::End, keys::End, make_key(scan_codes::End, '1'), Lock::Shift},
    {DeskKey::Down, keys::Down, make_key(scan_codes::Down, '2'), Lock::Shift},
    {DeskKey::PageDown, keys::PgDn, make_key(scan_codes::PgDn, '3'), Lock::Shift},
    {DeskKey::Kp7, keys::Home, make_key(scan_codes::Home, '7'), Lock::NumLock},
    {DeskKey::Kp8, keys::Up, make_key(scan_codes::Up, '8'), Lock::NumLock},
    {DeskKey::Kp9, keys::PgUp, make_key(scan_codes::PgUp, '9'), Lock::NumLock},
    {DeskKey::Kp4, keys::Left, make_key(scan_codes::Left, '4'), Lock::NumLock},
    {DeskKey::Kp5, NoKey, make_key(scan_codes::Kp5, '5'), Lock::NumLock},
    {DeskKey::Kp6, keys::Right, make_key(scan_codes::Right, '6'), Lock::NumLock},
    {DeskKey::Kp1, keys::End, make_key(scan_codes::End, '1'), Lock::NumLock},
    {DeskKey::Kp2, keys::Down, make_key(scan_codes::Down, '2'), Lock::NumLock},
    {DeskKey::Kp3, keys::PgDn, make_key(scan_codes::PgDn, '3'), Lock::NumLock},
    {DeskKey::Kp0, keys::Ins, make_key(scan_codes::Ins, '0'), Lock::NumLock},
    {DeskKey::KpPeriod, keys::Del, make_key(scan_codes::Del, '.'), Lock::NumLock},
    {DeskKey::KpPlus, make_key(scan_codes::KpPlus, '+'), NoKey, Lock::None},
    {DeskKey::KpMinus, make_key(scan_codes::KpMinus, '-'), NoKey, Lock::None},
    {DeskKey::KpMultiply, make_key(scan_codes::KpMultiply, '*'), NoKey, Lock::None},
    {DeskKey::KpDivide, make_key(scan_codes::Slash, '/'), NoKey, Lock::None},
    {DeskKey::KpEnter, keys::Enter, NoKey, Lock::None},
    {DeskKey::Escape, keys::Esc, NoKey, Lock::None},
    {DeskKey::Return, keys::Enter, NoKey, Lock::None},
    {DeskKey::Backspace, keys::Backspace, NoKey, Lock::None},
    {DeskKey::Tab, keys::Tab, NoKey, Lock::None},
    {DeskKey::Space, keys::Space, NoKey, Lock::None},
};

constexpr char32_t FirstPrintable = 33;  // space comes as a key press, not as text
constexpr char32_t LastPrintable = 126;

// NumLock flips the choice Shift makes: NumLock on and Shift held gives true != true, so the
// cursor function; NumLock off and Shift held gives the digit.
bool wants_digit(const KeyRow& row, const DeskPress& press) {
  switch (row.lock) {
    case Lock::Shift: return press.shift;
    case Lock::NumLock: return press.num_lock != press.shift;
    case Lock::None: break;
  }
  return false;
}

}  // namespace

uint16_t bios_key_for_press(const DeskPress& press) {
  // Alt combinations belong to the window (Alt+Enter); Ctrl gives the control characters of
  // the letters only, so Ctrl-Break is made harmless.
  if (press.alt) return NoKey;
  // Ctrl skips the table, so Ctrl with an arrow or function key delivers nothing. The letter's
  // place relies on LetterA to LetterZ following one another in DeskKey: LetterC - LetterA = 2
  // gives 'C'.
  if (press.ctrl) {
    if (press.key < DeskKey::LetterA || press.key > DeskKey::LetterZ) return NoKey;
    const int letter = static_cast<int>(press.key) - static_cast<int>(DeskKey::LetterA);
    return ctrl_key_for_letter(static_cast<char>('A' + letter));
  }
  for (const KeyRow& row : Rows) {
    if (row.key == press.key) return wants_digit(row, press) ? row.digit : row.plain;
  }
  // Other, Pause and letters without Ctrl have no row here; letters arrive as typed text instead.
  return NoKey;
}

uint16_t bios_key_for_text(char32_t c) {
  // The range is checked on the full code point before narrowing to char, so a character beyond
  // ASCII cannot wrap around into a printable one.
  if (c < FirstPrintable || c > LastPrintable) return NoKey;
  return key_for_char(static_cast<char>(c));
}

// The new key's slot follows the oldest by `count`, wrapping: with first 13 and count 4 it lands
// in (13 + 4) % 15 = 2. A full buffer keeps its keys and drops the new one.
bool buffer_key(KeyBuffer& b, uint16_t key) {
  if (b.count == KeyBufferSize) return false;
  b.keys[(b.first + b.count) % KeyBufferSize] = key;
  ++b.count;
  return true;
}

// The front advances with wraparound, from 14 back to 0, so slots are reused without moving keys.
uint16_t take_key(KeyBuffer& b) {
  if (b.count == 0) return NoKey;
  const uint16_t key = b.keys[b.first];
  b.first = (b.first + 1) % KeyBufferSize;
  --b.count;
  return key;
}

}  // namespace qg
