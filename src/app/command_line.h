// The program's command line: what the arguments ask for, checked completely before anything
// runs. Parsing only; main() acts on the result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/script/script_run.h"
#include "platform/window/window.h"

namespace qg {

enum class RunKind { Window, Script, Help, Version };

struct CommandLine {
  RunKind kind = RunKind::Window;
  std::string drawing;  // the drawing to open at start, also in `window` or `script`
  WindowOptions window;
  ScriptOptions script;
};

inline constexpr int MinWindowScale = 1;
inline constexpr int MaxWindowScale = 8;
inline constexpr int MinDosYear = 1980;  // the range a DOS date can hold
inline constexpr int MaxDosYear = 2099;

// Parses the arguments after the program name. On a bad command line returns false with
// `error` set to one line (no program name, no newline) saying what is wrong.
bool parse_command_line(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// YYYY-MM-DD, a real day of the years a DOS date holds; false for anything else.
bool parse_date(std::string_view text, DosDate& date);

// The --help text, every line ending in a newline.
std::string help_text();

}  // namespace qg
