// The curve under construction: the rubber band after each cursor move, F2 (the other
// control point) and F3 (commit).
#pragma once

namespace qg {

struct Program;

void update_rubber_band(Program& p);
void other_control_point(Program& p);
void define_curve(Program& p);

}  // namespace qg
