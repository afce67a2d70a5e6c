// Esc: backs out of the edit under way, or offers to quit in Free and Viewscreen.
#pragma once

namespace qg {

struct Program;

void escape_key(Program& p);

}  // namespace qg
