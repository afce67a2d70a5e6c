// The curve under construction: the rubber band after each cursor move, F2 (the other
// control point) and F3 (commit).
#pragma once

namespace qg {

struct Program;

void update_rubber_band(Program& p);
void other_control_point(Program& p);
void define_curve(Program& p);
// Whether the new end's ring went on over the start's tangent, so that it must come off
// first: one of its pixels was recorded by that tangent in a colour other than the ring's.
bool end_marker_over_start_tangent(const Program& p);

}  // namespace qg
