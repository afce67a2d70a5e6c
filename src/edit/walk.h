// '<' and '>': the cursor walks along recorded pixels (a curve being cut, or a tangent).
#pragma once

namespace qg {

struct Program;

void move_along(Program& p, char key, int first_move);

}  // namespace qg
