// The pieces of a scripted run that main() puts together: the script read and checked before
// the program starts, the date it runs on, and the dumps written when it ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/script/script.h"

namespace qg {

struct CommandLine;
struct DosDate;
struct Program;

// What a run says, after the program's name, when memory runs out.
inline constexpr char OutOfMemoryLine[] = "out of memory";

// Reads and parses the script `file` ("-": standard input), at most MaxScriptBytes of it, a
// chunk at a time. Returns false with `error` set to one line: why it cannot be read, that it
// is too large, that memory ran out, or where its syntax error is (file:line: what: token).
bool load_script(const std::string& file, Script& script, std::string& error);

// Today's date on the local clock.
DosDate local_date();

// Writes the --out-* files `line` asks for; appends a line to `failures` for each that
// cannot be written.
void write_end_dumps(const CommandLine& line, const Program& p, std::vector<std::string>& failures);

}  // namespace qg
