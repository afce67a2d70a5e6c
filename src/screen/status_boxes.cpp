// Not built yet: every command here is refused until its unit lands.
#include "screen/status_boxes.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void update_status_box(Program&, int, int) {}
void show_memory_box(Program&) {}

}  // namespace qg
