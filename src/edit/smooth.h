// Smoothing: a tangent through the selected end along which its control point walks.
#pragma once

#include "model/drawing.h"

namespace qg {

struct Program;

// 'S': checks, lets the user choose the neighbouring curve, takes its control point.
void smooth(Program& p);
// The automatic form: the tangent at end SelectedEnd through `through`.
void smooth_through(Program& p, Point through);

}  // namespace qg
