// Not built yet: every command here is refused until its unit lands.
#include "edit/cut.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void cut_curve(Program& p) { refuse_key(p); }
void cut_at_cursor(Program& p) { refuse_key(p); }
void build_cut_curve(Program&, int) {}

}  // namespace qg
