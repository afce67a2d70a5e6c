// The drawing as the program holds it: curves, endpoints, their link lists and the store of
// remembered screen pixels, each a fixed table beside its count. Curves find their endpoints
// by position; every endpoint lists the curves that end on it.
#pragma once

#include <array>
#include <cstdint>

namespace qg {

inline constexpr int CurveCapacity = 250;
inline constexpr int EndpointCapacity = 300;
inline constexpr int LinkCapacity = 2 * CurveCapacity;
inline constexpr int PixelCapacity = 10667;
inline constexpr int TangentEntries = 400;  // per ActiveEnd; the TangentBuffer holds two halves
inline constexpr int MarkerPixels = 8;

// The numbers are those a drawing file and the state dump give for a curve's kind.
enum CurveKind : int16_t { KindDeleted = 0, KindStraight = 1, KindBezier = 2 };

struct Point {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// One remembered screen pixel: where, and the colour it had before it was drawn over.
// In marker rings `under` is -1 for a point off the screen.
struct PixelEntry {
  int16_t x = 0;
  int16_t y = 0;
  int16_t under = 0;
};

struct Curve {
  CurveKind kind = KindDeleted;
  Point start;
  Point end;                 // equal to start for a closed curve
  Point control1;            // belongs to the start
  Point control2;            // belongs to the end
  int16_t weight = 0;        // hundredths of a point; negative: construction curve
  int32_t pixels_begin = 0;  // PixelStore range of its last drawing: [begin, end)
  int32_t pixels_end = 0;
};

inline constexpr int16_t NoLink = -1;

struct CurveLink {
  int16_t curve = -1;     // curve slot; negative: a free link
  int16_t next = NoLink;  // next link of the same endpoint, NoLink at the tail
};

struct Endpoint {
  int16_t x = 0;  // negative: deleted
  int16_t y = 0;
  int16_t links = NoLink;  // first link of its list
  std::array<PixelEntry, MarkerPixels> marker_under{};
};

struct Drawing {
  std::array<Endpoint, EndpointCapacity> endpoints{};
  std::array<CurveLink, LinkCapacity> links{};
  // One slot more than the capacity so that the curve in the making always has a record,
  // even when the table is full; that extra slot is never counted or saved.
  std::array<Curve, CurveCapacity + 1> curves{};
  std::array<PixelEntry, PixelCapacity> pixel_store{};
  uint16_t curve_count = 0;     // slots in use from 0, deleted curves included
  uint16_t endpoint_count = 0;  // slots in use, deleted endpoints included
  uint16_t link_count = 0;      // slots in use, free links included
  int32_t pixel_next = 0;       // next free PixelStore entry
  int16_t current_curve = 0;    // slot being made or changed; curve_count while none is changed
};

// t, t squared and t cubed for t = i / 20, each times BezierScale, truncated as products
// computed in extended precision truncate (entries 6 to 12 lie one below the exact value).
inline constexpr int32_t BezierScale = 400000;
inline constexpr int BezierSteps = 20;
struct BezierStep {
  int32_t t1, t2, t3;
};
extern const std::array<BezierStep, BezierSteps + 1> BezierStepTable;

// Empties the drawing: counts 0, current curve slot 0, pixel store from entry 0. Table
// contents stay; every slot beyond the counts is free.
void clear_drawing(Drawing& d);

// First free link (curve < 0) below link_count, else slot link_count (which is counted).
// Returns -1 when the table is full and no link is free.
int allocate_link(Drawing& d);

// Lowest live endpoint slot at `p`, or -1.
int find_endpoint_at(const Drawing& d, Point p);

}  // namespace qg
