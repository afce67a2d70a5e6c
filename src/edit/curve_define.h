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

// While a curve is shaped, the mark of the control point not under the cursor lies above the
// endpoint rings and tangents and below the curve. A tangent recorded or taken off under it
// would keep or give back the mark's colour, so the mark is lifted around that (the curve
// already off) and put down again on whatever lies beneath it then.
void lift_control_mark(Program& p);
void put_down_control_mark(Program& p);

}  // namespace qg
