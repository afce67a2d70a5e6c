#include "edit/escape.h"

#include <cctype>

#include "screen/cursor.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {
namespace {

// Asks before ending the program; any key but Y gives the screen back.
void quit_prompt(Program& p) {
  uint8_t* save = p.screen.message_save_under.data();
  open_panel(p.machine, 0, 0, 200, 17, 0, 3, save);
  draw_text(p.machine, 1, 1, 3, "Quit Quillograph? (y/n)", MessageWrapColumn, 23);
  if (std::toupper(kbd_read(p.machine) & 0xFF) == 'Y') end_program(p);
  close_panel(p.machine, 0, 0, 200, 17, save);
}

}  // namespace

void escape_key(Program& p) {
  const int mode = p.edit.edit_mode;
  if (mode == Free || mode == Viewscreen) quit_prompt(p);
  if (p.edit.edit_mode != Viewscreen) draw_cursor(p, CursorMove);
}

}  // namespace qg
