#include "shell/start_drawing.h"

#include "edit/history.h"
#include "files/drawing_file.h"
#include "program/program.h"
#include "screen/panels.h"

namespace qg {

void open_start_drawing(Program& p) {
  if (p.machine.start_file.empty()) return;
  if (const char* problem = open_drawing(p, p.machine.start_file.c_str())) {
    show_message(p, problem);
    return;
  }
  // Kept as one change, as the command loop keeps a load from the file menu: Ctrl-Z gives
  // back the empty sheet.
  note_drawing_change(p);
}

}  // namespace qg
