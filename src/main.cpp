// quillograph: the window by default, or a scripted run without one.
#include <cstdio>
#include <cstring>

#include "platform/data_files.h"
#include "platform/window/window.h"

int main(int argc, char** argv) {
  qg::set_program_path(argc > 0 ? argv[0] : nullptr);
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quillograph %s\n", QG_VERSION);
    return 0;
  }
  return qg::run_window(qg::WindowOptions{});
}
