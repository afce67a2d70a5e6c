// The exact point of a curve under the cursor and its tangent there, for cutting.
#pragma once

namespace qg {

struct Program;

// Real solutions of p0 + p1 t + p2 t^2 + p3 t^3 = v; returns how many were stored.
int solve_cubic(const double poly[4], double v, double roots[3]);
// Among roots in [0, 1], the one whose other-axis value lies closest to w; stores it (or
// -1.0 when none lies in [0, 1]) in roots[0] and returns that value.
double closest_root(const double other[4], double w, int n, double roots[3]);
// Sets CutPoint and TangentPoint from CutCurve and the cursor; 1 when found, else 0.
int find_cut_point(Program& p);

}  // namespace qg
