/*
 * Tests read_line, parse_float and the line-weight prompt built on them. read_line reads keys at
 * the BIOS cursor into a buffer and echoes each stored character in colour 3, wrapping after
 * column 39. It returns the length, or -1 on Esc. type_at prepares a cleared screen, cursor
 * position and key queue for each read_line case. The line-weight tests show typed points turned
 * into hundredths, with out-of-range or unreadable input refused by a message and a new prompt.
 */
#include "screen/line_input.h"

#include <cstring>
#include <string>

#include "files/files_support.h"
#include "screen/redraw.h"

namespace qg::test {
namespace {

// Built on FilesFixture, which supplies the program, the key queue and the screen helpers used
// here.
struct LineInputTest : FilesFixture {
  // Types the keys at (row, col) and reads a line of at most `max` characters.
  int type_at(int row, int col, int max, std::initializer_list<Keys> ks) {
    start();
    clear_screen(p.machine);  // the sheet's frame runs through columns 0 and 39
    bios_set_cursor(p.machine, row, col);
    queue_keys(ks);
    // Filling with 'Z' shows whether read_line writes its terminator and stops at max, since any
    // untouched byte stays 'Z'.
    std::memset(buffer, 'Z', sizeof buffer);
    return read_line(p, buffer, max);
  }
  bool cell_blank(int row, int col) const {
    return cell_bytes(p.machine, row, col) == painted_cell(' ', 0);
  }
  // 64 bytes hold the longest line read here, 38 characters, plus the terminator.
  char buffer[64];
};

TEST_F(LineInputTest, EchoesInColourThreeAndStoresTheText) {
  EXPECT_EQ(type_at(2, 1, 38, {"a.drw", keys::Enter}), 5);
  EXPECT_STREQ(buffer, "a.drw");
  EXPECT_TRUE(row_shows(p.machine, 2, 1, "a.drw", 3));
  int row = 0, col = 0;
  bios_get_cursor(p.machine, row, col);
  EXPECT_EQ(row, 2);
  // The cursor ends one past the last echoed character: column 1 plus 5 characters gives 6.
  EXPECT_EQ(col, 6);
}

TEST_F(LineInputTest, EnterAloneGivesAnEmptyTerminatedLine) {
  EXPECT_EQ(type_at(2, 1, 38, {keys::Enter}), 0);
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(LineInputTest, EscGivesMinusOne) { EXPECT_EQ(type_at(2, 1, 38, {"abc", keys::Esc}), -1); }

TEST_F(LineInputTest, WrapsAfterColumn39AndBackspaceGoesBackAcrossRows) {
  // a, b and c land at columns 37..39 and d at row 3 column 0. The two Backspaces erase d and then
  // c back across the row break, X takes column 39, and the cursor wraps to (3, 0).
  EXPECT_EQ(type_at(2, 37, 38, {"abcd", keys::Backspace, keys::Backspace, "X", keys::Enter}), 3);
  EXPECT_STREQ(buffer, "abX");
  EXPECT_TRUE(row_shows(p.machine, 2, 37, "abX", 3));
  EXPECT_TRUE(cell_blank(3, 0));  // 'd' was erased at column 0 of the next row
  int row = 0, col = 0;
  bios_get_cursor(p.machine, row, col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 0);
}

TEST_F(LineInputTest, BackspaceWithNothingTypedAndKeysWithoutCharacterAreIgnored) {
  // Backspace at the start of the line, F1 and Left bring no character, so only "q" is stored.
  EXPECT_EQ(type_at(2, 1, 38, {keys::Backspace, keys::F1, keys::Left, "q", keys::Enter}), 1);
  EXPECT_STREQ(buffer, "q");
  EXPECT_TRUE(row_shows(p.machine, 2, 1, "q", 3));
}

TEST_F(LineInputTest, KeepsTheFirst38CharactersOfAFileName) {
  const std::string typed = "0123456789abcdefghijklmnopqrstuvwxyzABCD";  // 40
  // Forty characters are typed but only 38 are stored and echoed. Columns 39 and the next row stay
  // blank, so the two extra keys are dropped, not drawn.
  EXPECT_EQ(type_at(2, 1, 38, {typed.c_str(), keys::Enter}), 38);
  EXPECT_EQ(std::string(buffer), typed.substr(0, 38));
  EXPECT_TRUE(row_shows(p.machine, 2, 1, typed.substr(0, 38), 3));
  EXPECT_TRUE(cell_blank(2, 39));
  EXPECT_TRUE(cell_blank(3, 0));
}

TEST_F(LineInputTest, KeepsTheFirst8CharactersOfANumber) {
  // With max 8 the echo fills columns 10..17 and the ninth and tenth digits leave column 18 blank.
  EXPECT_EQ(type_at(2, 10, 8, {"1234567890", keys::Enter}), 8);
  EXPECT_STREQ(buffer, "12345678");
  EXPECT_TRUE(cell_blank(2, 18));
}

TEST_F(LineInputTest, StoresAndEchoesControlCharacters) {
  // Tab and Ctrl+C count as characters: they are stored as bytes 9 and 3 and drawn as those glyph
  // cells.
  EXPECT_EQ(type_at(2, 1, 38, {keys::Tab, keys::CtrlC, keys::Enter}), 2);
  EXPECT_EQ(buffer[0], '\t');
  EXPECT_EQ(buffer[1], '\3');
  EXPECT_EQ(cell_bytes(p.machine, 2, 1), painted_cell('\t', 3));
  EXPECT_EQ(cell_bytes(p.machine, 2, 2), painted_cell('\3', 3));
}

TEST(ParseFloat, ReadsTheLongestNumberAtTheStart) {
  struct Case {
    const char* text;
    bool parsed;
    float value;
  };
  // Leading blanks are skipped and an exponent with no digits is dropped, so "4e" and "4e+" read
  // 4. "0x10" reads only its 0. When nothing parses, the output keeps its -7.
  const Case cases[] = {
      {"1.5", true, 1.5f}, {"  -2", true, -2.0f}, {"+.25", true, 0.25f}, {"3.", true, 3.0f},
      {"2x", true, 2.0f},  {"1e2", true, 100.0f}, {"1E-1z", true, 0.1f}, {"4e", true, 4.0f},
      {"4e+", true, 4.0f}, {"abc", false, -7.0f}, {"-", false, -7.0f},   {".", false, -7.0f},
      {"", false, -7.0f},  {"x1", false, -7.0f},  {"0x10", true, 0.0f},
  };
  for (const Case& c : cases) {
    float v = -7.0f;
    EXPECT_EQ(parse_float(c.text, v), c.parsed) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

struct LineWeightTest : FilesFixture {};

TEST_F(LineWeightTest, TypedWeights) {
  constexpr int Illegal = -9999;
  struct Case {
    const char* typed;
    int weight;  // Illegal: the message, then the prompt again
  };
  // Weights are hundredths of a point within -1..100 points. "0.29" gives 28, so the scaled value
  // is cut, not rounded. "1e3" is 1000 points, out of range, and "2x" reads as 2.
  const Case cases[] = {
      {"1.5", 150},       {"-1", -100},     {"100", 10000}, {"0.29", 28},
      {"2x", 200},        {"0", 0},         {" 7", 700},    {"100.01", Illegal},
      {"-1.01", Illegal}, {"abc", Illegal}, {"-", Illegal}, {"1e3", Illegal},
  };
  start();
  for (const Case& c : cases) {
    queue.keys.clear();
    queue.screens.clear();
    for (char ch : std::string(c.typed)) queue.keys.push_back(key_for_char(ch));
    queue.keys.push_back(keys::Enter);
    if (c.weight == Illegal) {
      // After the refusal message, Space dismisses it and the prompt appears again.
      queue.keys.push_back(keys::Space);  // takes the message away
      queue.keys.push_back(keys::Enter);  // then Enter alone keeps the current weight
    }
    // 123 is the current weight, which Enter alone on the repeated prompt keeps.
    EXPECT_EQ(prompt_line_weight(p, 123, 1), c.weight == Illegal ? 123 : c.weight) << c.typed;
    // Every queued key has been taken, so each case leaves nothing for the next.
    EXPECT_TRUE(queue.keys.empty()) << c.typed;
    EXPECT_EQ(was_shown("ILLEGAL LINE WEIGHT"), c.weight == Illegal) << c.typed;
  }
}

TEST_F(LineWeightTest, ShowsTheCurrentWeightAndKeepsItOnEsc) {
  start();
  queue.keys.push_back(keys::Esc);
  EXPECT_EQ(prompt_line_weight(p, -100, 1), -100);
  EXPECT_TRUE(row_shows(p.machine, 1, 1, "Enter linewt in points", 1));
  // The current weight of -100 hundredths is shown as -1.00 points.
  EXPECT_TRUE(row_shows(p.machine, 2, 1, "(Current linewt: -1.00 pts.) ", 1));
}

TEST_F(LineWeightTest, LKeySetsTheLineWeightAndRestoresTheScreen) {
  start();
  const auto before = p.machine.vram;
  // The screen must be back as it was once the prompt closes, and 2.5 points is stored as 250.
  press({"L", "2.5", keys::Enter});
  EXPECT_EQ(p.settings.line_weight, 250);
  EXPECT_EQ(p.machine.vram, before);
  // Lowercase l opens the same prompt, and Esc leaves the weight unchanged.
  press({"l", keys::Esc});
  EXPECT_EQ(p.settings.line_weight, 250);
}

}  // namespace
}  // namespace qg::test
