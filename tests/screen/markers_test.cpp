/*
 * Tests the endpoint markers, the new-endpoint marker and tangent lines drawn on top of the
 * cursor's X. Each marker is a ring of eight pixels around an endpoint, and marker_under keeps
 * each ring pixel's position and previous colour, with -1 for points off the screen. Tangent
 * pixels are recorded in tangent_buffer through a PixelWriter, one 400-entry half per active end.
 * The tests compare the screen with saved copies to show that erasing in the right order gives
 * back every byte. Cursor positions are in units three to a pixel, so (150, 120) stands on pixel
 * (50, 40).
 */
#include "screen/markers.h"

#include <array>

#include "screen/render_fixture.h"

namespace qg::test {
namespace {

using MarkersTest = RenderFixture;

// Reads a 2-bit colour from a saved copy of video memory, using the same byte offset and shift as
// the screen helpers.
int colour_in(const std::array<uint8_t, VramSize>& vram, int x, int y) {
  return (vram[pixel_offset(x, y)] >> pixel_shift(x)) & 3;
}

TEST_F(MarkersTest, MarkerInTheCornerKeepsItsThreeOnScreenPixels) {
  fill_background(3);
  const auto before = vram();
  add_endpoint({0, 0});
  // The ring order is the row above, the row below, then left and right. At the corner only
  // entries 4, 5 and 7, the points (0,1), (1,1) and (1,0), fall on the screen.
  EXPECT_EQ(draw_endpoint_markers(p), 1);
  const auto& ring = p.drawing.endpoints[0].marker_under;
  const Point points[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ring[i].x, points[i].x);
    EXPECT_EQ(ring[i].y, points[i].y);
    const bool visible = i == 4 || i == 5 || i == 7;
    EXPECT_EQ(ring[i].under, visible ? colour_in(before, points[i].x, points[i].y) : -1);
  }
  EXPECT_EQ(pixel(1, 0), 3);
  EXPECT_EQ(pixel(0, 1), 3);
  EXPECT_EQ(pixel(1, 1), 3);
  // The marker paints only the ring, so the endpoint's own pixel keeps the background.
  EXPECT_EQ(pixel(0, 0), colour_in(before, 0, 0));
  erase_endpoint_marker(p, 0);
  draw_cursor(p, CursorRemove);
  EXPECT_EQ(vram(), before);
}

TEST_F(MarkersTest, OverlappingMarkersComeOffInReverseOrder) {
  fill_background(4);
  for (int x = 25; x <= 40; ++x) {
    for (int y = 25; y <= 35; ++y) put_pixel(p.machine, x, y, 1);
  }
  const auto before = vram();
  add_endpoint({90, 90});  // pixel (30, 30)
  // Pixels are 3 units apart, so 93 units is pixel 31. The two rings overlap around the centres
  // (30,30) and (31,30).
  add_endpoint({93, 90});  // pixel (31, 30): rings share six pixels
  add_endpoint({-3, 0});   // deleted: skipped
  // An x of -1 marks this endpoint as deleted, yet the returned 3 still counts it.
  p.drawing.endpoints[2].x = -1;
  EXPECT_EQ(draw_endpoint_markers(p), 3);
  // The later ring keeps the earlier ring's colour 3 as what lay under it. Erasing must therefore
  // go from last to first.
  EXPECT_EQ(pixel(30, 30), 3);  // the later ring covers the earlier one's centre
  EXPECT_EQ(pixel(31, 30), 3);  // and the earlier ring covers the later one's
  erase_endpoint_marker(p, 1);
  draw_cursor(p, CursorRemove);
  // Back to the first marker alone: its ring is colour 3 again, its centre the background.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      EXPECT_EQ(pixel(30 + dx, 30 + dy), dx == 0 && dy == 0 ? 1 : 3) << dx << "," << dy;
    }
  }
  // (32,29) belonged only to the later ring and is back to the block's colour 1.
  EXPECT_EQ(pixel(32, 29), 1);
  erase_endpoint_marker(p, 0);
  draw_cursor(p, CursorRemove);
  EXPECT_EQ(vram(), before);
}

