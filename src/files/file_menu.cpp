// Not built yet: every command here is refused until its unit lands.
#include "files/file_menu.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void file_menu(Program& p) { refuse_key(p); }

}  // namespace qg
