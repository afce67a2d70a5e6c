// quillograph: the window by default, or a scripted run without one.
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/data_files.h"
#include "platform/program_end.h"
#include "platform/script/script_front_end.h"
#include "platform/script/script_run.h"
#include "platform/window/window.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {

constexpr int ExitDumpFailed = 1;
constexpr int ExitBadCommandLine = 2;   // also an unreadable script or a script syntax error
constexpr int ExitOutOfMemory = 3;      // memory ran out (scripted: once the script was read)

void report(const std::string& line) { std::fprintf(stderr, "quillograph: %s\n", line.c_str()); }

// The program on the script front end, from start-up to its end or the script's; then the
// --out-* files. Returns the exit code.
int run_scripted(const qg::CommandLine& line) {
  qg::Script script;
  std::string error;
  if (!qg::load_script(line.script, script, error)) {
    report(error);
    return ExitBadCommandLine;
  }
  std::unique_ptr<qg::Program> program;
  try {
    program = std::make_unique<qg::Program>();
  } catch (const std::bad_alloc&) {
    std::printf("OUT OF MEMORY\n");
    return 0;
  }
  qg::Program& p = *program;
  p.machine.date = line.date_given ? line.date : qg::local_date();
  qg::ScriptFrontEnd front(std::move(script), p);
  p.machine.front = &front;
  int exit_code = 0;
  try {
    qg::run_program(p);
  } catch (const qg::ProgramEnd& end) {
    exit_code = end.exit_code;
    // Nobody watches the screen of a scripted run: a fault it showed is said here too.
    if (!end.fatal_message.empty()) report(end.fatal_message);
  }
  p.machine.front = nullptr;
  std::vector<std::string> failures = front.failures();
  qg::write_end_dumps(line, p, failures);
  for (const std::string& f : failures) report(f);
  return failures.empty() ? exit_code : ExitDumpFailed;
}

}  // namespace

int main(int argc, char** argv) try {
  // A pipe whose reader went away is a failed write with its own message, not the end.
  std::signal(SIGPIPE, SIG_IGN);
  qg::set_program_path(argc > 0 ? argv[0] : nullptr);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  qg::CommandLine line;
  std::string error;
  if (!qg::parse_command_line(args, line, error)) {
    report(error);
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
      return run_scripted(line);
    case qg::RunKind::Window:
      break;
  }
  return qg::run_window(line.window);
} catch (const std::bad_alloc&) {
  // Said without allocating: whatever was running has given its memory back by now.
  std::fprintf(stderr, "quillograph: %s\n", qg::OutOfMemoryLine);
  return ExitOutOfMemory;
}
