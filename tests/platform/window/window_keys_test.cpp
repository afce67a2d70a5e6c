/*
 * Tests how desktop window input becomes BIOS key words and how those keys queue.
 * bios_key_for_press maps a DeskPress, a physical key with Shift, Ctrl, Alt and NumLock states, to
 * a key word or NoKey. bios_key_for_text maps a typed character. buffer_key and take_key keep a
 * ring of KeyBufferSize keys. A bare letter press gives NoKey because letters arrive through the
 * text path.
 */
#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace qg {
namespace {

// One press with its modifier and NumLock states, and the word it must give, NoKey when it must be
// ignored.
struct PressCase {
  DeskKey key;
  bool shift, ctrl, alt, num_lock;
  uint16_t expected;
};

TEST(WindowKeys, PressesGiveTheBiosKeys) {
  // Shift on a grey cursor key gives the keypad digit with that key's scan code: Shift-Home gives
  // 0x4737, 47h with the digit 7. NumLock doesn't change this. Ins and Del stay themselves with
  // Shift. On the keypad, NumLock and Shift each flip between function and digit, so both together
  // give the function again. Kp5 has no function, so it gives NoKey with NumLock off. KpMinus
  // gives its minus either way.
  const PressCase cases[] = {
      // Grey cursor keys: the functions; with Shift the keypad's digits, whatever NumLock says.
      {DeskKey::Home, false, false, false, false, keys::Home},
      {DeskKey::Home, false, false, false, true, keys::Home},
      {DeskKey::Home, true, false, false, false, 0x4737},
      {DeskKey::Up, true, false, false, true, 0x4838},
      {DeskKey::PageUp, true, false, false, false, 0x4939},
      {DeskKey::Left, true, false, false, false, 0x4B34},
      {DeskKey::Right, false, false, false, false, keys::Right},
      {DeskKey::Right, true, false, false, false, 0x4D36},
      {DeskKey::End, true, false, false, false, 0x4F31},
      {DeskKey::Down, true, false, false, false, 0x5032},
      {DeskKey::PageDown, false, false, false, true, keys::PgDn},
      {DeskKey::PageDown, true, false, false, false, 0x5133},
      {DeskKey::Insert, true, false, false, false, keys::Ins},
      {DeskKey::Delete, false, false, false, true, keys::Del},
      // Keypad: functions with NumLock off, digits with it on; Shift turns each into the other.
      {DeskKey::Kp7, false, false, false, false, keys::Home},
      {DeskKey::Kp7, false, false, false, true, 0x4737},
      {DeskKey::Kp7, true, false, false, true, keys::Home},
      {DeskKey::Kp7, true, false, false, false, 0x4737},
      {DeskKey::Kp8, false, false, false, false, keys::Up},
      {DeskKey::Kp9, false, false, false, true, 0x4939},
      {DeskKey::Kp4, false, false, false, false, keys::Left},
      {DeskKey::Kp6, false, false, false, true, 0x4D36},
      {DeskKey::Kp1, false, false, false, false, keys::End},
      {DeskKey::Kp2, false, false, false, true, 0x5032},
      {DeskKey::Kp3, false, false, false, false, keys::PgDn},
      {DeskKey::Kp3, false, false, false, true, 0x5133},
      {DeskKey::Kp5, false, false, false, false, NoKey},
      {DeskKey::Kp5, false, false, false, true, 0x4C35},
      {DeskKey::Kp0, false, false, false, false, keys::Ins},
      {DeskKey::Kp0, false, false, false, true, 0x5230},
      {DeskKey::KpPeriod, false, false, false, false, keys::Del},
      {DeskKey::KpPeriod, false, false, false, true, 0x532E},
      {DeskKey::KpPlus, false, false, false, true, 0x4E2B},
      {DeskKey::KpMinus, false, false, false, false, 0x4A2D},
      {DeskKey::KpEnter, false, false, false, false, keys::Enter},
      // The other keys of the command set.
      {DeskKey::F1, false, false, false, false, keys::F1},
      {DeskKey::F10, true, false, false, false, keys::F10},
      {DeskKey::Escape, false, false, false, false, keys::Esc},
      {DeskKey::Return, false, false, false, false, keys::Enter},
      {DeskKey::Backspace, false, false, false, false, keys::Backspace},
      {DeskKey::Tab, false, false, false, false, keys::Tab},
      {DeskKey::Space, false, false, false, false, keys::Space},
      // Ctrl with a letter is its control character (Ctrl-C 3, Ctrl-Y 19h, Ctrl-Z 1Ah) with
      // the letter key's scan code; Ctrl-Break, other Ctrl and Alt combinations and letters
      // alone (they come as text) give nothing.
      {DeskKey::LetterC, false, true, false, false, keys::CtrlC},
      {DeskKey::LetterC, true, true, false, false, keys::CtrlC},
      {DeskKey::LetterA, false, true, false, false, 0x1E01},
      {DeskKey::LetterY, false, true, false, false, 0x1519},
      {DeskKey::LetterZ, true, true, false, true, 0x2C1A},
      {DeskKey::LetterZ, false, true, true, false, NoKey},
      {DeskKey::LetterC, false, false, false, false, NoKey},
      {DeskKey::Pause, false, true, false, false, NoKey},
      {DeskKey::Right, false, true, false, false, NoKey},
      {DeskKey::Return, false, false, true, false, NoKey},
      {DeskKey::Other, false, false, false, false, NoKey},
  };
  for (const PressCase& c : cases) {
    // The brace order key, shift, ctrl, alt, num_lock follows the case fields.
    const DeskPress press{c.key, c.shift, c.ctrl, c.alt, c.num_lock};
    EXPECT_EQ(bios_key_for_press(press), c.expected)
        << "key " << static_cast<int>(c.key) << " shift " << c.shift << " ctrl " << c.ctrl
        << " alt " << c.alt << " numlock " << c.num_lock;
  }
}

// Printable ASCII gets the US layout's scan code in the high byte, so p and P share 19h. Space
// arrives as a key press, so its text gives NoKey. CR, DEL and characters beyond ASCII give NoKey
// too.
TEST(WindowKeys, TextGivesPrintableAsciiWithUsScanCodes) {
  const struct {
    char32_t c;
    uint16_t expected;
  } cases[] = {
      {U'p', 0x1970},
      {U'P', 0x1950},
      {U'+', 0x0D2B},
      {U'-', 0x0C2D},
      {U'1', 0x0231},
      {U'?', 0x353F},
      {U'~', 0x297E},
      {U'!', 0x0221},
      {U' ', NoKey},  // arrives as the Space
                      // key press
      {U'\r', NoKey},
      {U'\x7F', NoKey},
      {U'\u00E9', NoKey},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bios_key_for_text(c.c), c.expected) << "character " << static_cast<uint32_t>(c.c);
  }
}

TEST(WindowKeys, BufferHoldsFifteenKeysInOrderAndDropsTheRest) {
  KeyBuffer b;
  EXPECT_EQ(take_key(b), NoKey);
  // Fills all KeyBufferSize slots with keys 1 upward. The key 99 then finds no room and is
  // refused, leaving the count at 15.
  for (int i = 1; i <= KeyBufferSize; ++i) EXPECT_TRUE(buffer_key(b, static_cast<uint16_t>(i)));
  EXPECT_FALSE(buffer_key(b, 99));
  EXPECT_EQ(b.count, 15);
  EXPECT_EQ(take_key(b), 1);
  EXPECT_TRUE(buffer_key(b, 16));  // room again, and the ring wraps round
  // Keys come out first in, first out. 16 comes after 15 though it sits in the slot freed by 1,
  // and an empty buffer gives NoKey.
  for (int i = 2; i <= 16; ++i) EXPECT_EQ(take_key(b), i);
  EXPECT_EQ(take_key(b), NoKey);
}

}  // namespace
}  // namespace qg
