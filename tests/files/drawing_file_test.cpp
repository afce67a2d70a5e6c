/*
 * Checks the DRW drawing file through the F10 file commands. Saving must write an exact byte
 * layout, and loading must replace the drawing. A load or save that fails must show its message
 * and leave the drawing, the screen and the files as they were. SmallFile is build_small's file,
 * written out word by word; damage cases patch single words of it through put_word and the offset
 * helpers. rebased rewrites every link reference for another base, and same_drawing compares only
 * what a file carries.
 */
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "files/drw_format.h"
#include "files_support.h"

namespace qg::test {
namespace {

namespace fs = std::filesystem;

// Five curves, then slots 1 and 3 deleted: slot 3's endpoints go with it, link slots
// 2, 3, 6 and 7 become free.
void build_small(Drawing& d) {
  // Each curve takes one link per end, except the closed curve in slot 4: both its ends are on
  // (30, 40), so it takes one link, making nine links in all.
  clear_drawing(d);
  add_curve(d, KindStraight, {10, 20}, {30, 40}, 100);
  add_curve(d, KindBezier, {30, 40}, {50, 60}, 150, {1, 2}, {3, 4});
  add_curve(d, KindStraight, {50, 60}, {10, 20}, -50);
  add_curve(d, KindStraight, {100, 100}, {200, 100}, 0);
  add_curve(d, KindBezier, {30, 40}, {30, 40}, 100, {-3, 700}, {60, 0});
  remove_curve(d, 1);
  remove_curve(d, 3);
}

// The file of build_small, worked out from the layout with link base 4 (reference of
// link i: 4 + 4 i) and live curves renumbered 0, 2, 4 -> 0, 1, 2.
const Bytes SmallFile = {
    0x02, 0x00,                                                  // format
    0x03, 0x00,                                                  // E
    0x0A, 0x00, 0x14, 0x00, 0x04, 0x00,                          // (10, 20), link 0
    0x1E, 0x00, 0x28, 0x00, 0x08, 0x00,                          // (30, 40), link 1
    0x32, 0x00, 0x3C, 0x00, 0x14, 0x00,                          // (50, 60), link 4
    0x04, 0x00, 0x00, 0x00,                                      // link base
    0x09, 0x00,                                                  // L
    0x00, 0x00, 0x18, 0x00,                                      // link 0: curve 0, next link 5
    0x00, 0x00, 0x24, 0x00,                                      // link 1: curve 0, next link 8
    0xFF, 0xFF, 0x00, 0x00,                                      // link 2: free
    0xFF, 0xFF, 0x00, 0x00,                                      // link 3: free
    0x01, 0x00, 0x00, 0x00,                                      // link 4: curve 1 (slot 2)
    0x01, 0x00, 0x00, 0x00,                                      // link 5: curve 1 (slot 2)
    0xFF, 0xFF, 0x00, 0x00,                                      // link 6: free
    0xFF, 0xFF, 0x00, 0x00,                                      // link 7: free
    0x02, 0x00, 0x00, 0x00,                                      // link 8: curve 2 (slot 4)
    0x03, 0x00,                                                  // N
    0x01, 0x00, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x28, 0x00,  // slot 0
    0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x28, 0x00, 0x64, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
    0x01, 0x00, 0x32, 0x00, 0x3C, 0x00, 0x0A, 0x00, 0x14, 0x00,  // slot 2
    0x32, 0x00, 0x3C, 0x00, 0x0A, 0x00, 0x14, 0x00, 0xCE, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
    0x02, 0x00, 0x1E, 0x00, 0x28, 0x00, 0x1E, 0x00, 0x28, 0x00,  // slot 4
    0xFD, 0xFF, 0xBC, 0x02, 0x3C, 0x00, 0x00, 0x00, 0x64, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Offsets in SmallFile.
constexpr size_t EOffset = 2;
// The header is two words, followed by three 6-byte endpoints. These offsets hold only while
// SmallFile has 3 endpoints and 9 links.
constexpr size_t LinkBaseOffset = 4 + 6 * 3;
constexpr size_t LOffset = LinkBaseOffset + 4;
constexpr size_t LinksOffset = LOffset + 2;
// Each link is 4 bytes: a curve index, then a next reference. Curve 0xFFFF marks a free link, and
// next 0 ends a list.
constexpr size_t NOffset = LinksOffset + 4 * 9;
// Each curve record is 28 bytes: kind, start, end, control1, control2, weight and eight zero
// bytes. A straight curve's controls repeat its ends.
constexpr size_t CurvesOffset = NOffset + 2;

// Words are little-endian, as in the file: -101, that is 0xFF9B, is written 9B FF.
void put_word(Bytes& b, size_t at, int value) {
  b[at] = static_cast<uint8_t>(value & 0xFF);
  b[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

uint16_t word_at(const Bytes& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The same file written with another link base (and a high word of no meaning).
Bytes rebased(const Bytes& file, uint16_t base) {
  Bytes b = file;
  const auto move = [&](size_t at) {
    const uint16_t r = word_at(b, at);
    // A zero reference means no link and stays zero. Any other reference is moved by base -
    // DrwLinkBase and cut to 16 bits, so with a base near 65535 the higher references wrap round.
    if (r != 0) put_word(b, at, static_cast<uint16_t>(base + (r - DrwLinkBase)));
  };
  const int e = word_at(b, EOffset);
  // 4 + 6 i + 4 is endpoint i's link reference: it follows the format and count words and the
  // endpoint's x and y.
  for (int i = 0; i < e; ++i) move(4 + 6 * i + 4);
  const size_t base_at = 4 + 6 * static_cast<size_t>(e);
  put_word(b, base_at, base);
  // Loads of this file are expected to give the same drawing whatever this high word holds.
  put_word(b, base_at + 2, 0xBEEF);
  const int l = word_at(b, base_at + 4);
  // base_at + 4 is the link count, and the links start two bytes further on; + 2 picks each link's
  // next reference.
  for (int i = 0; i < l; ++i) move(base_at + 6 + 4 * i + 2);
  return b;
}

// The parts of a drawing a file holds, and that loading or saving must keep.
bool same_drawing(const Drawing& a, const Drawing& b) {
  // Only entries below each count are compared. Endpoints' first-link indices are compared too, so
  // the link numbering must match, not just the lists.
  if (a.curve_count != b.curve_count || a.endpoint_count != b.endpoint_count ||
      a.link_count != b.link_count || a.current_curve != b.current_curve) {
    return false;
  }
  for (int i = 0; i < a.endpoint_count; ++i) {
    const Endpoint &x = a.endpoints[i], &y = b.endpoints[i];
    if (x.x != y.x || x.y != y.y || x.links != y.links) return false;
  }
  for (int i = 0; i < a.link_count; ++i) {
    if (a.links[i].curve != b.links[i].curve || a.links[i].next != b.links[i].next) return false;
  }
  for (int i = 0; i < a.curve_count; ++i) {
    const Curve &x = a.curves[i], &y = b.curves[i];
    if (x.kind != y.kind || !(x.start == y.start) || !(x.end == y.end) ||
        !(x.control1 == y.control1) || !(x.control2 == y.control2) || x.weight != y.weight) {
      return false;
    }
  }
  return true;
}

struct DrawingFileTest : FilesFixture {
  // A copy taken before a command, to compare the drawing against afterwards.
  std::unique_ptr<Drawing> copy_of_drawing() const { return std::make_unique<Drawing>(p.drawing); }
};

TEST_F(DrawingFileTest, SaveWritesTheLayoutAndLeavesTheDrawingAlone) {
  start();
  build_small(p.drawing);
  const auto before = copy_of_drawing();
  const auto screen = p.machine.vram;
  press({keys::F10, "s", "small.drw", keys::Enter});
  EXPECT_EQ(read_bytes("small.drw"), SmallFile);
  EXPECT_TRUE(same_drawing(p.drawing, *before));
  // The screen must be as it was, and listing must show no file beside the target.
  EXPECT_EQ(p.machine.vram, screen);
  EXPECT_EQ(listing(), std::vector<std::string>{"small.drw"});
}

TEST_F(DrawingFileTest, EmptyDrawingKeepsItsLinks) {
  start();
  add_curve(p.drawing, KindStraight, {1, 2}, {3, 4}, 100);
  remove_curve(p.drawing, 0);
  press({keys::F10, "S", "empty.drw", keys::Enter});
  // Format 2, no endpoints, link base 4, then two links, both free (curve -1, next 0), and no
  // curves. The removed curve's link slots are still written.
  const Bytes expected = {2, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_EQ(read_bytes("empty.drw"), expected);
}

TEST_F(DrawingFileTest, LoadReplacesTheDrawing) {
  start();
  write_bytes("in.drw", SmallFile);
  add_curve(p.drawing, KindStraight, {5, 5}, {6, 6}, 100);
  p.edit.new_curve = 0;
  press({keys::F10, "g", "in.drw", keys::Enter});
  const Drawing& d = p.drawing;
  ASSERT_EQ(d.curve_count, 3);
  EXPECT_EQ(d.endpoint_count, 3);
  EXPECT_EQ(d.link_count, 9);
  // current_curve equals the loaded curve count, and new_curve is set to 1.
  EXPECT_EQ(d.current_curve, 3);
  EXPECT_EQ(p.edit.new_curve, 1);
  EXPECT_EQ(d.curves[1].weight, -50);
  EXPECT_EQ(d.curves[2].control1, (Point{-3, 700}));
  // Curves are renumbered 0, 1, 2 from slots 0, 2 and 4. (10, 20) lists curves 0 and 1, (30, 40)
  // lists 0 and 2, and (50, 60) lists 1, each in the file's link order.
  EXPECT_EQ(list_of(d, 0), (std::vector<int>{0, 1}));
  EXPECT_EQ(list_of(d, 1), (std::vector<int>{0, 2}));
  EXPECT_EQ(list_of(d, 2), (std::vector<int>{1}));
  // A free link keeps its index and reads back as curve -1.
  EXPECT_EQ(d.links[2].curve, -1);
}

TEST_F(DrawingFileTest, RoundTripKeepsEveryEndpointsList) {
  start();
  Drawing& d = p.drawing;
  clear_drawing(d);
  add_curve(d, KindStraight, {0, 0}, {959, 599}, 100);
  add_curve(d, KindBezier, {959, 599}, {0, 0}, 200, {-500, 30000}, {12, -7});
  add_curve(d, KindStraight, {0, 0}, {400, 300}, 10000);
  add_curve(d, KindStraight, {400, 300}, {959, 599}, -100);
  add_curve(d, KindBezier, {400, 300}, {400, 300}, 0, {300, 200}, {500, 200});
  add_curve(d, KindStraight, {7, 7}, {8, 8}, 1);
  remove_curve(d, 2);
  add_curve(d, KindStraight, {8, 8}, {0, 0}, 50);  // reuses a freed link slot
  // Removing slot 5 drops (7, 7), but (8, 8) stays, because the curve added last still ends there.
  remove_curve(d, 5);
  const auto original = copy_of_drawing();
  press({keys::F10, "s", "round.drw", keys::Enter});
  clear_drawing(d);
  press({keys::F10, "g", "round.drw", keys::Enter});

  // Live curves keep their order; an endpoint's list names the same curves in the same order.
  std::vector<int> renumbered(original->curve_count, -1);
  // renumbered maps each live slot to its index after loading, counting live curves in slot order.
  int live = 0;
  for (int j = 0; j < original->curve_count; ++j) {
    if (original->curves[j].kind != KindDeleted) renumbered[j] = live++;
  }
  ASSERT_EQ(d.curve_count, live);
  for (int j = 0; j < original->curve_count; ++j) {
    if (renumbered[j] < 0) continue;
    const Curve &a = original->curves[j], &b = d.curves[renumbered[j]];
    EXPECT_TRUE(a.kind == b.kind && a.start == b.start && a.end == b.end &&
                a.control1 == b.control1 && a.control2 == b.control2 && a.weight == b.weight);
  }
  int endpoints = 0;
  for (int i = 0; i < original->endpoint_count; ++i) {
    const Endpoint& e = original->endpoints[i];
    // Endpoints with negative x are skipped as removed. The final count check requires the loaded
    // drawing to hold only the others.
    if (e.x < 0) continue;
    ++endpoints;
    // Endpoints are matched by place, because their indices may change.
    const int loaded = find_endpoint_at(d, {e.x, e.y});
    ASSERT_GE(loaded, 0);
    std::vector<int> expected;
    for (int c : list_of(*original, i)) expected.push_back(renumbered[c]);
    EXPECT_EQ(list_of(d, loaded), expected) << e.x << "," << e.y;
  }
  EXPECT_EQ(d.endpoint_count, endpoints);
}

TEST_F(DrawingFileTest, AnyLinkBaseLoadsTheSameDrawing) {
  start();
  DrwImage reference;
  // The expected drawing is decoded from SmallFile directly, without the file commands.
  ASSERT_EQ(decode_drw(SmallFile.data(), SmallFile.size(), reference), DrwStatus::Ok);
  auto expected = std::make_unique<Drawing>();
  install_drw(reference, *expected);
  // Base 1 lies below 4 and 0x1001 far above it. 65530 makes the later references wrap round.
  for (const uint16_t base : {uint16_t{1}, uint16_t{0x1001}, uint16_t{65530}}) {
    write_bytes("based.drw", rebased(SmallFile, base));
    clear_drawing(p.drawing);
    press({keys::F10, "g", "based.drw", keys::Enter});
    EXPECT_TRUE(same_drawing(p.drawing, *expected)) << base;
  }
}

TEST_F(DrawingFileTest, BytesAfterTheLastCurveAreIgnored) {
  start();
  Bytes longer = SmallFile;
  longer.insert(longer.end(), {1, 2, 3, 4, 5});
  write_bytes("long.drw", longer);
  press({keys::F10, "g", "long.drw", keys::Enter});
  EXPECT_EQ(p.drawing.curve_count, 3);
}

// ---- Damaged files ----

struct Damage {
  // what names the case in the trace, change patches a copy of SmallFile, and message is the text
  // the refusal must show.
  const char* what;
  std::function<void(Bytes&)> change;
  const char* message;
};

constexpr const char* ReadError = "FILE READ ERROR";
constexpr const char* CountError = "FILE HAS TOO MANY CURVES AND/OR ENDPTS";
constexpr const char* FormatError = "INCORRECT FILE FORMAT";

// Byte offsets in SmallFile of endpoint i, link i and curve record i; they are valid only while
// the counts stay 3, 9 and 3.
size_t endpoint_at(int i) { return 4 + 6 * static_cast<size_t>(i); }
// Link cases: pointing link 5 back to link 0 loops (10, 20)'s list. Pointing endpoint 2 at link 1
// shares that link with (30, 40)'s list. Ending link 1's list early leaves link 8 in use in no
// list.
size_t link_at(int i) { return LinksOffset + 4 * static_cast<size_t>(i); }
// Curve offset 6 is end.x and offset 18 the weight. A load accepts weights from -100 to 10000, as
// the round trip shows, and only kinds 1 and 2.
size_t curve_at(int i) { return CurvesOffset + 28 * static_cast<size_t>(i); }

// Counts of 301 endpoints, 501 links or 251 curves are count errors, and 65535 curves is one too,
// so counts are read unsigned. A count within limits that the file cannot fill, such as 300
// endpoints, is a read error. A reference must be base + 4 i for an existing link: 40 names link 9
// of 9, 6 falls between links 0 and 1, and 2 lies below base 4.
const Damage Damages[] = {
    {"empty", [](Bytes& b) { b.clear(); }, ReadError},
    {"format 1", [](Bytes& b) { put_word(b, 0, 1); }, FormatError},
    {"format 3", [](Bytes& b) { put_word(b, 0, 3); }, FormatError},
    {"301 endpoints", [](Bytes& b) { put_word(b, EOffset, 301); }, CountError},
    {"300 endpoints, short", [](Bytes& b) { put_word(b, EOffset, 300); }, ReadError},
    {"501 links", [](Bytes& b) { put_word(b, LOffset, 501); }, CountError},
    {"251 curves", [](Bytes& b) { put_word(b, NOffset, 251); }, CountError},
    {"65535 curves", [](Bytes& b) { put_word(b, NOffset, 65535); }, CountError},
    {"endpoint names no link", [](Bytes& b) { put_word(b, endpoint_at(0) + 4, 4 + 4 * 9); },
     ReadError},
    {"reference between links", [](Bytes& b) { put_word(b, endpoint_at(0) + 4, 6); }, ReadError},
    {"reference below the base", [](Bytes& b) { put_word(b, endpoint_at(0) + 4, 2); }, ReadError},
    {"next names no link", [](Bytes& b) { put_word(b, link_at(4) + 2, 0xFFFC); }, ReadError},
    {"a list loops", [](Bytes& b) { put_word(b, link_at(5) + 2, 4 + 4 * 0); }, ReadError},
    {"a link shared by two lists", [](Bytes& b) { put_word(b, endpoint_at(2) + 4, 4 + 4 * 1); },
     ReadError},
    {"curve index out of range", [](Bytes& b) { put_word(b, link_at(8), 3); }, ReadError},
    {"curve index -2", [](Bytes& b) { put_word(b, link_at(2), 0xFFFE); }, ReadError},
    {"list names a curve not there", [](Bytes& b) { put_word(b, link_at(4), 2); }, ReadError},
    {"list misses a curve", [](Bytes& b) { put_word(b, link_at(1) + 2, 0); }, ReadError},
    {"empty list", [](Bytes& b) { put_word(b, endpoint_at(2) + 4, 0); }, ReadError},
    {"a link in use in no list", [](Bytes& b) { put_word(b, link_at(3), 1); }, ReadError},
    {"a curve twice in a list", [](Bytes& b) { put_word(b, link_at(8), 0); }, ReadError},
    {"kind 0", [](Bytes& b) { put_word(b, curve_at(1), 0); }, ReadError},
    {"kind 3", [](Bytes& b) { put_word(b, curve_at(1), 3); }, ReadError},
    {"weight 10001", [](Bytes& b) { put_word(b, curve_at(0) + 18, 10001); }, ReadError},
    {"weight -101", [](Bytes& b) { put_word(b, curve_at(0) + 18, 0xFF9B); }, ReadError},
    {"curve end on no endpoint", [](Bytes& b) { put_word(b, curve_at(0) + 6, 31); }, ReadError},
    {"endpoint off the sheet", [](Bytes& b) { put_word(b, endpoint_at(0), 960); }, ReadError},
    {"endpoint above the sheet", [](Bytes& b) { put_word(b, endpoint_at(0) + 2, 0xFFFF); },
     ReadError},
    {"two endpoints at one place",
     [](Bytes& b) {
       // Moves endpoint 2 onto (30, 40), where endpoint 1 already is.
       put_word(b, endpoint_at(2), 30);
       put_word(b, endpoint_at(2) + 2, 40);
     },
     ReadError},
};

struct DamagedFileTest : DrawingFileTest {
  // Loads `file` over a drawing of its own; the load must be refused with `message`, and
  // Esc at the repeated name prompt must give back the drawing and the screen untouched.
  void expect_refused(const Bytes& file, const char* message, const std::string& what) {
    SCOPED_TRACE(what);
    write_bytes("bad.drw", file);
    // Only this load's screens are kept, so an earlier case's message cannot count here.
    queue.screens.clear();
    const auto before = copy_of_drawing();
    const auto screen = p.machine.vram;
    // Enter brings the refusal and Space takes it away. The name prompt then returns, and Esc
    // leaves it; an empty queue afterwards shows that every key was read.
    press({keys::F10, "g", "bad.drw", keys::Enter, keys::Space, keys::Esc});
    EXPECT_TRUE(was_shown(message));
    EXPECT_TRUE(queue.keys.empty());
    EXPECT_TRUE(same_drawing(p.drawing, *before));
    EXPECT_EQ(p.machine.vram, screen);
  }
};

// The drawing on hand is build_small's, so any part of a refused file that was installed would
// show in same_drawing.
TEST_F(DamagedFileTest, EachDamageIsRefusedAndChangesNothing) {
  start();
  build_small(p.drawing);
  for (const Damage& d : Damages) {
    Bytes file = SmallFile;
    d.change(file);
    expect_refused(file, d.message, d.what);
  }
}

TEST_F(DamagedFileTest, EveryTruncationIsAReadError) {
  start();
  add_curve(p.drawing, KindStraight, {5, 5}, {6, 6}, 100);
  // Every prefix, from empty up to one byte short, must be a read error.
  for (size_t n = 0; n < SmallFile.size(); ++n) {
    expect_refused(Bytes(SmallFile.begin(), SmallFile.begin() + static_cast<long>(n)), ReadError,
                   "length " + std::to_string(n));
  }
}

TEST_F(DamagedFileTest, AMissingFileCannotBeOpened) {
  start();
  press({keys::F10, "g", "none.drw", keys::Enter, keys::Space, keys::Esc});
  EXPECT_TRUE(was_shown("FILE CANNOT BE OPENED"));
}

// ---- Saving safely ----

TEST_F(DrawingFileTest, OverwriteNeedsY) {
  start();
  build_small(p.drawing);
  write_bytes("pic.drw", Bytes{'o', 'l', 'd'});
  press({keys::F10, "s", "pic.drw", keys::Enter, "n", keys::Esc});
  EXPECT_TRUE(was_shown("Write over existing file? (y/n)", 1));
  EXPECT_EQ(read_bytes("pic.drw"), (Bytes{'o', 'l', 'd'}));
  // After the refusal the name is asked again: the screen as the Esc was read.
  Machine at_esc;
  // The last screen kept is from the read that found no key and ended the run, so the one before
  // it is the screen at the Esc.
  at_esc.vram = queue.screens[queue.screens.size() - 2];
  EXPECT_TRUE(row_shows(at_esc, 1, 1, "Enter filespec for DRW save", 1));

  // With y the file is replaced, and no other file is left beside it.
  press({keys::F10, "s", "pic.drw", keys::Enter, "y"});
  EXPECT_EQ(read_bytes("pic.drw"), SmallFile);
  EXPECT_EQ(listing(), std::vector<std::string>{"pic.drw"});
}

TEST_F(DrawingFileTest, AShortWriteKeepsTheTarget) {
  // Writes to /dev/full fail for lack of space, which gives the save a short write.
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  start();
  build_small(p.drawing);
  const auto before = copy_of_drawing();
  press({keys::F10, "s", "/dev/full", keys::Enter, keys::Space});
  EXPECT_TRUE(was_shown("FILE WRITE ERROR - FILE NOT SAVED"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // No file named after the target with .~qg0 added may be left behind.
  EXPECT_FALSE(fs::exists("/dev/full.~qg0"));
  EXPECT_TRUE(same_drawing(p.drawing, *before));
}

TEST_F(DrawingFileTest, ADirectoryCannotBeOpened) {
  start();
  fs::create_directory("sub");
  press({keys::F10, "s", "sub", keys::Enter, keys::Space, keys::Esc});
  EXPECT_TRUE(was_shown("FILE CANNOT BE OPENED"));
  EXPECT_TRUE(fs::is_directory("sub"));
  EXPECT_EQ(listing(), std::vector<std::string>{"sub"});
}

TEST_F(DrawingFileTest, AReadOnlyDirectoryKeepsItsFile) {
  fs::create_directory("ro");
  write_bytes("ro/pic.drw", Bytes{'o', 'l', 'd'});
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  {
    // The probe write shows whether the permissions are enforced; as root they are not, and the
    // test is skipped.
    std::ofstream probe("ro/probe");
    if (probe) {
      probe.close();
      fs::remove("ro/probe");
      GTEST_SKIP() << "writes to a read-only directory succeed here (running as root)";
    }
  }
  start();
  build_small(p.drawing);
  // The y is there for the overwrite question, since pic.drw exists.
  press({keys::F10, "s", "ro/pic.drw", keys::Enter, "y", keys::Space, keys::Esc});
  EXPECT_TRUE(was_shown("FILE CANNOT BE OPENED"));
  EXPECT_EQ(read_bytes("ro/pic.drw"), (Bytes{'o', 'l', 'd'}));
  // ro must still hold only pic.drw.
  EXPECT_EQ(std::distance(fs::directory_iterator("ro"), fs::directory_iterator()), 1);
}

TEST_F(DrawingFileTest, AReadOnlyFileCannotBeOpenedForSaving) {
  write_bytes("pic.drw", Bytes{'o', 'l', 'd'});
  fs::permissions("pic.drw",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    // Opening for append leaves the file's bytes unchanged even if it succeeds.
    std::ofstream probe("pic.drw", std::ios::app);
    if (probe) GTEST_SKIP() << "read-only files can be written here (running as root)";
  }
  start();
  build_small(p.drawing);
  press({keys::F10, "s", "pic.drw", keys::Enter, "y", keys::Space, keys::Esc});
  EXPECT_TRUE(was_shown("FILE CANNOT BE OPENED"));
  EXPECT_EQ(read_bytes("pic.drw"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(listing(), std::vector<std::string>{"pic.drw"});
}

// A FIFO never holds the program up: nobody writes into it for a load and nobody reads from
// it for a save. Each command says it cannot open the file, at once, and the FIFO stays.
TEST_F(DrawingFileTest, AFifoIsRefusedAtOnceByEveryFileCommand) {
  start();
  build_small(p.drawing);
  // A FIFO in the working directory with no writer or reader on its other side.
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  // The g, t, s and e commands; e is given n and two Enters before its name prompt.
  const std::vector<std::vector<Keys>> commands = {
      {keys::F10, "g", "pipe", keys::Enter},
      {keys::F10, "t", "pipe", keys::Enter},
      {keys::F10, "s", "pipe", keys::Enter},
      {keys::F10, "e", "n", keys::Enter, keys::Enter, "pipe", keys::Enter},
  };
  for (const auto& command : commands) {
    queue.screens.clear();
    // queue_keys only queues the command; it runs when press adds Space for the message and Esc
    // for the prompt that follows.
    for (const Keys& k : command) queue_keys({k});
    press({keys::Space, keys::Esc});
    EXPECT_TRUE(was_shown("FILE CANNOT BE OPENED")) << command[1].text;
    EXPECT_TRUE(fs::is_fifo("pipe"));
  }
  EXPECT_EQ(listing(), std::vector<std::string>{"pipe"});
}

}  // namespace
}  // namespace qg::test
