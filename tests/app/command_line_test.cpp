/*
 * Tests parse_command_line, parse_date and help_text. The tests cover the defaults of a window
 * run, the window and script options, and the precedence of --help and --version. Further tests
 * cover naming one drawing anywhere among the options, including after "--", and a list of command
 * lines that must fail with a single-line error. The remaining tests cover the accepted date range
 * and format, and that the help text names every option. parse_ok checks that a line parses with
 * no error text and returns the result for the tests' own checks.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace qg::test {
namespace {

CommandLine parse_ok(const std::vector<std::string>& args) {
  CommandLine line;
  std::string error;
  // EXPECT rather than ASSERT, so a failed parse is reported and the returned line is still
  // checked.
  EXPECT_TRUE(parse_command_line(args, line, error)) << error;
  EXPECT_EQ(error, "");
  return line;
}

TEST(CommandLineTest, NoArgumentsRunsTheWindow) {
  // With no arguments, the run is a window at scale 1, not full screen, with sharp pixels.
  const CommandLine line = parse_ok({});
  EXPECT_EQ(line.kind, RunKind::Window);
  EXPECT_EQ(line.window.scale, 1);
  EXPECT_FALSE(line.window.fullscreen);
  EXPECT_EQ(line.window.pixels, PixelScaling::Sharp);
}

TEST(CommandLineTest, WindowOptions) {
  const CommandLine line = parse_ok({"--fullscreen", "--scale", "8"});
  EXPECT_EQ(line.kind, RunKind::Window);
  EXPECT_EQ(line.window.scale, 8);
  EXPECT_TRUE(line.window.fullscreen);
  EXPECT_EQ(parse_ok({"--pixels", "nearest"}).window.pixels, PixelScaling::Nearest);
  EXPECT_EQ(parse_ok({"--pixels", "sharp"}).window.pixels, PixelScaling::Sharp);
  EXPECT_EQ(parse_ok({"--recovery-dir", "/tmp/r"}).window.recovery_dir, "/tmp/r");
  // Without --recovery-dir, the directory stays empty.
  EXPECT_EQ(parse_ok({}).window.recovery_dir, "");
}

TEST(CommandLineTest, ScriptedRunWithEveryOption) {
  // Options in any order fill the script run's fields, including "-" as the script file.
  const CommandLine line =
      parse_ok({"--out-png", "a.png", "--script", "-", "--date", "2024-02-29", "--out-vram",
                "a.bin", "--out-state", "a.json", "--recovery-dir", "rec"});
  EXPECT_EQ(line.kind, RunKind::Script);
  EXPECT_EQ(line.script.file, "-");
  EXPECT_TRUE(line.script.date_given);
  EXPECT_EQ(line.script.date.year, 2024);
  EXPECT_EQ(line.script.date.month, 2);
  EXPECT_EQ(line.script.date.day, 29);
  EXPECT_EQ(line.script.out_vram, "a.bin");
  EXPECT_EQ(line.script.out_png, "a.png");
  EXPECT_EQ(line.script.out_state, "a.json");
  EXPECT_EQ(line.script.recovery_dir, "rec");
}

TEST(CommandLineTest, ScriptWithoutDateLeavesItToTheClock) {
  const CommandLine line = parse_ok({"--script", "keys.txt"});
  EXPECT_EQ(line.kind, RunKind::Script);
  // Without --date, date_given stays false and the output fields stay empty.
  EXPECT_FALSE(line.script.date_given);
  EXPECT_EQ(line.script.out_state, "");
}

TEST(CommandLineTest, HelpAndVersionWinOverWhatFollows) {
  EXPECT_EQ(parse_ok({"--help"}).kind, RunKind::Help);
  EXPECT_EQ(parse_ok({"--version"}).kind, RunKind::Version);
  // --help still wins when an unknown option follows it. An unknown option before it fails, as in
  // BadCommandLines.
  EXPECT_EQ(parse_ok({"--script", "x", "--help", "--bogus"}).kind, RunKind::Help);
}

// One drawing may be named, anywhere among the options, for either kind of run; after "--"
// even a name that looks like an option is a name.
TEST(CommandLineTest, TheDrawingToOpen) {
  struct Case {
    std::vector<std::string> args;
    RunKind kind;
    std::string drawing;
  };
  // A path with spaces is kept as one name, and after "--" even "--help" is taken as the drawing
  // rather than a request for help.
  const Case cases[] = {
      {{}, RunKind::Window, ""},
      {{"cat.drw"}, RunKind::Window, "cat.drw"},
      {{"/home/a b/My Drawings/cat.DRW", "--scale", "2"},
       RunKind::Window,
       "/home/a b/My Drawings/cat.DRW"},
      {{"--script", "-", "sub/cat.drw", "--out-png", "x.png"}, RunKind::Script, "sub/cat.drw"},
      {{"--", "--help"}, RunKind::Window, "--help"},
      {{"--fullscreen", "--", "-x.drw"}, RunKind::Window, "-x.drw"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse_ok(c.args);
    EXPECT_EQ(line.kind, c.kind) << c.drawing;
    EXPECT_EQ(line.drawing, c.drawing);
    // The name must appear both in line.drawing and in the field of whichever run kind was parsed.
    EXPECT_EQ(c.kind == RunKind::Window ? line.window.drawing : line.script.drawing, c.drawing);
  }
}

TEST(CommandLineTest, BadCommandLines) {
  // The failures include: two drawings, missing or empty values, repeated options, and scales
  // outside 1 to 8 or not plain digits. They also include script-only options without --script,
  // window-only options with it, pixel modes in the wrong case, and an unknown option before
  // --help.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"one.drw", "two.drw"},
      {"--", "one.drw", "two.drw"},
      {"--script"},
      {"--script", ""},
      {"--script", "a", "--script", "b"},
      {"--scale"},
      {"--scale", "0"},
      {"--scale", "9"},
      {"--scale", "2x"},
      {"--scale", "-1"},
      {"--scale", "2", "--scale", "3"},
      {"--fullscreen", "--fullscreen"},
      {"--script", "a", "--date"},
      {"--script", "a", "--date", "2026-02-30"},
      {"--script", "a", "--date", "2026-2-3"},
      {"--script", "a", "--date", "1979-12-31"},
      {"--script", "a", "--out-png"},
      {"--script", "a", "--out-png", ""},
      {"--out-vram", "v.bin"},
      {"--out-png", "v.png"},
      {"--out-state", "v.json"},
      {"--date", "2026-01-01"},
      {"--script", "a", "--scale", "2"},
      {"--script", "a", "--fullscreen"},
      {"--script", "a", "--pixels", "sharp"},
      {"--pixels"},
      {"--pixels", "smooth"},
      {"--pixels", "Sharp"},
      {"--pixels", "sharp", "--pixels", "nearest"},
      {"--bogus", "--help"},
      {"--recovery-dir"},
      {"--recovery-dir", ""},
      {"--script", "a", "--recovery-dir", "r", "--recovery-dir", "s"},
  };
  for (const auto& args : cases) {
    CommandLine line;
    std::string error;
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    EXPECT_FALSE(parse_command_line(args, line, error)) << joined;
    EXPECT_FALSE(error.empty()) << joined;
    // Every error is one non-empty line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << joined;
  }
}

TEST(CommandLineTest, Dates) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Years from 1980 to 2099 pass, and leap days follow the Gregorian rule, so 2000-02-29 passes
  // and 1900 is out of range anyway. Only YYYY-MM-DD with two-digit month and day is accepted,
  // with nothing trailing.
  const Case cases[] = {
      {"2026-12-12", true},  {"1980-01-01", true},   {"2099-12-31", true},  {"2000-02-29", true},
      {"2024-02-29", true},  {"2026-04-30", true},   {"1900-02-28", false}, {"2100-01-01", false},
      {"2026-02-29", false}, {"2026-02-30", false},  {"2026-04-31", false}, {"2026-13-01", false},
      {"2026-00-10", false}, {"2026-01-00", false},  {"2026-01-1", false},  {"20260101", false},
      {"2026/01/01", false}, {"2026-01-01x", false}, {"", false},
  };
  for (const Case& c : cases) {
    DosDate d;
    EXPECT_EQ(parse_date(c.text, d), c.valid) << c.text;
  }
}

TEST(CommandLineTest, HelpListsEveryOption) {
  const std::string help = help_text();
  for (const char* option :
       {"--scale", "--fullscreen", "--pixels", "--script", "--date", "--out-vram", "--out-png",
        "--out-state", "--recovery-dir", "--help", "--version"}) {
    // Each option name must occur somewhere in the help text.
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace qg::test
