/*
 * Tests the key-script parser and the front end that replays a parsed script into the program.
 * parse_script turns text into tokens: runs of keys with a repeat count, and @vram, @png and
 * @state directives, each with a file and a line. script_keys flattens the tokens into BIOS key
 * words. Bad input yields a ScriptError whose token has been escaped and cut by printable_text.
 * ScriptFrontEndTest hands a parsed Script to ScriptFrontEnd over a fresh Program and checks that
 * reads step through the keys, that a directive runs at the read after it, and that reading past
 * the end throws ProgramEnd.
 */
#include "platform/script/script.h"

#include <gtest/gtest.h>

#include <memory>

#include "fixture.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "platform/script/script_front_end.h"
#include "platform/script/test_files.h"
#include "program/program.h"
#include "scratch_directory.h"
#include "shell/startup.h"

namespace qg::test {
namespace {

// Parses text that must be accepted. On failure the test records the message and offending token
// but goes on, returning whatever parse_script left in the script.
Script parse_ok(const std::string& text) {
  Script script;
  ScriptError error;
  EXPECT_TRUE(parse_script(text, script, error))
      << text << ": " << error.message << ": " << error.token;
  return script;
}

TEST(ScriptParseTest, GoodScripts) {
  struct Case {
    const char* text;
    std::vector<uint16_t> keys;
  };
  // Each expected word holds the scan code in its high byte and the character in its low byte, as
  // the Ctrl comment spells out. A repeat copies the key, so "Right*3 y*2" gives five words. A
  // quoted string types each character in turn, and a backslash in it escapes a quote or
  // backslash. Directives add no keys. A '#' comment runs to the line's end, and \v and \f are
  // white space but not line breaks, so in the last case "Up" is still comment.
  const Case cases[] = {
      {"", {}},
      {"  # nothing but a comment\n\n", {}},
      {"Esc Enter Space Tab Backspace", {0x011B, 0x1C0D, 0x3920, 0x0F09, 0x0E08}},
      {"F1 F2 F9 F10", {0x3B00, 0x3C00, 0x4300, 0x4400}},
      {"Home Up PgUp Left Right End Down PgDn Ins Del",
       {0x4700, 0x4800, 0x4900, 0x4B00, 0x4D00, 0x4F00, 0x5000, 0x5100, 0x5200, 0x5300}},
      {"esc ENTER f10 pgdn CTRL-c ctrl-C", {0x011B, 0x1C0D, 0x4400, 0x5100, 0x2E03, 0x2E03}},
      // Ctrl with a letter: characters 01h to 1Ah with the letter key's scan code.
      {"Ctrl-A Ctrl-M ctrl-q Ctrl-Y CTRL-Z*2", {0x1E01, 0x320D, 0x1011, 0x1519, 0x2C1A, 0x2C1A}},
      {"a A 1 ! ~ \\ / + -",
       {0x1E61, 0x1E41, 0x0231, 0x0221, 0x297E, 0x2B5C, 0x352F, 0x0D2B, 0x0C2D}},
      {"Right*3 y*2", {0x4D00, 0x4D00, 0x4D00, 0x1579, 0x1579}},
      {"\"aB c\"", {0x1E61, 0x3042, 0x3920, 0x2E63}},
      {"\"\\\"\\\\\"", {0x2822, 0x2B5C}},
      {"\"#@*\"", {0x0423, 0x0340, 0x092A}},
      {"\"ab\"*2", {0x1E61, 0x3062, 0x1E61, 0x3062}},
      {"\"\" Enter", {0x1C0D}},
      {"Left # Right\n#Up\nDown", {0x4B00, 0x5000}},
      {"Tab\r\nEnter\r\n", {0x0F09, 0x1C0D}},
      {"@png a.png Right @state \"b c.json\" Left", {0x4D00, 0x4B00}},
      {"Up\vDown\fLeft\rRight\tEnd \v\f\r\t\n Home",
       {0x4800, 0x5000, 0x4B00, 0x4D00, 0x4F00, 0x4700}},
      {"a\v#\fcomment\vUp\nb", {0x1E61, 0x3062}},
  };
  // script_keys expands every Keys token by its repeat, so one comparison covers bare keys,
  // repeats, quoted strings and skipped directives alike.
  for (const Case& c : cases) EXPECT_EQ(script_keys(parse_ok(c.text)), c.keys) << c.text;
}

TEST(ScriptParseTest, DirectivesKeepTheirLineAndFile) {
  // Right becomes one Keys token and each directive its own, four in all. file_of strips the
  // quotes, so a quoted name may hold a space. Lines count from 1, and leading spaces don't move
  // them.
  const Script script = parse_ok("Right\n@VRAM v.bin\n  @png \"my pic.png\" @state s.json");
  const std::vector<ScriptToken>& tokens = script.tokens;
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[1].kind, ScriptTokenKind::DumpVram);
  EXPECT_EQ(script.file_of(tokens[1]), "v.bin");
  EXPECT_EQ(tokens[1].line, 2);
  EXPECT_EQ(tokens[2].kind, ScriptTokenKind::DumpPng);
  EXPECT_EQ(script.file_of(tokens[2]), "my pic.png");
  EXPECT_EQ(tokens[3].kind, ScriptTokenKind::DumpState);
  EXPECT_EQ(script.file_of(tokens[3]), "s.json");
  EXPECT_EQ(tokens[3].line, 3);
}

// Any white space short of a line break may stand between a directive and its file name.
TEST(ScriptParseTest, DirectiveFileNameFollowsAnyWhiteSpaceOnItsLine) {
  struct Case {
    const char* text;
    const char* file;
  };
  const Case cases[] = {
      {"@state\vs.json", "s.json"},         {"@state\fs.json", "s.json"},
      {"@state \t\v\f\r s.json", "s.json"}, {"@png\v\"a b.png\"\fUp", "a b.png"},
      {"@vram v.bin\vUp", "v.bin"},
  };
  for (const Case& c : cases) {
    const Script script = parse_ok(c.text);
    ASSERT_FALSE(script.tokens.empty()) << c.text;
    // A kind other than Keys shows the name was taken as the directive's file and not as keys.
    EXPECT_NE(script.tokens[0].kind, ScriptTokenKind::Keys) << c.text;
    EXPECT_EQ(script.file_of(script.tokens[0]), c.file) << c.text;
  }
}

TEST(ScriptParseTest, LargeRepeatsStayOneToken) {
  // The repeat is stored as a count, not expanded, so a billion presses still cost one token.
  const Script script = parse_ok("Right*1000000000");
  ASSERT_EQ(script.tokens.size(), 1u);
  EXPECT_EQ(script.tokens[0].repeat, 1000000000u);
}

// However long a script of plain keys, it is one step over one array of keys.
TEST(ScriptParseTest, PlainKeysShareOneStep) {
  std::string text;
  // Even i gives a quoted "b" and odd i a bare a across line breaks, a million keys in all. They
  // merge into one Keys token whose size counts keys held in script.keys in order: index 0 is b
  // and index 999999 is a.
  for (int i = 0; i < 1000000; ++i) text += i % 2 ? "a\n" : "\"b\" ";
  const Script script = parse_ok(text);
  ASSERT_EQ(script.tokens.size(), 1u);
  EXPECT_EQ(script.tokens[0].size, 1000000u);
  EXPECT_EQ(script.keys.size(), 1000000u);
  EXPECT_EQ(script.keys[0], key_for_char('b'));
  EXPECT_EQ(script.keys[999999], key_for_char('a'));
}

TEST(ScriptParseTest, BadScripts) {
  struct Case {
    std::string_view text;
    int line;
    const char* token;
  };
  const Case cases[] = {
      {"Right\nRigth", 2, "Rigth"},
      {"F11", 1, "F11"},
      {"Ctrl-1", 1, "Ctrl-1"},
      {"Ctrl-AB", 1, "Ctrl-AB"},
      {"Ctrl-", 1, "Ctrl-"},
      {"Right*0", 1, "Right*0"},
      {"Right*", 1, "Right*"},
      {"Right*x", 1, "Right*x"},
      {"Right*2*2", 1, "Right*2*2"},
      {"Right*10000000000", 1, "Right*10000000000"},
      {"Left\n\n*3", 3, "*3"},
      {"*", 1, "*"},
      {"@", 1, "@"},
      {"#\n\nab", 3, "ab"},
      {"a#", 1, "a#"},
      {"\xC3\xA9", 1, "\\xc3\\xa9"},
      {"Up\n\"abc", 2, "\"abc"},
      {"\"ab\ncd\"", 1, "\"ab"},
      {"\"a\\nb\"", 1, "\"a\\nb\""},
      {"\"\xC3\xA9\"", 1, "\"\\xc3\\xa9\""},
      {"\"abc\"x", 1, "\"abc\"x"},
      {"\"abc\"*0", 1, "\"abc\"*0"},
      {"@vram", 1, "@vram"},
      {"@png # no file\nx.png", 1, "@png"},
      {"Up\n@dump x", 2, "@dump"},
      {"@state \"\"", 1, "@state"},
      // A vertical tab or form feed is white space, but no line break.
      {"@state\v", 1, "@state"},
      {"@state\f", 1, "@state"},
      {"@state\v\ns.json", 1, "@state"},
      {"@png\f# no file\nx.png", 1, "@png"},
      {"Up\v\f\r\nDown\f\v\r\nRigth", 3, "Rigth"},
      {"\"ab\"\fRigth", 1, "Rigth"},
      // What cannot be shown on a terminal line is written out.
      {"Up\n\x1b[2J", 2, "\\x1b[2J"},
      {"\x7f", 1, "\\x7f"},
      {std::string_view("a\0b", 3), 1, "a\\x00b"},
      {"\"a\x01z\"", 1, "\"a\\x01z\""},
  };
  for (const Case& c : cases) {
    Script script;
    ScriptError error;
    EXPECT_FALSE(parse_script(c.text, script, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.token, c.token) << c.text;
    // Each failure must also carry some message for script_error_line to print.
    EXPECT_FALSE(error.message.empty()) << c.text;
  }
}

TEST(ScriptParseTest, LongTokensAreCutInErrors) {
  struct Case {
    std::string text;
    int line;
    std::string token;
  };
  const Case cases[] = {
      {"Up\n" + std::string(10000000, 'x'), 2, std::string(60, 'x') + "..."},
      {"\n\n\"" + std::string(1000000, 'y'), 3, "\"" + std::string(59, 'y') + "..."},
      {std::string(100, '\x1b'), 1,
       [] {
         std::string shown;
         for (int i = 0; i < 15; ++i) shown += "\\x1b";
         return shown + "...";
       }()},
  };
  for (const Case& c : cases) {
    Script script;
    ScriptError error;
    EXPECT_FALSE(parse_script(c.text, script, error));
    EXPECT_EQ(error.line, c.line) << c.token;
    EXPECT_EQ(error.token, c.token);
  }
}

TEST(ScriptParseTest, PrintableText) {
  struct Case {
    std::string raw;
    size_t max_chars;
    std::string shown;
  };
  // Bytes outside printable ASCII, including 7Fh, high bytes and tab, become lowercase \xNN. A
  // max_chars of 0 sets no limit. With 60, 56 x's plus a 4-character escape fit exactly. With 57
  // x's the escape would need 61, so it is dropped whole and "..." ends the text.
  const Case cases[] = {
      {"Rigth*2", 60, "Rigth*2"},
      {std::string("a\0b", 3), 0, "a\\x00b"},
      {"\x1b[31mred\x07", 0, "\\x1b[31mred\\x07"},
      {"tab\there\r\n", 0, "tab\\x09here\\x0d\\x0a"},
      {"\x7f\x80\xC3\xA9\xff", 0, "\\x7f\\x80\\xc3\\xa9\\xff"},
      {std::string(60, 'x'), 60, std::string(60, 'x')},
      {std::string(61, 'x'), 60, std::string(60, 'x') + "..."},
      {std::string(56, 'x') + "\x01", 60, std::string(56, 'x') + "\\x01"},
      {std::string(57, 'x') + "\x01", 60, std::string(57, 'x') + "..."},  // an escape is not split
      {std::string(1000, 'x'), 0, std::string(1000, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(printable_text(c.raw, c.max_chars), c.shown) << c.shown;
}

TEST(ScriptParseTest, ErrorLineNamesScriptLineMessageAndToken) {
  const ScriptError error{3, "Rigth*2", "unknown key"};
  // The result has the form name:line: message: token, and the file name is escaped the same way,
  // so its newline shows as \x0a.
  EXPECT_EQ(script_error_line("keys.txt", error), "keys.txt:3: unknown key: Rigth*2");
  EXPECT_EQ(script_error_line("odd\nname\x1b.txt", error),
            "odd\\x0aname\\x1b.txt:3: unknown key: Rigth*2");
}

// The front end on its own, with a program only for the directives to dump.
struct ScriptFrontEndTest : ::testing::Test {
  // Replaces any earlier front end with one over a freshly parsed script and the fixture's
  // program, which the directives dump from.
  void load(const std::string& text) {
    front = std::make_unique<ScriptFrontEnd>(parse_ok(text), *program);
  }
  Machine& m() { return program->machine; }

  // Holds the test's dump files and is removed with them when the fixture ends.
  ScratchDirectory dir;
  std::unique_ptr<Program> program = std::make_unique<Program>();
  std::unique_ptr<ScriptFrontEnd> front;
};

TEST_F(ScriptFrontEndTest, KeyReadyOnlyWhileAKeyComesNext) {
  const std::string dump = dir.file("s.json");
  load("\"ab\" Up*2 @state " + dump + " Esc");
  // The quoted "ab" gives a and b, then the first of the two Ups.
  const std::vector<uint16_t> typed_ahead = {0x1E61, 0x3062, 0x4800};
  for (uint16_t key : typed_ahead) {
    EXPECT_TRUE(front->key_ready(m()));
    EXPECT_EQ(front->read_key(m()), key);
  }
  EXPECT_TRUE(front->key_ready(m()));
  EXPECT_EQ(front->read_key(m()), keys::Up);
  // Esc is still to come, yet key_ready reports false because the @state directive stands before
  // it.
  EXPECT_FALSE(front->key_ready(m())) << "a directive stands next";
  EXPECT_FALSE(std::filesystem::exists(dump)) << "a directive waits for the next read";
  EXPECT_EQ(front->read_key(m()), keys::Esc);
  EXPECT_TRUE(std::filesystem::exists(dump));
  EXPECT_FALSE(front->key_ready(m()));
  try {
    // Past the last key, read_key throws ProgramEnd, exit code 0, marked as the script's own end.
    front->read_key(m());
    ADD_FAILURE() << "reading past the end must end the run";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_TRUE(end.script_ended);
  }
  EXPECT_TRUE(front->failures().empty());
}

TEST_F(ScriptFrontEndTest, TrailingDirectivesActOnTheLastRead) {
  const std::string dump = dir.file("v.bin");
  // With only a directive, no key is ever ready. The read that finds nothing left writes the
  // 16384-byte VRAM dump before the run ends.
  load("@vram " + dump);
  EXPECT_FALSE(front->key_ready(m()));
  EXPECT_THROW(front->read_key(m()), ProgramEnd);
  EXPECT_EQ(read_file(dump).size(), 16384u);
}

TEST_F(ScriptFrontEndTest, ClockAdvancesOnEveryRead) {
  load("");
  // Each call moves the clock, even with no key read, so the third call exceeds the first by at
  // least two.
  const uint32_t first = front->ticks(m());
  EXPECT_GT(front->ticks(m()), first);
  EXPECT_GT(front->ticks(m()), first + 1);
}

TEST_F(ScriptFrontEndTest, UnwritableDumpIsReportedAndTheRunGoesOn) {
  // The directory doesn't exist, so the PNG can't be written. failures() records one entry naming
  // the file, and the Up after the directive is still read.
  load("@png " + dir.file("no/such/dir/x.png") + " Up");
  EXPECT_EQ(front->read_key(m()), keys::Up);
  ASSERT_EQ(front->failures().size(), 1u);
  EXPECT_NE(front->failures()[0].find("x.png"), std::string::npos);
}

// In the running program a directive sees what every key before it did.
TEST_F(ScriptFrontEndTest, DirectiveDumpsTheStateOfItsMoment) {
  // Dumps go to the fixture's own directory, not to this one.
  ScratchDirectory here(ScratchDirectory::MadeCurrent);  // start-up looks for its title here
  write_title(minimal_title());
  load("Space Right*2 @state " + dir.file("a.json") + " Down");
  // Drives the whole program with the script as its only input until the script runs out.
  const ProgramEnd end = run_program(*program, *front, DosDate{2026, 12, 13});
  EXPECT_TRUE(end.script_ended);
  EXPECT_EQ(m().front, nullptr);
  const Json state = read_json_file(dir.file("a.json"));
  ASSERT_EQ(state["cursor"].items.size(), 2u);
  // The dump shows x at 479 plus two Rights of 3 each, 485, and y at 299. The final y of 302 shows
  // Down acted only after the dump.
  EXPECT_EQ(state["cursor"][0].number, 479 + 2 * 3);
  EXPECT_EQ(state["cursor"][1].number, 299);
  EXPECT_EQ(program->view.cursor, (Point{485, 302}));
}

}  // namespace
}  // namespace qg::test
