// Not built yet: every command here is refused until its unit lands.
#include "files/line_input.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

int read_line(Program&, char*, int) { return -1; }
int16_t prompt_line_weight(Program&, int16_t current, int) { return current; }

}  // namespace qg
