/*
 * Checks the help text, its index of sections per context, and the help screens built from them.
 * Sections gives each section's offset and text inside HelpText, and ContextSections lists, for
 * each of the twelve contexts, which sections its screen shows and in what order. The two index
 * tests walk HelpText, HelpContexts and HelpLists against these tables. The fixture tests then
 * open help through a key or show_help and read the screen back as text and colours. They also
 * check that the key closing help gives back every byte of video memory.
 */
#include "screen/help.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fixture.h"
#include "platform/keyboard.h"
#include "screen_text.h"

namespace qg::test {
namespace {

// The sections with their start offsets, as the help text is defined.
struct Section {
  int offset;
  std::string_view text;
};
// Entry numbers in this array are the section numbers used by ContextSections. Each offset is the
// previous offset plus the previous text's length plus one for its '$' terminator.
constexpr std::array<Section, 34> Sections = {{
    {0, "^Esc^ quit Quillograph"},
    {23, "^Esc^ go to FREE"},
    {40, "^Esc^ go to CUT"},
    {56, "^Esc^ go to FREE or stop smoothing"},
    {91, "^Cursor Keys^ move cursor"},
    {117, "^<^ and ^>^ move cursor along curve"},
    {153, "^<^ and ^>^ move cursor along tangent"},
    {191, "^Ins^ cursor increment (1 or 10)"},
    {224, "^Del^ move cursor to endpoint"},
    {254, "^Shift^ + ^Cursor Keys^ scroll"},
    {285, "^+^ magnify screen/center for 300% VIEW"},
    {325, "^-^ demagnify screen"},
    {346, "^F1^ define endpoint"},
    {367, "^F2^ move cursor to other control point"},
    {407, "^F3^ define curve"},
    {425, "^F4^ curve modification menu"},
    {454, "^F5^ cut curve"},
    {469, "^F9^ palette selection menu"},
    {497, "^F10^ file operations menu"},
    {524, "^C^lear screen"},
    {539, "re^D^raw screen"},
    {555, "^R^emove/^R^estore drawing"},
    {582, "^T^emplate on/off"},
    {600, "^V^iewscreen on/off"},
    {620,
     "^A^utomatic smoothing\n^E^rase tangent lines\n^H^ear speaker/see error messages\n"
     "^I^ncrements (pixels or internal units)"},
    {738, "^L^ineweight menu\n^P^osition box\n^W^hat's happening? (status box)"},
    {804, "^S^mooth"},
    {813, "^Space^ go to next endpoint\n^Enter^ select endpoint"},
    {865, "^Space^ show next curve\n^Enter^ select curve"},
    {910, "SMOOTHING\n"},
    {921, "MODIFICATION\n"},
    {935,
     "CUTTING\n\n NOTE: to cut a curve, BOTH endpoints &\n BOTH control points must be on "
     "screen\n"},
    {1024, "^Esc^ stop choosing"},
    {1044, "Memory ^U^sed box"},
}};

// Section numbers of each context's screen, in display order.
const std::array<std::vector<int>, 12> ContextSections = {{
    {0, 4, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
    {3, 4, 7, 8, 12, 26, 24, 25},
    {3, 4, 7, 8, 12, 26, 24, 25},
    {3, 4, 6, 7, 13, 14, 26, 24, 25},
    {3, 4, 6, 7, 13, 14, 26, 24, 25},
    {1, 5, 7, 12, 24, 25},
    {2, 6, 7, 13, 14, 24, 25},
    {0, 17, 18, 21, 22, 23, 24, 33},
    {32, 27},
    {31, 32, 28},
    {29, 32, 28},
    {30, 32, 28},
}};

TEST(HelpText, SectionsLieAtTheirOffsets) {
  // The view covers HelpTextLength characters and excludes the terminating NUL, which is checked
  // separately.
  const std::string_view text(HelpText, HelpTextLength);
  EXPECT_EQ(HelpText[HelpTextLength], '\0');
  for (size_t s = 0; s < Sections.size(); ++s) {
    const Section& sec = Sections[s];
    EXPECT_EQ(text.substr(sec.offset, sec.text.size()), sec.text) << "section " << s;
    const size_t end = sec.offset + sec.text.size();
    ASSERT_LT(end, text.size());
    EXPECT_EQ(text[end], '$') << "section " << s;
    // 1062 is one past the last section's '$': offset 1044 plus 17 characters for "Memory ^U^sed
    // box" gives 1061 for the '$'.
    const size_t next = s + 1 < Sections.size() ? Sections[s + 1].offset : 1062;
    EXPECT_EQ(end + 1, next) << "section " << s;
  }
}

TEST(HelpText, IndexListsEveryContextsSections) {
  // Contexts 1 and 2 share one list, and so do 3 and 4. Each list is its count followed by that
  // many offsets, so context 0's count and 19 entries take 0..19 and the next list starts at 20.
  EXPECT_EQ(HelpContexts, (std::array<int16_t, 12>{0, 20, 20, 29, 29, 39, 46, 54, 63, 66, 70, 74}));
  for (int c = 0; c < 12; ++c) {
    const std::vector<int>& want = ContextSections[c];
    const int at = HelpContexts[c];
    ASSERT_EQ(HelpLists[at], static_cast<int>(want.size())) << "context " << c;
    for (size_t k = 0; k < want.size(); ++k) {
      // HelpLists holds byte offsets into HelpText, not section numbers, so each is compared with
      // that section's offset.
      EXPECT_EQ(HelpLists[at + 1 + k], Sections[want[k]].offset) << "context " << c;
    }
  }
  // The lists follow each other without a gap and fill the table.
  EXPECT_EQ(HelpLists[74] + 75, HelpListEntries);
}

using HelpScreen = ProgramFixture;

TEST_F(HelpScreen, FreeModeFillsRowsZeroTo23AndThePromptRow) {
  start();
  press({"?"});  // the run ends while help waits for its key
  // Context 0 has 19 sections but fills 24 rows, because sections 24 and 25 hold four and three
  // lines. The ^ marks never appear on screen.
  const std::array<std::string, 24> lines = {
      "Esc quit Quillograph",
      "Cursor Keys move cursor",
      "Ins cursor increment (1 or 10)",
      "Del move cursor to endpoint",
      "Shift + Cursor Keys scroll",
      "+ magnify screen/center for 300% VIEW",
      "- demagnify screen",
      "F1 define endpoint",
      "F4 curve modification menu",
      "F5 cut curve",
      "F9 palette selection menu",
      "F10 file operations menu",
      "Clear screen",
      "reDraw screen",
      "Remove/Restore drawing",
      "Template on/off",
      "Viewscreen on/off",
      "Automatic smoothing",
      "Erase tangent lines",
      "Hear speaker/see error messages",
      "Increments (pixels or internal units)",
      "Lineweight menu",
      "Position box",
      "What's happening? (status box)",
  };
  for (int row = 0; row < 24; ++row) EXPECT_EQ(screen_line(p.machine, row), lines[row]) << row;
  EXPECT_EQ(screen_line(p.machine, 24), "PRESS ANY KEY TO RETURN TO YOUR DRAWING");
  EXPECT_EQ(read_cell(p.machine, 0, 24).colour, 3);
  EXPECT_EQ(read_cell(p.machine, 38, 24).colour, 3);

  // Key names in colour 3, the rest in colour 1.
  EXPECT_EQ(read_cell(p.machine, 0, 0).colour, 3);  // "Esc"
  EXPECT_EQ(read_cell(p.machine, 2, 0).colour, 3);
  EXPECT_EQ(read_cell(p.machine, 4, 0).colour, 1);  // "quit"
  // Row 13 is "reDraw screen": only the D between ^ marks is colour 3, and the blank at column 6
  // is expected as colour 0.
  const std::array<int, 13> redraw = {1, 1, 3, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
  for (int col = 0; col < 13; ++col) EXPECT_EQ(read_cell(p.machine, col, 13).colour, redraw[col]);
}

TEST_F(HelpScreen, CuttingChoiceListsTheNoteFirst) {
  start();
  // No key is queued, so help's wait for a key ends the run with ProgramEnd and leaves its screen
  // to be read.
  EXPECT_THROW(show_help(p, HelpChoosingCutCurve), ProgramEnd);
  // Context 9's order is sections 31, 32 and 28. Section 31 ends in a newline, which leaves row 4
  // empty, and row 8 stays empty after the last line.
  const std::array<std::string, 9> lines = {
      "CUTTING",
      "",
      " NOTE: to cut a curve, BOTH endpoints &",
      " BOTH control points must be on screen",
      "",
      "Esc stop choosing",
      "Space show next curve",
      "Enter select curve",
      "",
  };
  for (int row = 0; row < 9; ++row) EXPECT_EQ(screen_line(p.machine, row), lines[row]) << row;
  // "CUTTING" has no ^ marks, so it is drawn in colour 1.
  EXPECT_EQ(read_cell(p.machine, 0, 0).colour, 1);
  EXPECT_EQ(read_cell(p.machine, 0, 6).colour, 3);  // "Space"
  EXPECT_EQ(read_cell(p.machine, 6, 6).colour, 1);
}

TEST_F(HelpScreen, TheKeyGivesBackEveryByte) {
  start();
  press({"P"});  // the position box on, the cursor marker drawn
  // Every pixel of every row differs from its neighbours, so any byte put back wrongly shows.
  for (int i = 0; i < VramSize; ++i) p.machine.vram[i] = static_cast<uint8_t>(i * 37 + (i >> 8));
  const auto before = vram();
  const uint64_t beeps = p.machine.beeps;
  // "?" opens help and "z" is the key that closes it.
  press({"?", "z"});
  EXPECT_EQ(vram(), before);
  EXPECT_EQ(p.machine.beeps, beeps);  // the key went to help, not to the command loop
}

}  // namespace
}  // namespace qg::test
