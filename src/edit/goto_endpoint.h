// Del: the cursor jumps to an endpoint in view, nearest first.
#pragma once

namespace qg {

struct Program;

void goto_endpoint(Program& p);

}  // namespace qg
