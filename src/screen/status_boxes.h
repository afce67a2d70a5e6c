// The status box ('W') and the memory-used box ('U', viewscreen only).
#pragma once

namespace qg {

struct Program;

// mode 0 removes the box, -1 opens it and writes, 1 rewrites the text (when on).
void update_status_box(Program& p, int mode, int with_cursor);
void show_memory_box(Program& p);

}  // namespace qg
