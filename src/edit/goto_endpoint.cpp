// Not built yet: every command here is refused until its unit lands.
#include "edit/goto_endpoint.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void goto_endpoint(Program& p) { refuse_key(p); }

}  // namespace qg
