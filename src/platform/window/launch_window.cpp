// The window for the program that runs scripts: the windowing libraries are large and slow to
// load, so this program leaves them out and, when a window is asked for, hands the run to the
// window program beside it with the same window options. It shows nothing itself.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "platform/window/window.h"

namespace qg {

int run_window(const WindowOptions& options) {
  const std::string program = find_helper_program(WindowProgramName);
  if (program.empty()) {
    std::fprintf(stderr, "quillograph: this build has no window front end; use --script FILE\n");
    return 1;
  }
  std::vector<std::string> args = {program, "--scale", std::to_string(options.scale), "--pixels",
                                   options.pixels == PixelScaling::Sharp ? "sharp" : "nearest"};
  if (options.fullscreen) args.emplace_back("--fullscreen");
  if (!options.recovery_dir.empty()) {
    args.emplace_back("--recovery-dir");
    args.push_back(options.recovery_dir);
  }
  // After "--" the name stays a name, even one that looks like an option.
  if (!options.drawing.empty()) {
    args.emplace_back("--");
    args.push_back(options.drawing);
  }
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  std::fprintf(stderr, "quillograph: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace qg
