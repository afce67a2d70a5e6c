// Built when SDL2 is missing: the program still runs scripted, and says so when asked for a window.
#include <cstdio>

#include "platform/window/window.h"

namespace qg {

int run_window(const WindowOptions&) {
  std::fprintf(stderr, "quillograph: this build has no window front end; use --script FILE\n");
  return 1;
}

}  // namespace qg
