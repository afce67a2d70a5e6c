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

// A tangent beneath the rubber band or the curve in the making is taken off between these
// two: the band or curve comes off first and the mark is lifted; then the mark goes down
// and the band or curve is recorded afresh (the curve with the cursor marker off, so that it
// keeps the sheet's colours, then painted over the marker as it stands).
void uncover_tangents(Program& p);
void cover_tangents(Program& p);

}  // namespace qg
