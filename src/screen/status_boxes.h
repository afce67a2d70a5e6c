// The status box ('W') and the memory-used box ('U', viewscreen only).
#pragma once

#include "screen/cursor_care.h"

namespace qg {

struct Program;

// What update_status_box does: Remove takes the box off; Open opens it and writes, Rewrite
// writes the text again, both only while the box is on.
enum class BoxUpdate { Open, Remove, Rewrite };

// `cursor` counts for Open only: removing always lifts the marker around the panel.
void update_status_box(Program& p, BoxUpdate update, CursorCare cursor);
void show_memory_box(Program& p);

}  // namespace qg
