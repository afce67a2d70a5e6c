// The cursor marker's 13 pixels, for the benchmarks' floors: its centre and four arms of three.
#pragma once

namespace qg::bench {

template <typename Visit>
void marker_pixels(int x, int y, Visit visit) {
  visit(x, y);
  for (int d = 1; d <= 3; ++d) {
    visit(x - d, y - d);
    visit(x + d, y - d);
    visit(x - d, y + d);
    visit(x + d, y + d);
  }
}

}  // namespace qg::bench
