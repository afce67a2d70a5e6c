#include "edit/edit_fixture.h"
#include "screen/cursor.h"
#include "screen/redraw.h"

namespace qg::test {
namespace {

constexpr const char* Ninety = "OVER 90% OF MEMORY USED";
constexpr const char* AlmostFull = "MEMORY ALMOST FULL - SAVE DRAWING SOON";
constexpr const char* NoNewCurve = "MEMORY FULL - NO NEW CURVE";
constexpr const char* NoNewEndpoint = "MEMORY FULL - NO NEW ENDPOINT";
constexpr const char* NotStored = "MEMORY FULL - CURVE NOT STORED";

struct MemoryTest : EditFixture {
  // An empty sheet whose tables already hold `curves` deleted curves and `endpoints`
  // deleted endpoints, with the PixelStore used up to `pixels`; cursor on (479, 299).
  void prepare(int curves, int endpoints, int32_t pixels) {
    p.edit.edit_mode = Free;
    p.view.cursor = Point{479, 299};
    clear_drawing(p.drawing);
    redraw_screen(p, CursorCare::KeepOnTop);
    fill_deleted(curves, endpoints);
    p.drawing.pixel_next = pixels;
  }

  // Starts a line and stretches it ten steps to the right (nine pixels between its ends).
  void begin_line() {
    press_each({keys::F1});
    repeat(keys::Right, 10);
  }

  // Presses `key` with spare Spaces behind it for any messages to take; returns the
  // messages shown. Spaces no message took are refused in Free and CurveStraight.
  std::vector<std::string> messages_of(uint16_t key) {
    messages.clear();
    press({key, keys::Space, keys::Space, keys::Space});
    EXPECT_EQ(model_violation(p.drawing), "");
    return messages;
  }

  void expect_messages(const std::vector<std::string>& shown,
                       const std::vector<std::string>& expected) {
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(shown, expected);
  }
};

TEST_F(MemoryTest, WarningsAfterCommitAtTheirExactThresholds) {
  struct Case {
    int curves, endpoints;  // before the commit, which adds one curve and two endpoints
    int32_t pixels;         // before the commit, which adds nine entries
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {224, 0, 0, {}},                            // 225 curves
      {225, 0, 0, {Ninety}},                      // the 226th curve
      {244, 0, 0, {Ninety}},                      // 245
      {245, 0, 0, {AlmostFull}},                  // the 246th
      {0, 268, 0, {}},                            // 270 endpoints
      {0, 269, 0, {Ninety}},                      // the 271st endpoint
      {0, 292, 0, {Ninety}},                      // 294
      {0, 293, 0, {AlmostFull}},                  // the 295th
      {0, 0, 9591, {}},                           // 9600 entries: 57,600 bytes
      {0, 0, 9592, {Ninety}},                     // 9601: 57,606 > 57,601
      {0, 0, 10444, {Ninety}},                    // 10453: 62,718
      {0, 0, 10445, {AlmostFull}},                // 10454: 62,724 > 62,721
      {245, 0, 10445, {AlmostFull, AlmostFull}},  // table warning first, then the store's
      {225, 293, 9592, {AlmostFull, Ninety}},
  };
  start();
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.curves << " " << t.endpoints << " " << t.pixels);
    prepare(t.curves, t.endpoints, t.pixels);
    begin_line();
    press_each({keys::F1});
    expect_messages(messages_of(keys::F3), t.expected);
    EXPECT_EQ(mode(), Free);
    EXPECT_EQ(p.drawing.curve_count, t.curves + 1);
    EXPECT_EQ(p.drawing.pixel_next, t.pixels + 9);
  }
}

