// quillograph: the window by default, or a scripted run without one.
#include <cstdio>
#include <cstring>

namespace qg {
int run_window(int argc, char** argv);
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quillograph %s\n", QG_VERSION);
    return 0;
  }
  return qg::run_window(argc, argv);
}
