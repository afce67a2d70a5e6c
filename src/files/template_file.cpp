#include "files/template_file.h"

#include <array>

#include "files/file_dialog.h"
#include "platform/dos_files.h"
#include "program/program.h"
#include "screen/redraw.h"

namespace qg {

int read_template(Program& p, int handle) {
  // Read into a staging copy so that a short file leaves the loaded picture untouched.
  std::array<uint8_t, TemplateSize> staging;
  if (dos_read(p.machine, handle, staging.data(), TemplateSize) != TemplateSize) return -1;
  p.template_image = staging;
  return 0;
}

int TMPget(Program& p) {
  char name[FileNameLength + 2];
  for (;;) {
    if (ask_file_name(p, "Enter filespec for TMP retrieval", name) <= 0) return 0;
    const int handle = dos_open_read(p.machine, name);
    if (handle < 0) {
      show_problem(p, "FILE CANNOT BE OPENED");
      continue;
    }
    const int result = read_template(p, handle);
    dos_close(p.machine, handle);
    if (result != 0) {
      show_problem(p, "FILE READ ERROR");
      continue;
    }
    p.settings.template_present = 1;
    p.settings.template_shown = 1;
    redraw_screen(p, CursorCare::KeepOnTop);
    return 1;
  }
}

}  // namespace qg