TEST_F(MemoryTest, NewCurveRefusedWhenATableIsFull) {
  struct Case {
    const char* name;
    int curves, endpoints;
    int32_t pixels;
    bool store_full;
  };
  const Case cases[] = {
      {"curve table full", CurveCapacity, 0, 0, false},
      {"store used up", 0, 0, PixelCapacity, false},
      {"last redraw did not fit", 0, 0, 0, true},
      {"no endpoint left", 0, EndpointCapacity, 0, false},
  };
  start();
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    prepare(t.curves, t.endpoints, t.pixels);
    p.render.store_full = t.store_full;
    const auto before = vram();
    const uint64_t beeps = p.machine.beeps;
    // Refused and explained even with a silent error signal.
    p.settings.error_signal = -1;
    const auto shown = messages_of(keys::F1);
    EXPECT_EQ(mode(), Free);
    EXPECT_EQ(p.machine.beeps, beeps);
    EXPECT_EQ(screen_changes(before), 0);
    expect_messages(shown, {t.endpoints == EndpointCapacity ? NoNewEndpoint : NoNewCurve});
    p.settings.error_signal = 0;
  }
}

TEST_F(MemoryTest, EndpointsHeldByTheCurveInTheMakingCount) {
  start();
  // One endpoint left: a new start takes it, a new end does not fit, the start itself does.
  prepare(0, EndpointCapacity - 1, 0);
  begin_line();
  expect_messages(messages_of(keys::F1), {NoNewEndpoint});
  EXPECT_EQ(mode(), LineFollow);
  repeat(keys::Left, 10);
  press_each({keys::F1});
  EXPECT_EQ(p.edit.active_end[1].endpoint, -2);
  expect_messages(messages_of(keys::F3), {AlmostFull});
  EXPECT_EQ(p.drawing.endpoint_count, EndpointCapacity);
  // The table is full now: curves still join existing endpoints, here as a closed loop.
  press_each({keys::F1});
  EXPECT_EQ(mode(), LineFirstEnd);
  repeat(keys::Up, 5);
  repeat(keys::Down, 5);
  press_each({keys::F1});
  expect_messages(messages_of(keys::F3), {AlmostFull});
  EXPECT_EQ(p.drawing.curve_count, 2);
  EXPECT_EQ(p.drawing.endpoint_count, EndpointCapacity);
}

TEST_F(MemoryTest, CurveCutShortByAFullStoreIsNotCommitted) {
  start();
  // Room for three of the nine entries the line needs.
  prepare(0, 0, PixelCapacity - 3);
  const auto before = vram();
  begin_line();
  press_each({keys::F1});
  EXPECT_EQ(curve(0).pixels_end, PixelCapacity);
  expect_messages(messages_of(keys::F3), {NotStored});
  EXPECT_EQ(mode(), CurveStraight);
  EXPECT_EQ(p.drawing.curve_count, 0);
  EXPECT_EQ(p.drawing.pixel_next, PixelCapacity - 3);
  // Only what was recorded was drawn, so Esc still gives the screen back exactly.
  press_each({keys::Esc});
  EXPECT_EQ(mode(), Free);
  EXPECT_EQ(screen_changes(before), 0);
  // A line short enough to fit is stored.
  begin_line();
  repeat(keys::Left, 8);
  press_each({keys::F1});
  EXPECT_EQ(curve(0).pixels_end, PixelCapacity - 2);
  press({keys::F3, keys::Space, keys::Space});
  EXPECT_EQ(p.drawing.curve_count, 1);
}

TEST_F(MemoryTest, CommitRefusedWhenNoLinkIsFree) {
  start();
  begin_line();
  press_each({keys::F1});
  // Every link slot taken (by curves this test does not set up).
  Drawing& d = p.drawing;
  d.link_count = LinkCapacity;
  for (CurveLink& l : d.links) l = CurveLink{0, NoLink};
  messages.clear();
  press({keys::F3, keys::Space});
  expect_messages(messages, {NotStored});
  EXPECT_EQ(mode(), CurveStraight);
  EXPECT_EQ(d.curve_count, 0);
  EXPECT_EQ(d.endpoint_count, 0);
  // One free link is enough for a closed curve but not for an open one.
  d.links[7].curve = -1;
  messages.clear();
  press({keys::F3, keys::Space});
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(d.curve_count, 0);
}

}  // namespace
}  // namespace qg::test
