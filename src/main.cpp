// quillograph: the window by default, or a scripted run without one.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/data_files.h"
#include "platform/script/script_run.h"
#include "platform/window/window.h"

namespace {

constexpr int ExitBadCommandLine = 2;

}  // namespace

int main(int argc, char** argv) {
  qg::set_program_path(argc > 0 ? argv[0] : nullptr);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  qg::CommandLine line;
  std::string error;
  if (!qg::parse_command_line(args, line, error)) {
    std::fprintf(stderr, "quillograph: %s\n", error.c_str());
    return ExitBadCommandLine;
  }
  switch (line.kind) {
    case qg::RunKind::Help:
      std::fputs(qg::help_text().c_str(), stdout);
      return 0;
    case qg::RunKind::Version:
      std::printf("quillograph %s\n", QG_VERSION);
      return 0;
    case qg::RunKind::Script:
      return qg::run_script(line);
    case qg::RunKind::Window:
      break;
  }
  return qg::run_window(line.window);
}
