/*
 * Tests the dump writers: `state_json` turns a `Program` into JSON, `write_state_dump` stores that
 * text in a file, `write_vram_dump` copies video memory raw, and `write_png_dump` draws the screen
 * for the current video mode. Each test fills a fresh `Program` from the fixture, then reads the
 * output back through `JsonReader` or `read_png` and compares fields or pixels. The writers report
 * failure through a returned false and a message in `error`.
 */
#include "platform/script/dumps.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/machine.h"
#include "platform/script/test_files.h"
#include "program/program.h"
#include "scratch_directory.h"

namespace qg::test {
namespace {

// Each test gets a new scratch directory and a default-built `Program`, so counts start at zero
// and earlier tests leave nothing behind.
struct DumpsTest : ::testing::Test {
  ScratchDirectory dir;
  std::unique_ptr<Program> program = std::make_unique<Program>();
  // `p` binds to `*program`, so `program` must stay declared above it; members are initialised in
  // declaration order.
  Program& p = *program;
  std::string error;
};

// Collects each item's `number`, so coordinate pairs and link lists compare in one `EXPECT_EQ`.
std::vector<long long> numbers(const Json& array) {
  std::vector<long long> out;
  for (const Json& j : array.items) out.push_back(j.number);
  return out;
}

// Two curves meeting at endpoint 1; endpoint 2's list loops on itself and endpoint 3's list
// starts outside the counted links, as a damaged drawing might have them.
void small_drawing(Program& p) {
  Drawing& d = p.drawing;
  d.curve_count = 2;
  // The last two numbers are the curve's pixel range, read back as `pixels`: curve 1 gives {15,
  // 40}.
  d.curves[0] = Curve{KindStraight, {10, 20}, {30, 40}, {10, 20}, {30, 40}, 100, 0, 15};
  d.curves[1] = Curve{KindBezier, {30, 40}, {50, 5}, {35, 45}, {45, 0}, -25, 15, 40};
  d.endpoint_count = 4;
  d.endpoints[0] = Endpoint{10, 20, 0, {}};
  d.endpoints[1] = Endpoint{30, 40, 1, {}};
  // Endpoint 2 starts at link 3, whose next is 3 again, so its walk never reaches `NoLink` on its
  // own.
  d.endpoints[2] = Endpoint{-1, 7, 3, {}};
  // Start 9 is at or past `link_count` 4, so no link is followed and the list comes out empty.
  d.endpoints[3] = Endpoint{50, 5, 9, {}};
  d.link_count = 4;
  d.links[0] = CurveLink{0, NoLink};
  // Endpoint 1's walk: link 1 (curve 0), then link 2 (curve 1), then `NoLink`, which gives {0, 1}.
  d.links[1] = CurveLink{0, 2};
  d.links[2] = CurveLink{1, NoLink};
  d.links[3] = CurveLink{1, 3};
  d.pixel_next = 40;
  d.current_curve = 2;
}

TEST_F(DumpsTest, StateHasEveryMemberWithItsValue) {
  small_drawing(p);
  p.view.cursor = Point{12, 34};
  p.view.zoom = 6;
  p.view.scroll_x = -5;
  p.view.scroll_y = 7;
  p.view.view_min_x = 1;
  p.view.view_max_x = 2;
  p.view.view_min_y = 3;
  p.view.view_max_y = 4;
  p.edit.edit_mode = CurveShaping;
  p.settings.line_weight = 250;
  p.screen.status_box_on = 1;
  p.machine.video_mode = 4;
  p.machine.colour_select_port = 0x25;
  p.machine.beeps = 3;
  p.machine.date = DosDate{2026, 3, 4};

  Json state;
  ASSERT_TRUE(JsonReader(state_json(p)).read(state)) << state_json(p);
  for (const char* name : {"edit_mode",      "new_curve",       "selected_end",
                           "cut_stage",      "current_curve",   "cursor",
                           "zoom",           "scroll",          "view",
                           "increment",      "unit_increments", "cursor_step",
                           "line_weight",    "error_signal",    "auto_smooth",
                           "tangents_shown", "drawing_shown",   "template_present",
                           "template_shown", "template_phase",  "position_box_on",
                           "status_box_on",  "memory_box_on",   "video_mode",
                           "colour_select",  "beeps",           "curve_count",
                           "endpoint_count", "link_count",      "pixel_next",
                           "curves",         "endpoints",       "links"}) {
    EXPECT_TRUE(state.has(name)) << name;
  }
  // The edit mode is written as its numeric enum value, not as a name.
  EXPECT_EQ(state["edit_mode"].number, 4);
  EXPECT_EQ(state["current_curve"].number, 2);
  EXPECT_EQ(numbers(state["cursor"]), (std::vector<long long>{12, 34}));
  EXPECT_EQ(state["zoom"].number, 6);
  EXPECT_EQ(numbers(state["scroll"]), (std::vector<long long>{-5, 7}));
  EXPECT_EQ(numbers(state["view"]), (std::vector<long long>{1, 2, 3, 4}));
  EXPECT_EQ(state["line_weight"].number, 250);
  EXPECT_EQ(state["status_box_on"].number, 1);
  EXPECT_EQ(state["colour_select"].number, 0x25);
  EXPECT_EQ(state["beeps"].number, 3);
  // The date is written as one zero-padded text field, not as three numbers.
  EXPECT_EQ(state["date"].text, "2026-03-04");
  EXPECT_EQ(state["pixel_next"].number, 40);

  ASSERT_EQ(state["curves"].items.size(), 2u);
  const Json& c1 = state["curves"][1];
  EXPECT_EQ(c1["kind"].number, 2);
  EXPECT_EQ(numbers(c1["start"]), (std::vector<long long>{30, 40}));
  EXPECT_EQ(numbers(c1["end"]), (std::vector<long long>{50, 5}));
  EXPECT_EQ(numbers(c1["control1"]), (std::vector<long long>{35, 45}));
  EXPECT_EQ(numbers(c1["control2"]), (std::vector<long long>{45, 0}));
  EXPECT_EQ(c1["weight"].number, -25);
  EXPECT_EQ(numbers(c1["pixels"]), (std::vector<long long>{15, 40}));

  const Json& ends = state["endpoints"];
  ASSERT_EQ(ends.items.size(), 4u);
  EXPECT_EQ(ends[1]["x"].number, 30);
  EXPECT_EQ(ends[1]["y"].number, 40);
  EXPECT_EQ(numbers(ends[0]["links"]), (std::vector<long long>{0}));
  EXPECT_EQ(numbers(ends[1]["links"]), (std::vector<long long>{0, 1}));
  // The walk takes link 3 once per counted link, so four steps give curve 1 four times.
  EXPECT_EQ(numbers(ends[2]["links"]), (std::vector<long long>{1, 1, 1, 1}))
      << "stops after link_count steps";
  EXPECT_EQ(numbers(ends[3]["links"]), (std::vector<long long>{}))
      << "stops outside the counted links";

  const Json& links = state["links"];
  ASSERT_EQ(links.items.size(), 4u);
  EXPECT_EQ(links[1]["curve"].number, 0);
  EXPECT_EQ(links[1]["next"].number, 2);
  // `NoLink` is written as -1.
  EXPECT_EQ(links[2]["next"].number, -1);
}

// Even with zero counts the arrays are present and of array kind, not missing or null.
TEST_F(DumpsTest, EmptyDrawingGivesEmptyArrays) {
  Json state;
  ASSERT_TRUE(JsonReader(state_json(p)).read(state));
  EXPECT_EQ(state["curves"].kind, Json::Array);
  EXPECT_TRUE(state["curves"].items.empty());
  EXPECT_TRUE(state["endpoints"].items.empty());
  EXPECT_TRUE(state["links"].items.empty());
}

// The count goes on past what 32 bits hold, never wrapping or turning negative.
TEST_F(DumpsTest, BeepsAreCountedPastThirtyTwoBits) {
  // The values are 2^31 and 2^32 + 1. Setting one less and ringing once must give exactly these
  // numbers. A signed 32-bit count would turn negative at the first, and an unsigned one would
  // wrap to 1 at the second.
  for (const uint64_t beeps : {uint64_t{0x7FFFFFFF} + 1, uint64_t{0xFFFFFFFF} + 2}) {
    p.machine.beeps = beeps - 1;
    dos_bell(p.machine);
    Json state;
    ASSERT_TRUE(JsonReader(state_json(p)).read(state));
    EXPECT_EQ(state["beeps"].number, static_cast<long long>(beeps));
  }
}

TEST_F(DumpsTest, StateFileHoldsTheJson) {
  // The file must hold exactly the bytes of `state_json`, with nothing added.
  ASSERT_TRUE(write_state_dump(p, dir.file("s.json"), error)) << error;
  EXPECT_EQ(read_file(dir.file("s.json")), state_json(p));
}

TEST_F(DumpsTest, VramDumpIsTheVideoMemory) {
  // Adding i/256 changes the pattern in each 256-byte block, so a dump that repeats or shifts a
  // block would differ.
  for (int i = 0; i < VramSize; ++i) p.machine.vram[i] = static_cast<uint8_t>(i * 7 + i / 256);
  ASSERT_TRUE(write_vram_dump(p.machine, dir.file("v.bin"), error)) << error;
  const std::string bytes = read_file(dir.file("v.bin"));
  // The dump is all of video memory, 16384 bytes, with no header.
  ASSERT_EQ(bytes.size(), 16384u);
  for (int i = 0; i < VramSize; ++i)
    ASSERT_EQ(static_cast<uint8_t>(bytes[i]), p.machine.vram[i]) << i;
}

TEST_F(DumpsTest, GraphicsPngShowsPalette1Colours) {
  Machine& m = p.machine;
  bios_set_mode(m, 4);
  // In mode 4 a colour-select of 0x20 gives the palette whose colours 1 to 3 are cyan, magenta and
  // light grey.
  port_write_colour_select(m, 0x20);
  // Each byte holds four 2-bit pixels, with the leftmost pixel in the high bits.
  m.vram[0] = 0x1B;              // row 0: pixels 0..3 have values 0, 1, 2, 3
  // Odd rows come from the second bank, so row 1 starts at `OddBankOffset` and not at byte 80.
  m.vram[OddBankOffset] = 0xC0;  // row 1: pixel 0 has value 3
  ASSERT_TRUE(write_png_dump(m, dir.file("g.png"), error)) << error;
  PngPicture png;
  ASSERT_TRUE(read_png(dir.file("g.png"), png));
  EXPECT_EQ(png.width, 320);
  EXPECT_EQ(png.height, 200);
  EXPECT_EQ(png.pixel(0, 0), 0x000000u);
  EXPECT_EQ(png.pixel(1, 0), 0x00AAAAu);
  EXPECT_EQ(png.pixel(2, 0), 0xAA00AAu);
  EXPECT_EQ(png.pixel(3, 0), 0xAAAAAAu);
  EXPECT_EQ(png.pixel(0, 1), 0xAAAAAAu);
  // Untouched memory is zero, which draws as colour 0, black.
  EXPECT_EQ(png.pixel(319, 199), 0x000000u);
}

TEST_F(DumpsTest, TextModePngIs640Wide) {
  Machine& m = p.machine;
  bios_set_mode(m, 3);
  // Byte 1 is cell 0's attribute. A space draws only background, so the whole 8x8 cell is blue.
  m.vram[1] = 0x1F;  // cell 0: a space, white on blue
  ASSERT_TRUE(write_png_dump(m, dir.file("t.png"), error)) << error;
  PngPicture png;
  ASSERT_TRUE(read_png(dir.file("t.png"), png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 200);
  EXPECT_EQ(png.pixel(0, 0), 0x0000AAu);
  EXPECT_EQ(png.pixel(7, 7), 0x0000AAu);
  // Pixel 8 belongs to cell 1, whose zero attribute draws black. This shows each cell is 8 pixels
  // wide.
  EXPECT_EQ(png.pixel(8, 0), 0x000000u);
}

TEST_F(DumpsTest, UnwritableFilesAreReported) {
  // The directory `missing` does not exist, so every writer fails to open the file.
  const std::string path = dir.file("missing/x");
  EXPECT_FALSE(write_vram_dump(p.machine, path, error));
  EXPECT_NE(error.find(path), std::string::npos);
  // Clearing `error` between calls makes each check see only its own writer's message.
  error.clear();
  EXPECT_FALSE(write_png_dump(p.machine, path, error));
  EXPECT_NE(error.find(path), std::string::npos);
  error.clear();
  EXPECT_FALSE(write_state_dump(p, path, error));
  EXPECT_NE(error.find(path), std::string::npos);
}

}  // namespace
}  // namespace qg::test
