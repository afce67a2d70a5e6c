// Consistency of the drawing tables: what every command must leave behind. Returns a
// description of the first broken rule, or an empty string.
#pragma once

#include <string>
#include <vector>

#include "model/drawing.h"

namespace qg::test {

inline std::string describe(const char* rule, int index) {
  return std::string(rule) + " (slot " + std::to_string(index) + ")";
}

inline bool live_curve(const Curve& c) { return c.kind != KindDeleted; }
inline bool live_endpoint(const Endpoint& e) { return e.x >= 0; }

// How often curve c belongs in the list of endpoint e: once for each end on it, a closed
// curve once.
inline int expected_links(const Curve& c, const Endpoint& e) {
  const Point at{e.x, e.y};
  if (c.start == c.end) return c.start == at ? 1 : 0;
  return (c.start == at ? 1 : 0) + (c.end == at ? 1 : 0);
}

inline std::string check_counts(const Drawing& d) {
  if (d.curve_count > CurveCapacity) return "curve count past capacity";
  if (d.endpoint_count > EndpointCapacity) return "endpoint count past capacity";
  if (d.link_count > LinkCapacity) return "link count past capacity";
  if (d.pixel_next < 0 || d.pixel_next > PixelCapacity) return "pixel_next outside the store";
  return {};
}

inline std::string check_endpoints_unique(const Drawing& d) {
  for (int i = 0; i < d.endpoint_count; ++i) {
    if (!live_endpoint(d.endpoints[i])) continue;
    for (int j = i + 1; j < d.endpoint_count; ++j) {
      const Endpoint &a = d.endpoints[i], &b = d.endpoints[j];
      if (live_endpoint(b) && a.x == b.x && a.y == b.y)
        return describe("two live endpoints share a position", j);
    }
  }
  return {};
}

// Pixel ranges describe the screen only while the drawing is shown outside viewscreen; a
// viewscreen redraw or a hidden drawing records nothing and leaves them stale. A stored curve
// being changed is recorded on top of the store, past pixel_next, until it is kept.
inline std::string check_curves(const Drawing& d, bool ranges_on_screen) {
  for (int i = 0; i < d.curve_count; ++i) {
    const Curve& c = d.curves[i];
    if (!live_curve(c)) continue;
    if (find_endpoint_at(d, c.start) < 0) return describe("live curve starts off any endpoint", i);
    if (find_endpoint_at(d, c.end) < 0) return describe("live curve ends off any endpoint", i);
    if (ranges_on_screen && i != d.current_curve &&
        (c.pixels_begin < 0 || c.pixels_begin > c.pixels_end || c.pixels_end > d.pixel_next)) {
      return describe("curve's pixel range lies outside [0, pixel_next)", i);
    }
  }
  return {};
}

// Walks every live endpoint's list: no loop, no free link in it, each live curve present
// exactly as often as it ends there, and every used link listed somewhere exactly once.
inline std::string check_lists(const Drawing& d) {
  std::vector<int> listed(d.link_count, 0);
  for (int e = 0; e < d.endpoint_count; ++e) {
    const Endpoint& ep = d.endpoints[e];
    if (!live_endpoint(ep)) continue;
    std::vector<int> seen(d.curve_count, 0);
    int steps = 0;
    for (int j = ep.links; j != NoLink; j = d.links[j].next) {
      if (j < 0 || j >= d.link_count) return describe("list names a link outside the table", e);
      if (++steps > d.link_count) return describe("endpoint list loops", e);
      const int c = d.links[j].curve;
      if (c < 0 || c >= d.curve_count || !live_curve(d.curves[c]))
        return describe("list holds a dead link", e);
      ++seen[c];
      ++listed[j];
    }
    if (steps == 0) return describe("live endpoint with an empty list", e);
    for (int c = 0; c < d.curve_count; ++c) {
      if (live_curve(d.curves[c]) && seen[c] != expected_links(d.curves[c], ep)) {
        return describe("endpoint list does not hold its curves exactly once", e);
      }
    }
  }
  for (int j = 0; j < d.link_count; ++j) {
    const CurveLink& l = d.links[j];
    if (l.curve < 0 && l.next != NoLink) return describe("free link with a next", j);
    if (l.curve >= 0 && listed[j] != 1) return describe("used link not listed exactly once", j);
  }
  return {};
}

inline std::string model_violation(const Drawing& d, bool ranges_on_screen = true) {
  for (const std::string& s : {check_counts(d), check_endpoints_unique(d),
                               check_curves(d, ranges_on_screen), check_lists(d)}) {
    if (!s.empty()) return s;
  }
  return {};
}

}  // namespace qg::test
