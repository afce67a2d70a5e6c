/*
 * Checks model_violation against a small hand-built Drawing. The sound drawing must give an empty
 * string. Each named fault is applied to a fresh copy, and each must give a non-empty one.
 */
#include "model_invariants.h"

#include <gtest/gtest.h>

#include <functional>

namespace qg::test {
namespace {

// Two endpoints A (10, 10) and B (20, 10) joined by curve 0, and a closed curve 1 on B.
Drawing two_curves() {
  Drawing d;
  d.curves[0] = Curve{KindStraight, {10, 10}, {20, 10}, {10, 10}, {20, 10}, 100, 0, 3};
  d.curves[1] = Curve{KindBezier, {20, 10}, {20, 10}, {25, 0}, {15, 0}, 100, 3, 8};
  d.endpoints[0] = Endpoint{10, 10, 0, {}};
  d.endpoints[1] = Endpoint{20, 10, 1, {}};
  d.links[0] = CurveLink{0, NoLink};
  // B's list starts at link 1 (curve 0) and goes on to link 2, which holds the closed curve 1
  // once.
  d.links[1] = CurveLink{0, 2};
  d.links[2] = CurveLink{1, NoLink};
  d.curve_count = 2;
  d.endpoint_count = 2;
  d.link_count = 3;
  // Curve 0 records entries 0 to 3 and curve 1 records 3 to 8, so 8 is the first unused entry.
  d.pixel_next = 8;
  d.current_curve = 2;
  return d;
}

TEST(ModelInvariants, SoundTablesPass) { EXPECT_EQ(model_violation(two_curves()), ""); }

TEST(ModelInvariants, EachBrokenRuleIsFound) {
  const std::pair<const char*, std::function<void(Drawing&)>> faults[] = {
      {"duplicate endpoint",
       [](Drawing& d) {
         // Same coordinates as B, so two live endpoints share one point.
         d.endpoints[2] = Endpoint{20, 10, NoLink, {}};
         d.endpoint_count = 3;
       }},
      {"curve end off endpoints",
       [](Drawing& d) {
         d.curves[0].end = Point{21, 10};
       }},
      {"curve missing from a list", [](Drawing& d) { d.links[1].next = NoLink; }},
      {"closed curve listed twice",
       [](Drawing& d) {
         d.links[2].next = 3;
         d.links[3] = CurveLink{1, NoLink};
         d.link_count = 4;
       }},
      {"list loops", [](Drawing& d) { d.links[2].next = 1; }},
      {"free link with a next",
       [](Drawing& d) {
         d.links[3] = CurveLink{-1, 0};
         d.link_count = 4;
       }},
      {"used link in no list",
       [](Drawing& d) {
         d.links[3] = CurveLink{0, NoLink};
         d.link_count = 4;
       }},
      {"range past pixel_next", [](Drawing& d) { d.pixel_next = 7; }},
      {"empty live endpoint",
       [](Drawing& d) {
         // Curve 1 is removed consistently here, so the only broken rule left is the new endpoint
         // with no links.
         d.curves[1].kind = KindDeleted;
         d.links[2].curve = -1;
         d.links[1].next = NoLink;
         d.endpoints[2] = Endpoint{30, 30, NoLink, {}};
         d.endpoint_count = 3;
       }},
  };
  for (const auto& [name, fault] : faults) {
    // A fresh copy for each fault, so one fault never hides or causes another.
    Drawing d = two_curves();
    fault(d);
    EXPECT_NE(model_violation(d), "") << name;
  }
}

}  // namespace
}  // namespace qg::test
