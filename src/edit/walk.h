// '<' and '>': the cursor walks along recorded pixels (a curve being cut, or a tangent).
#pragma once

namespace qg {

struct Program;

// The first step of a walk judges afresh which way along the entries '>' goes; later steps
// keep that direction.
enum class WalkStep { Next, First };

// One step of `key` ('<' or '>') along the walk's entries.
void move_along(Program& p, char key, WalkStep step);

}  // namespace qg
