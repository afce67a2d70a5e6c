#include "shell/startup.h"

#include <string>

#include "edit/history.h"
#include "platform/program_end.h"
#include "program/program.h"
#include "screen/redraw.h"
#include "shell/command_loop.h"
#include "shell/recovery.h"
#include "shell/start_drawing.h"
#include "shell/title.h"

namespace qg {

void fatal_error(Program& p, std::string_view text) {
  std::string line(text);
  line += '\n';
  dos_write_stdout(p.machine, line);
  throw ProgramEnd{0, false, std::string(text)};
}

void start_up(Program& p) {
  Machine& m = p.machine;
  int major = 0, minor = 0;
  dos_version(m, major, minor);
  if (major < 2) fatal_error(p, "NEED DOS 2.0 OR ABOVE");
  p.settings.start_video_mode = static_cast<int16_t>(bios_get_mode(m));
  p.edit.active_end[0].tangent_begin = 0;
  p.edit.active_end[1].tangent_begin = TangentEntries;
  bios_set_mode(m, 4);
  bios_set_background(m, 0);
  bios_set_palette(m, 1);
  p.screen.colour_select = bios_data_colour_select(m);
  p.settings.drawing_shown = 1;
  show_title_and_sign_on(p);
  start_history(p);
  redraw_screen(p, CursorCare::KeepOnTop);
  open_start_drawing(p);
  offer_recovery(p);
}

ProgramEnd run_program(Program& p, FrontEnd& front, const DosDate& date) {
  p.machine.front = &front;
  p.machine.date = date;
  try {
    start_up(p);
    command_loop(p);
  } catch (ProgramEnd& end) {
    // Quit on purpose: the drawing was the user's to save. A run that ran out of script or
    // ended on a fault leaves its recovery file behind.
    if (!end.script_ended && end.fatal_message.empty()) forget_recovery(p);
    p.machine.front = nullptr;
    return end;
  }
}

}  // namespace qg
