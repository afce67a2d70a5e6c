// F1: the start or end point of the curve under construction, or the cut in CutWalk.
#pragma once

namespace qg {

struct Program;

void define_endpoint(Program& p);

}  // namespace qg
