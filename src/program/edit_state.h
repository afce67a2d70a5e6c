// The edit-mode state machine's shared state: what is under construction, the two ends of
// the curve being made, the cut and the walk along a line.
#pragma once

#include <array>
#include <cstdint>

#include "model/drawing.h"

namespace qg {

// The numbers are fixed: the state dump gives the mode as one, the help screens of contexts 0
// to 7 are those of these modes, and the modes of a curve in the making run in order from
// LineFirstEnd to CurveShaping. Unscoped so that those orderings and the mode bits of the key
// tables read as plain comparisons and shifts.
enum EditMode : int16_t {
  Free = 0,
  LineFirstEnd = 1,
  LineFollow = 2,
  CurveStraight = 3,
  CurveShaping = 4,
  CutWalk = 5,
  CutFirstCurve = 6,
  Viewscreen = 7,
};

inline constexpr double VerticalSlope = 1.7e308;

struct ActiveEnd {
  // Stored endpoint index; -1 a new endpoint (marker drawn, pixels in marker_under);
  // -2 (end 1 only) the end lies on the curve's own start.
  int16_t endpoint = 0;
  int16_t smoothing = 0;
  double slope = 0.0;         // dy/dx of the tangent; VerticalSlope for a vertical one
  int16_t tangent_begin = 0;  // TangentBuffer index; 0 for end 0, 400 for end 1
  int16_t tangent_end = 0;    // one past the last recorded tangent pixel
  int16_t walk_position = 0;  // TangentBuffer index of the walk position on this tangent
  int16_t walk_started = 0;
  std::array<PixelEntry, MarkerPixels> marker_under{};
};

// A walk runs over recorded pixels of either the PixelStore (cutting) or the TangentBuffer.
enum class WalkBuffer : int16_t { PixelStore, Tangents };

struct WalkRange {
  WalkBuffer buffer = WalkBuffer::PixelStore;
  int32_t begin = 0;  // [begin, end) of entries of `buffer`
  int32_t end = 0;
  int32_t position = 0;
};

struct ChangeBackup {
  Point control1;
  Point control2;
  CurveKind kind = KindDeleted;
  int32_t pixels_begin = 0;
  int32_t pixels_end = 0;
};

struct EditState {
  EditMode edit_mode = Free;
  int16_t new_curve = 1;     // 1: current curve is the free slot; 0: a stored curve is changed
  int16_t selected_end = 0;  // 0 start / control 1, 1 end / control 2
  std::array<int16_t, 2> control_under{};
  // Whether the control point of each end carries its one-pixel mark. A control point that
  // never had one (it still lies on its endpoint) is left alone when marks are taken off.
  std::array<int16_t, 2> control_marked{};
  Point saved_cursor;
  ChangeBackup change_backup;
  int16_t cut_curve = 0;
  int16_t cut_stage = 0;  // 0 just entered, 1 walked, 2 second replacement curve
  Point cut_point;
  Point tangent_point;
  WalkRange cut_walk_save;
  WalkRange walk;
  int16_t walk_direction = 0;  // 1: the next entry lies towards larger x
  int16_t last_smoothing_curve = -1;
  int16_t closed_toggle = 0;
  std::array<ActiveEnd, 2> active_end{};
  std::array<PixelEntry, 2 * TangentEntries> tangent_buffer{};
};

}  // namespace qg
