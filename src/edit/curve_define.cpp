// Not built yet: every command here is refused until its unit lands.
#include "edit/curve_define.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void update_rubber_band(Program&) {}
void other_control_point(Program& p) { refuse_key(p); }
void define_curve(Program& p) { refuse_key(p); }

}  // namespace qg
