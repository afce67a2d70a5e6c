// Not built yet: every command here is refused until its unit lands.
#include "edit/walk.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void move_along(Program& p, char, int) { refuse_key(p); }

}  // namespace qg
