// Not built yet: every command here is refused until its unit lands.
#include "screen/help.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void show_help(Program& p, int) { refuse_key(p); }

}  // namespace qg
