// The drawing as it stood after each change, so that changes can be taken back and made
// again. A kept state holds the live records only, so it grows with the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/drawing.h"

namespace qg {

// An endpoint's place in the drawing; the pixels under its marker belong to the screen.
struct EndpointPlace {
  int16_t x = 0;
  int16_t y = 0;
  int16_t links = NoLink;
  friend bool operator==(const EndpointPlace&, const EndpointPlace&) = default;
};

// The drawing's tables up to their counts. Curves keep their pixel ranges as they stood, but
// the ranges are the screen's record and not the drawing: two states that differ in them
// alone are the same drawing.
struct DrawingState {
  std::vector<Curve> curves;
  std::vector<EndpointPlace> endpoints;
  std::vector<CurveLink> links;
};

// Enough for a long session; the oldest states go first when there are more.
inline constexpr size_t HistoryCapacity = 1000;  // changes that can be taken back

struct DrawingHistory {
  // states[at] is the drawing now; below it what can be undone, above it what can be redone.
  // Empty until the first state is kept.
  std::deque<DrawingState> states;
  size_t at = 0;
  // Grows whenever the drawing is changed, undone or redone, or replaced by a new start, so
  // that whoever keeps a copy of the drawing can tell that it has changed since.
  uint64_t changes = 0;
};

}  // namespace qg
