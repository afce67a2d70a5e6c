// A scripted run from the command line to the exit code: the script read and checked, the
// program run on the script front end, the end-of-run dumps written.
#pragma once

#include <string>
#include <string_view>

namespace qg {

struct CommandLine;
struct DosDate;

// Runs the program as `line` (a RunKind::Script command line) asks; returns the exit code:
// the program's own, 1 when a dump could not be written, 2 when the script cannot be read
// or has a syntax error (the program is then not started). Messages go to standard error.
int run_script(const CommandLine& line);

// Reads the whole script ("-": standard input). Returns false with `error` set to one line.
bool read_script_text(const std::string& file, std::string& text, std::string& error);

// Today's date on the local clock.
DosDate local_date();

}  // namespace qg
