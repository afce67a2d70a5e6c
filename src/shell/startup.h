// Start-up and the title sequence: from the DOS checks to the first screen.
#pragma once

#include <string_view>

namespace qg {

struct Program;

// Start-up, then the command loop; ends only by throwing ProgramEnd.
[[noreturn]] void run_program(Program& p);
// Start-up steps up to the first screen, without entering the command loop.
void start_up(Program& p);
// Before graphics: the text on standard output, then the end of the program (exit code 0).
[[noreturn]] void fatal_error(Program& p, std::string_view text);

}  // namespace qg
