/*
 * Checks the drawing table helpers against table states set up by hand: link allocation, endpoint
 * lookup and clearing. Each Drawing is built on the heap and its counts and slots are written
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/drawing.h"

namespace qg {
namespace {

TEST(DrawingModelTest, LinksAreReusedLowestFirst) {
  auto d = std::make_unique<Drawing>();
  for (int16_t i = 0; i < 3; ++i) {
    EXPECT_EQ(allocate_link(*d), i);
    // Any curve index of zero or more marks a link as used, as slot 0 with curve 0 shows below; a
    // curve of -1 marks it free.
    d->links[i].curve = 7;  // taken: the caller fills it
  }
  EXPECT_EQ(d->link_count, 3);
  d->links[0].curve = 0;
  d->links[1].curve = -1;
  d->links[2].curve = -1;
  EXPECT_EQ(allocate_link(*d), 1);  // free links below the count come first
  EXPECT_EQ(d->link_count, 3);
  d->links[1].curve = 4;
  d->links[2].curve = 4;
  // With no free slot below the count, the table grows by one: three used slots give link 3 and a
  // count of 4.
  EXPECT_EQ(allocate_link(*d), 3);
  EXPECT_EQ(d->link_count, 4);
}

TEST(DrawingModelTest, FullLinkTableAllocatesNothing) {
  auto d = std::make_unique<Drawing>();
  // Every slot is used and the count is at capacity, so there is no slot to reuse and no room to
  // grow.
  d->link_count = LinkCapacity;
  for (CurveLink& l : d->links) l.curve = 0;
  EXPECT_EQ(allocate_link(*d), -1);
  EXPECT_EQ(d->link_count, LinkCapacity);
}

TEST(DrawingModelTest, EndpointSearchSkipsDeletedAndFindsLowest) {
  auto d = std::make_unique<Drawing>();
  d->endpoint_count = 3;
  // A deleted endpoint has x of -1, so looking up (-1, 50) must not find it. Slots 1 and 2 share a
  // position, which shows that the lowest index wins.
  d->endpoints[0] = Endpoint{-1, 50, NoLink, {}};  // deleted
  d->endpoints[1] = Endpoint{10, 50, 0, {}};
  d->endpoints[2] = Endpoint{10, 50, 1, {}};
  EXPECT_EQ(find_endpoint_at(*d, Point{10, 50}), 1);
  EXPECT_EQ(find_endpoint_at(*d, Point{-1, 50}), -1);
  EXPECT_EQ(find_endpoint_at(*d, Point{11, 50}), -1);
  d->endpoint_count = 1;
  EXPECT_EQ(find_endpoint_at(*d, Point{10, 50}), -1);  // slots beyond the count are free
}

TEST(DrawingModelTest, ClearingKeepsContentsButFreesEverySlot) {
  auto d = std::make_unique<Drawing>();
  d->curve_count = 5;
  d->endpoint_count = 4;
  d->link_count = 6;
  d->pixel_next = 900;
  d->current_curve = 5;
  d->curves[0].kind = KindBezier;
  // Only counts, pixel_next and current_curve go back to zero. Slot contents stay, so whatever
  // lies past a count must be read as free.
  clear_drawing(*d);
  EXPECT_EQ(d->curve_count, 0);
  EXPECT_EQ(d->endpoint_count, 0);
  EXPECT_EQ(d->link_count, 0);
  EXPECT_EQ(d->pixel_next, 0);
  EXPECT_EQ(d->current_curve, 0);
  EXPECT_EQ(d->curves[0].kind, KindBezier);
}

}  // namespace
}  // namespace qg
