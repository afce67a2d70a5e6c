// The program's one main loop: a key from the keyboard BIOS, its command by the key tables
// and the current edit mode, and the status refresh some commands ask for.
#pragma once

#include <cstdint>

namespace qg {

struct Program;

// Never returns; the program ends by throwing ProgramEnd.
[[noreturn]] void command_loop(Program& p);

// One pass of the loop for a key already read (scan code << 8 | character code).
void dispatch_key(Program& p, uint16_t key);

}  // namespace qg
