// Not built yet: every command here is refused until its unit lands.
#include "edit/smooth.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void smooth(Program& p) { refuse_key(p); }
void smooth_through(Program&, Point) {}

}  // namespace qg
