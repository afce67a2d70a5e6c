// Not built yet: every command here is refused until its unit lands.
#include "model/cut_point.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

int solve_cubic(const double*, double, double*) { return 0; }
double closest_root(const double*, double, int, double* roots) {
  roots[0] = -1.0;
  return 0.0;
}
int find_cut_point(Program&) { return 0; }

}  // namespace qg
