// '<' and '>': the cursor walks along recorded pixels (a curve being cut, or a tangent).
#pragma once

namespace qg {

struct Program;

// The first step of a walk judges afresh which way along the entries '>' goes; later steps
// keep that direction.
enum class WalkStep { Next, First };

// One step of `key` ('<' or '>') along the walk's entries.
inline void move_along(Program& p, char key, WalkStep step);
// The same with the step as a number: first_move 1 for First.
void move_along(Program& p, char key, int first_move);

inline void move_along(Program& p, char key, WalkStep step) {
  move_along(p, key, step == WalkStep::First ? 1 : 0);
}

}  // namespace qg
