/*
 * Lets the user switch the graphics palette, but only from the Free and Viewscreen modes.
 * palette_menu prompts in the message panel. A listed key sets the video mode, the palette and the
 * colour-select byte kept in ScreenState, and then the whole screen is redrawn. Esc closes the
 * panel and gives the covered pixels back; any other key draws an error and asks again.
 */
#include "screen/palette.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "program/program.h"
#include "screen/panels.h"
#include "screen/redraw.h"

namespace qg {
namespace {

constexpr uint8_t PaletteOneBit = 0x20;  // ColourSelect bit 5: palette 1, else palette 0
constexpr uint8_t IntenseBit = 0x10;     // ColourSelect bit 4: high intensity
constexpr int NoPalette = -1;            // mode 5 has its own colour set: no palette request
constexpr int PromptLength = 12;

struct PaletteKey {
  char key;
  int mode;
  int palette;  // 0 or 1 for the palette request and bit 5; NoPalette leaves bit 5 alone
  bool intense;
};

// Each pair of keys differs only in intensity: '1' and '!' both give mode 4 with palette 1.
constexpr PaletteKey PaletteKeys[] = {
    {'1', 4, 1, false}, {'!', 4, 1, true},          {'2', 4, 0, false},
    {'@', 4, 0, true},  {'3', 5, NoPalette, false}, {'#', 5, NoPalette, true},
};

const PaletteKey* find_palette_key(int ch) {
  for (const PaletteKey& k : PaletteKeys) {
    if (k.key == ch) return &k;
  }
  return nullptr;
}

void ask_palette(Machine& m) {
  draw_text(m, 1, 1, 1, "Select Palette - Shifted for INTENSE", MessageWrapColumn,
            MessageMaxLength);
  draw_text(m, 1, 2, 1, "(1,2, or 3) ", MessageWrapColumn, PromptLength);
}

void set_bit(uint8_t& byte, uint8_t bit, bool on) {
  byte = static_cast<uint8_t>(on ? (byte | bit) : (byte & ~bit));
}

void apply_palette(Program& p, const PaletteKey& k) {
  Machine& m = p.machine;
  uint8_t& colour_select = p.screen.colour_select;
  bios_set_mode(m, k.mode);
  // Mode 5 leaves bit 5 as it was, so the stored byte keeps the last palette chosen in mode 4.
  if (k.palette != NoPalette) {
    bios_set_palette(m, static_cast<uint8_t>(k.palette));
    set_bit(colour_select, PaletteOneBit, k.palette == 1);
  }
  // For '@' (mode 4, palette 0, intense), bit 5 ends cleared and bit 4 set.
  set_bit(colour_select, IntenseBit, k.intense);
  // The same byte goes both to the register and to the BIOS data area.
  port_write_colour_select(m, colour_select);
  bios_data_set_colour_select(m, colour_select);
}

}  // namespace

void palette_menu(Program& p) {
  const EditMode mode = p.edit.edit_mode;
  if (mode != Free && mode != Viewscreen) {
    refuse_key(p);
    return;
  }
  Machine& m = p.machine;
  uint8_t* save = p.screen.message_save_under.data();
  open_panel(m, MessagePanel, 0, 3, save);
  for (;;) {
    ask_palette(m);
    const int ch = key_char(kbd_read(m));
    if (ch == char_codes::Esc) {
      close_panel(m, MessagePanel, save);
      return;
    }
    if (const PaletteKey* k = find_palette_key(ch)) {
      apply_palette(p, *k);
      // The redraw rebuilds the whole screen, the message line with it.
      redraw_screen(p, CursorCare::KeepOnTop);
      return;
    }
    // The error overwrites the first prompt line. ask_palette writes the prompt again on the next
    // pass.
    draw_text(m, 1, 1, 3, "ILLEGAL PALETTE", MessageWrapColumn, MessageMaxLength);
    wait_key_prompt(p);
  }
}

}  // namespace qg
