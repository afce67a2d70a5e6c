// Not built yet: every command here is refused until its unit lands.
#include "model/markers.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

int draw_endpoint_markers(Program&) { return 0; }
void erase_endpoint_marker(Program&, int) {}
void mark_endpoint(Program&, int) {}
void mark_cursor_point(Program&) {}
void remove_new_endpoint_marker(Program&, int) {}
void draw_tangent(Program&, int) {}
void erase_tangent(Program&, int) {}

}  // namespace qg
