// quillograph: parses the command line and hands the run to a front end, the window by
// default or the script. Both start the program through the one routine in shell/startup.h.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/convert_export.h"
#include "app/convert_template.h"
#include "platform/data_files.h"
#include "platform/script/script_run.h"
#include "platform/window/window.h"

int main(int argc, char** argv) try {
  // A pipe whose reader went away is a failed write with its own message, not the end.
  std::signal(SIGPIPE, SIG_IGN);
  qg::set_program_path(argc > 0 ? argv[0] : nullptr);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // The converters are commands of their own, named by the first argument.
  if (!args.empty() && args[0] == "export") return qg::run_export(args);
  if (!args.empty() && args[0] == "template") return qg::run_template_command(args);
  qg::CommandLine line;
  std::string error;
  if (!qg::parse_command_line(args, line, error)) {
    qg::report_line(error);
    return qg::ExitBadCommandLine;
  }
  switch (line.kind) {
    case qg::RunKind::Help:
      std::fputs(qg::help_text().c_str(), stdout);
      std::fputs(qg::template_help_text().c_str(), stdout);
      return 0;
    case qg::RunKind::Version: std::printf("quillograph %s\n", QG_VERSION); return 0;
    case qg::RunKind::Script: return qg::run_script(line.script);
    case qg::RunKind::Window: break;
  }
  return qg::run_window(line.window);
} catch (const std::bad_alloc&) {
  // Said without allocating: whatever was running has given its memory back by now.
  std::fprintf(stderr, "quillograph: %s\n", qg::OutOfMemoryLine);
  return qg::ExitOutOfMemory;
}
