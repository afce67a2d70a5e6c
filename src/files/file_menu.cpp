/*
 * Opens the message panel and shows the four command words, each initial in colour 3. It then
 * reads keys, upper-cased, until one runs a command or Esc leaves. Keys that choose nothing are
 * refused and the loop waits again. The panel is closed, restoring what it covered, only when the
 * chosen command did not rebuild the whole screen.
 */
#include "files/file_menu.h"

#include <cctype>

#include "files/drawing_file.h"
#include "files/eps_export.h"
#include "files/template_file.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "program/program.h"
#include "screen/panels.h"

namespace qg {
namespace {

constexpr int MenuRow = 1;
constexpr int InitialColour = 3;
constexpr int WordColour = 1;

struct MenuWord {
  int column;
  const char* initial;
  const char* rest;
};

// TMPget GetDRW SaveDRW EPSsave, each chosen by its initial.
constexpr MenuWord MenuWords[] = {
    {1, "T", "MPget "},
    {8, "G", "etDRW "},
    {15, "S", "aveDRW "},
    {23, "E", "PSsave"},
};

int length(const char* s) {
  int n = 0;
  while (s[n]) ++n;
  return n;
}

void draw_menu(Machine& m) {
  for (const MenuWord& w : MenuWords) {
    draw_text(m, w.column, MenuRow, InitialColour, w.initial, MessageWrapColumn, 1);
    draw_text(m, w.column + 1, MenuRow, WordColour, w.rest, MessageWrapColumn, length(w.rest));
  }
}

// Runs the chosen command: 1 when it rebuilt the whole screen, 0 when it did not, -1 when
// the key chooses nothing.
int run_choice(Program& p, int key) {
  switch (key) {
    case 'T': return TMPget(p);
    case 'G': return GetDRW(p);
    // Save and export report 0, so the panel is closed after them.
    case 'S': SaveDRW(p); return 0;
    case 'E': EPSsave(p); return 0;
    case char_codes::Esc: return 0;
    default: return -1;
  }
}

}  // namespace

void file_menu(Program& p) {
  // The menu opens only in Free or Viewscreen mode; any other mode refuses the key.
  if (p.edit.edit_mode != Free && p.edit.edit_mode != Viewscreen) {
    refuse_key(p);
    return;
  }
  uint8_t* save = p.screen.message_save_under.data();
  open_panel(p.machine, MessagePanel, 0, 3, save);
  draw_menu(p.machine);
  int rebuilt = -1;
  while (rebuilt < 0) {
    rebuilt = run_choice(p, std::toupper(key_char(kbd_read(p.machine))));
    if (rebuilt < 0) refuse_key(p);
  }
  if (rebuilt == 0) close_panel(p.machine, MessagePanel, save);
}

}  // namespace qg
