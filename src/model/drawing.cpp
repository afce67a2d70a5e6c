/*
 * Builds the drawing model's step table and the slot helpers that reset the counts, hand out a
 * link slot and find an endpoint by position. The helpers work only on counts and sign markers (a
 * negative curve or x); they never move or clear slot contents.
 */
#include "model/drawing.h"

namespace qg {

// Entry i is for t = i / 20. Entry 0 is all zero and entry 20 is BezierScale in every column, so
// both ends of a curve come out exact.
const std::array<BezierStep, BezierSteps + 1> BezierStepTable = {{
    {0, 0, 0},
    {20000, 1000, 50},
    {40000, 4000, 400},
    {60000, 9000, 1350},
    {80000, 16000, 3200},
    {100000, 25000, 6250},
    {119999, 35999, 10799},
    {139999, 48999, 17149},
    {159999, 63999, 25599},
    {179999, 80999, 36449},
    {199999, 99999, 49999},
    {219999, 120999, 66549},
    {239999, 143999, 86399},
    {260000, 169000, 109850},
    {280000, 196000, 137200},
    {300000, 225000, 168750},
    {320000, 256000, 204800},
    {340000, 289000, 245650},
    {360000, 324000, 291600},
    {380000, 361000, 342950},
    {400000, 400000, 400000},
}};

void clear_drawing(Drawing& d) {
  d.curve_count = 0;
  d.endpoint_count = 0;
  d.link_count = 0;
  d.current_curve = 0;
  d.pixel_next = 0;
}

// A freed link is reused before the table grows, so link_count only ever rises; each call scans up
// to link_count slots.
int allocate_link(Drawing& d) {
  for (int i = 0; i < d.link_count; ++i) {
    if (d.links[i].curve < 0) return i;
  }
  if (d.link_count >= LinkCapacity) return -1;
  return d.link_count++;
}

int find_endpoint_at(const Drawing& d, Point p) {
  for (int i = 0; i < d.endpoint_count; ++i) {
    const Endpoint& e = d.endpoints[i];
    // The x >= 0 test skips deleted endpoints, whose old coordinates could otherwise still match.
    if (e.x >= 0 && e.x == p.x && e.y == p.y) return i;
  }
  return -1;
}

}  // namespace qg
