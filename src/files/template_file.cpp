#include "files/template_file.h"

#include <array>

#include "platform/dos_files.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

int read_template(Program& p, int handle) {
  // Read into a staging copy so that a short file leaves the loaded picture untouched.
  std::array<uint8_t, TemplateSize> staging;
  if (dos_read(p.machine, handle, staging.data(), TemplateSize) != TemplateSize) return -1;
  p.template_image = staging;
  return 0;
}

// Not built yet.
int TMPget(Program& p) {
  refuse_key(p);
  return 0;
}

}  // namespace qg
