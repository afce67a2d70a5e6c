// Not built yet: every command here is refused until its unit lands.
#include "edit/modify.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void modification_menu(Program& p) { refuse_key(p); }
int select_curve_at_endpoint(Program& p, int, int, int) {
  refuse_key(p);
  return -1;
}
void selection_panel(Program&, int) {}
void start_change(Program&, int) {}
void delete_curve(Program&, int) {}

}  // namespace qg
