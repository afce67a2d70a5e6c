// Start-up and the title sequence: from the DOS checks to the first screen.
#pragma once

#include <string_view>

namespace qg {

class FrontEnd;
struct DosDate;
struct Program;
struct ProgramEnd;

// The one way the program runs, on any front end: the machine gets `front` and the date its
// DOS reports, then start-up and the command loop run until the program ends or the front end
// ends the run. Returns how it ended; the machine is left without a front end.
ProgramEnd run_program(Program& p, FrontEnd& front, const DosDate& date);
// Start-up steps up to the first screen, without entering the command loop.
void start_up(Program& p);
// Before graphics: the text on standard output, then the end of the program (exit code 0).
[[noreturn]] void fatal_error(Program& p, std::string_view text);

}  // namespace qg
