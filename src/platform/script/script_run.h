// A scripted run: the script read and checked before the program starts, the program run on
// the script front end, and the dumps written when it ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/script/script.h"

namespace qg {

struct Program;

// What the command line asks of a scripted run.
struct ScriptOptions {
  std::string file;         // the script; "-": standard input
  bool date_given = false;  // false: the program reads today's local date
  DosDate date;
  std::string out_vram;  // empty: not written
  std::string out_png;
  std::string out_state;
  std::string recovery_dir;  // empty: the run keeps no recovery file
  std::string drawing;       // a drawing to open at start; empty: none
};

// Exit codes of a run beside the program's own (0).
inline constexpr int ExitDumpFailed = 1;      // also: no window could be opened
inline constexpr int ExitBadCommandLine = 2;  // also an unreadable script or a syntax error
inline constexpr int ExitOutOfMemory = 3;     // memory ran out once the script was read

// What a run says, after the program's name, when memory runs out.
inline constexpr char OutOfMemoryLine[] = "out of memory";

// Reads and parses the script `file` ("-": standard input), at most MaxScriptBytes of it, a
// chunk at a time. Returns false with `error` set to one line: why it cannot be read, that it
// is too large, that memory ran out, or where its syntax error is (file:line: what: token).
bool load_script(const std::string& file, Script& script, std::string& error);

// Writes the --out-* files `options` asks for; appends a line to `failures` for each that
// cannot be written.
void write_end_dumps(const ScriptOptions& options, const Program& p,
                     std::vector<std::string>& failures);

// The whole scripted run, from reading the script to the end dumps: the process exit code.
// Problems go to standard error, one line each.
int run_script(const ScriptOptions& options);

// One line on standard error: "quillograph: " and `line`.
void report_line(const std::string& line);

}  // namespace qg