TEST_F(MarkersTest, MarkEndpointAtAnExistingEndpointOrTheCurvesStartDrawsNothing) {
  add_endpoint({300, 300});
  p.view.cursor = {300, 300};
  draw_cursor(p, CursorDrawFresh);
  const auto before = vram();
  mark_endpoint(p, 0);
  // The cursor stands on endpoint 0, so active end 0 takes that endpoint instead of a new one.
  EXPECT_EQ(p.edit.active_end[0].endpoint, 0);
  p.drawing.curves[p.drawing.current_curve].start = {300, 300};
  mark_endpoint(p, 1);
  // For end 1, standing on the current curve's start gives -2, and neither case draws anything.
  EXPECT_EQ(p.edit.active_end[1].endpoint, -2);
  EXPECT_EQ(vram(), before);
}

TEST_F(MarkersTest, NewEndpointMarkerUnderTheCursor) {
  fill_background(5);
  const auto background = vram();
  p.view.cursor = {150, 120};  // pixel (50, 40)
  draw_cursor(p, CursorDrawFresh);
  const auto under_cursor = p.screen.cursor_under;
  mark_endpoint(p, 0);
  const ActiveEnd& ae = p.edit.active_end[0];
  // -1 marks a new endpoint placed at the cursor rather than an existing one.
  EXPECT_EQ(ae.endpoint, -1);
  const int dx[8] = {-1, 0, 1, -1, 0, 1, -1, 1};
  const int dy[8] = {-1, -1, -1, 1, 1, 1, 0, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ae.marker_under[i].x, 50 + dx[i]);
    EXPECT_EQ(ae.marker_under[i].y, 40 + dy[i]);
    // The kept colours are the background's, not the X's, even where the cursor's X covered the
    // ring.
    EXPECT_EQ(ae.marker_under[i].under, colour_in(background, 50 + dx[i], 40 + dy[i])) << i;
  }
  // The cross is drawn now; the corners still show the cursor's X.
  EXPECT_EQ(pixel(50, 41), 3);
  EXPECT_EQ(pixel(51, 40), 3);
  EXPECT_EQ(pixel(50, 39), 3);
  EXPECT_EQ(pixel(49, 40), 3);
  const int corners[4][2] = {{49, 39}, {51, 39}, {49, 41}, {51, 41}};
  // These are the cursor_under entries of the four corners. (49,39) is d=-1 on the diagonal, entry
  // 2. (51,39) is d=1 on the anti-diagonal, entry 10. (49,41) is d=-1 there, entry 9. (51,41) is
  // d=1 on the diagonal, entry 4.
  const int cursor_slots[4] = {2, 10, 9, 4};
  for (int c = 0; c < 4; ++c) {
    // The X turns a pixel 0 where it was 3 and 3 otherwise.
    const int expected_x = colour_in(background, corners[c][0], corners[c][1]) == 3 ? 0 : 3;
    EXPECT_EQ(pixel(corners[c][0], corners[c][1]), expected_x);
    EXPECT_EQ(under_cursor[cursor_slots[c]].under,
              colour_in(background, corners[c][0], corners[c][1]));
  }
  // Moving the cursor away uncovers a whole ring.
  p.view.cursor = {300, 300};
  // Putting back the cursor's kept pixels uncovers the ring's colour 3 at all eight points.
  draw_cursor(p, CursorMove);
  for (int dxy = 0; dxy < 8; ++dxy) EXPECT_EQ(pixel(50 + dx[dxy], 40 + dy[dxy]), 3);
  remove_new_endpoint_marker(p, 0);
  draw_cursor(p, CursorRemove);
  EXPECT_EQ(vram(), background);
}

