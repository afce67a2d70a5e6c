// Not built yet: every command here is refused until its unit lands.
#include "edit/endpoint.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void define_endpoint(Program& p) { refuse_key(p); }

}  // namespace qg
