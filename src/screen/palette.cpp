// Not built yet: every command here is refused until its unit lands.
#include "screen/palette.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void palette_menu(Program& p) { refuse_key(p); }

}  // namespace qg