TEST_F(MarkersTest, MarkCursorPointKeepsNothing) {
  p.view.cursor = {150, 120};
  draw_cursor(p, CursorDrawFresh);
  p.edit.active_end[0].marker_under[0].under = 2;
  // mark_cursor_point draws a ring at the cursor but records nothing, so the planted 2 survives.
  mark_cursor_point(p);
  EXPECT_EQ(p.edit.active_end[0].marker_under[0].under, 2);
  draw_cursor(p, CursorRemove);
  for (int dx = -1; dx <= 1; ++dx) {
    // After the cursor is removed, the ring remains in colour 3 around a centre expected to be 0.
    for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(pixel(50 + dx, 40 + dy), dx || dy ? 3 : 0);
  }
}

TEST_F(MarkersTest, TangentDrawAndEraseRoundTrip) {
  fill_background(6);
  p.view.cursor = {450, 300};
  draw_cursor(p, CursorDrawFresh);
  const auto before = vram();
  for (int end : {0, 1}) {
    ActiveEnd& ae = p.edit.active_end[end];
    PixelWriter w = tangent_writer(p, end);
    // The line is shallower than 45 degrees, so it takes one pixel per column. Only the 320
    // on-screen columns are recorded, although x runs from -20 to 400.
    draw_recorded_line(p, -20, 10 + 50 * end, 400, 180 - 50 * end, 3, w, LineEnds::Both,
                       LineStyle::Solid);
    ASSERT_FALSE(w.full);
    // The end of the recording is the writer's next slot, measured from the start of the buffer.
    ae.tangent_end = static_cast<int16_t>(w.next - p.edit.tangent_buffer.data());
    EXPECT_EQ(ae.tangent_end - ae.tangent_begin, 320);
  }
  // Erasing end 1 before end 0 gives back the screen, as the lines cross.
  erase_tangent(p, 1);
  erase_tangent(p, 0);
  EXPECT_EQ(vram(), before);
  draw_tangent(p, 0);
  for (int i = 0; i < p.edit.active_end[0].tangent_end; ++i) {
    const PixelEntry& e = p.edit.tangent_buffer[i];
    EXPECT_EQ(pixel(e.x, e.y), 3);
  }
  erase_tangent(p, 0);
  EXPECT_EQ(vram(), before);
}

TEST_F(MarkersTest, TangentWriterStopsAtTheEndOfItsHalf) {
  p.edit.tangent_buffer[400] = PixelEntry{-9, -9, -9};
  PixelWriter w = tangent_writer(p, 0);
  EXPECT_EQ(w.next, p.edit.tangent_buffer.data());
  // Each half holds 400 entries. The first line takes 320 and the second stops after 80, at x
  // 0..79, leaving the writer full.
  draw_recorded_line(p, 0, 10, 319, 10, 3, w, LineEnds::Both, LineStyle::Solid);
  draw_recorded_line(p, 0, 20, 319, 20, 3, w, LineEnds::Both, LineStyle::Solid);
  EXPECT_TRUE(w.full);
  EXPECT_EQ(w.next, p.edit.tangent_buffer.data() + 400);
  // Entry 400 belongs to end 1's half and is never written by end 0's writer.
  EXPECT_EQ(p.edit.tangent_buffer[400].x, -9);
  EXPECT_EQ(pixel(79, 20), 3);
  EXPECT_EQ(pixel(80, 20), 0);
  const PixelWriter w1 = tangent_writer(p, 1);
  EXPECT_EQ(w1.next, p.edit.tangent_buffer.data() + 400);
  EXPECT_EQ(w1.limit, p.edit.tangent_buffer.data() + 800);
}

TEST_F(MarkersTest, EmptyTangentDrawsNothing) {
  fill_background(7);
  p.edit.active_end[1].tangent_end = p.edit.active_end[1].tangent_begin;
  // begin equals end, so draw_tangent must paint nothing even though entry 400 holds a point.
  p.edit.tangent_buffer[400] = PixelEntry{5, 5, 0};
  const auto before = vram();
  draw_tangent(p, 1);
  erase_tangent(p, 1);
  EXPECT_EQ(vram(), before);
}

}  // namespace
}  // namespace qg::test
