// F5: cutting a curve in two at a point the cursor walks to.
#pragma once

namespace qg {

struct Program;

void cut_curve(Program& p);
void cut_at_cursor(Program& p);
void build_cut_curve(Program& p, int k);

}  // namespace qg
