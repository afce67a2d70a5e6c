/*
 * Tests the EPS export dialog from start to finish. Keys reach the file menu's E command, then
 * answer the orientation, width, height and line-weight questions, and then the filename, creator,
 * title and date prompts. The written file is read back and checked, either in full or line by
 * line. EpsTest fixes the machine date, so the default creation date is always 7-5-88. export_with
 * deletes out.eps first, so a failed export cannot pass by finding an earlier file.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "files_support.h"

namespace qg::test {
namespace {

namespace fs = std::filesystem;

// Lines joined with the CR LF that a text-mode file writes.
std::string crlf(std::initializer_list<const char*> lines) {
  std::string out;
  // Every line, the last one too, gets its own CR LF, so a whole file can be compared with one
  // string.
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

// A match needs CR LF on both sides, so a line is only found whole. "1.666 setlinewidth" cannot
// match inside a longer line, and the file's first line, which has nothing before it, can never be
// found this way.
bool has_line(const std::string& text, const std::string& line) {
  return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

struct EpsTest : FilesFixture {
  EpsTest() { p.machine.date = DosDate{1988, 7, 5}; }
  // From the file menu to the written file: the orientation and size answers, then the
  // name, empty header texts and the default date.
  std::string export_with(std::initializer_list<Keys> size_answers) {
    // Without this, a dialog that writes nothing would leave the previous test's file to be read
    // back.
    fs::remove("out.eps");
    queue_keys({keys::F10, "e"});
    // The answers begin with the orientation, then the width and height, then any follow-up
    // question that those answers bring up.
    queue_keys(size_answers);
    // One Enter ends the filename. The next three keep the empty creator, the empty title and the
    // default date.
    press({"out.eps", keys::Enter, keys::Enter, keys::Enter, keys::Enter});
    return read_text("out.eps");
  }
  void line_and_bezier() {
    add_curve(p.drawing, KindStraight, {10, 20}, {30, 40}, 100);
    // The second control point's y of 700 lies below the 599 sheet rows, so its user-space y comes
    // out negative (-121.199).
    add_curve(p.drawing, KindBezier, {30, 40}, {50, 60}, 100, {35, 45}, {-5, 700});
  }
};

TEST_F(EpsTest, DefaultPortraitWholeFile) {
  start();
  line_and_bezier();
  press({keys::F10, "e", "n", keys::Enter, keys::Enter, "out.eps", keys::Enter, "Ann", keys::Enter,
         "Test", keys::Enter, keys::Enter});
  EXPECT_TRUE(was_shown("Date: 7-5-88 (Press ENTER or revise)", 1));
  // At the default 8 in width the scale is 72 * 8 / 960 = 0.6. A weight of 100 is written as 1 /
  // 0.6 = 1.667, so it strokes at one point after scaling. Sheet y maps to 1.2 * (599 - y), for
  // example 20 gives 694.8.
  EXPECT_EQ(read_text("out.eps"), crlf({
                                      "%!PS-Adobe-2.0 EPSF-1.2",
                                      "%%BoundingBox: 17 340 595 775",
                                      "%%Creator: Ann",
                                      "%%Title: Test",
                                      "%%CreationDate: 7-5-88",
                                      "%%EndComments",
                                      "gsave",
                                      "1 setlinecap",
                                      "1 setlinejoin",
                                      "18.000 342.000 translate",
                                      "0.6000 0.6000 scale",
                                      "1.667 setlinewidth",
                                      "10 694.800 moveto",
                                      "30 670.800 lineto",
                                      "35 664.800 -5 -121.199 50 646.800 curveto",
                                      "stroke",
                                      "showpage",
                                      "grestore",
                                  }));
  EXPECT_EQ(listing(), std::vector<std::string>{"out.eps"});
}

TEST_F(EpsTest, DefaultLandscapeEmptyDrawing) {
  start();
  // An empty drawing still writes one bare stroke. Landscape turns the page 90 degrees and uses
  // the 10.5 in width: 72 * 10.5 / 960 = 0.7875.
  EXPECT_EQ(export_with({"Y", keys::Enter, keys::Enter}), crlf({
                                                              "%!PS-Adobe-2.0 EPSF-1.2",
                                                              "%%BoundingBox: 25 17 595 775",
                                                              "%%Creator: ",
                                                              "%%Title: ",
                                                              "%%CreationDate: 7-5-88",
                                                              "%%EndComments",
                                                              "gsave",
                                                              "1 setlinecap",
                                                              "1 setlinejoin",
                                                              "90 rotate",
                                                              "18.000 -594.000 translate",
                                                              "0.7875 0.7875 scale",
                                                              "stroke",
                                                              "showpage",
                                                              "grestore",
                                                          }));
}

TEST_F(EpsTest, LandscapeLineWidth) {
  start();
  line_and_bezier();
  // 1 / 0.7875 rounds to 1.270, so weight 100 again strokes at one point.
  EXPECT_TRUE(has_line(export_with({"y", keys::Enter, keys::Enter}), "1.270 setlinewidth"));
}

TEST_F(EpsTest, WidthFourScalesLineWeightsOnlyWithY) {
  start();
  line_and_bezier();
  // Width 4 gives a scale of 0.3 and a right edge at 18 + 0.3 * 960 = 306, written as 307.
  // Answering y halves the weights along with the width, giving about 1.666. Answering n keeps one
  // point per 100, giving 1 / 0.3 = 3.333.
  const std::string scaled = export_with({"n", "4", keys::Enter, "y", keys::Enter});
  EXPECT_TRUE(has_line(scaled, "%%BoundingBox: 17 556 307 775"));
  EXPECT_TRUE(has_line(scaled, "18.000 558.000 translate"));
  EXPECT_TRUE(has_line(scaled, "0.3000 0.3000 scale"));
  EXPECT_TRUE(has_line(scaled, "1.666 setlinewidth"));
  EXPECT_TRUE(was_shown("Scale linewts with drawing width?", 1));

  const std::string nominal = export_with({"n", "4", keys::Enter, "n", keys::Enter});
  EXPECT_TRUE(has_line(nominal, "0.3000 0.3000 scale"));
  EXPECT_TRUE(has_line(nominal, "3.333 setlinewidth"));
}

TEST_F(EpsTest, HeightStretchesTheYValuesOrTheScale) {
  start();
  line_and_bezier();
  // Height 3 in is half the default height. With n, each y value is halved instead (694.8 becomes
  // 347.4). With Y, only the y scale is halved, to 0.3.
  const std::string in_values = export_with({"n", keys::Enter, "3", keys::Enter, "n"});
  EXPECT_TRUE(has_line(in_values, "%%BoundingBox: 17 557 595 775"));
  EXPECT_TRUE(has_line(in_values, "0.6000 0.6000 scale"));
  EXPECT_TRUE(has_line(in_values, "10 347.400 moveto"));
  EXPECT_TRUE(was_shown("Skew linewts irregularly?", 1));

  const std::string in_scale = export_with({"n", keys::Enter, "3", keys::Enter, "Y"});
  EXPECT_TRUE(has_line(in_scale, "0.6000 0.3000 scale"));
  EXPECT_TRUE(has_line(in_scale, "10 694.800 moveto"));
}

TEST_F(EpsTest, SheetYMapsToUserSpace) {
  start();
  add_curve(p.drawing, KindStraight, {0, 0}, {959, 599}, 100);
  add_curve(p.drawing, KindStraight, {100, 300}, {200, 300}, 100);
  // Sheet y 0 becomes 1.2 * 599 = 718.8, y 300 becomes 1.2 * 299 = 358.8, and the bottom row 599
  // lands at 0.001.
  const std::string text = export_with({"n", keys::Enter, keys::Enter});
  EXPECT_NE(text.find(crlf({"0 718.800 moveto", "959 0.001 lineto", "stroke", "100 358.800 moveto",
                            "200 358.800 lineto", "stroke"})),
            std::string::npos);
}

TEST_F(EpsTest, PathsJoinAndNegativeWeightsAreLeftOut) {
  start();
  Drawing& d = p.drawing;
  add_curve(d, KindStraight, {10, 20}, {30, 40}, 100);
  add_curve(d, KindStraight, {30, 40}, {50, 60}, -50);
  add_curve(d, KindBezier, {30, 40}, {50, 60}, 100, {35, 45}, {-5, 700});
  add_curve(d, KindStraight, {50, 60}, {10, 20}, -50);
  add_curve(d, KindStraight, {200, 200}, {300, 300}, 100);
  add_curve(d, KindStraight, {300, 300}, {0, 0}, 200);
  // Curves with negative weights produce nothing. The Bezier starts where the first line ended, so
  // it continues that path with no moveto. The weight-200 curve starts where the previous one
  // ended, but it still gets a stroke, a new setlinewidth and a fresh moveto.
  const std::string text = export_with({"n", keys::Enter, keys::Enter});
  EXPECT_NE(
      text.find(crlf({"0.6000 0.6000 scale", "1.667 setlinewidth", "10 694.800 moveto",
                      "30 670.800 lineto", "35 664.800 -5 -121.199 50 646.800 curveto", "stroke",
                      "200 478.800 moveto", "300 358.800 lineto", "stroke", "3.333 setlinewidth",
                      "300 358.800 moveto", "0 718.800 lineto", "stroke", "showpage", "grestore"})),
      std::string::npos);
}

TEST_F(EpsTest, AFirstCurveBeyondSlotZeroStillStartsWithStroke) {
  start();
  add_curve(p.drawing, KindStraight, {1, 1}, {2, 2}, 100);
  remove_curve(p.drawing, 0);
  add_curve(p.drawing, KindStraight, {10, 20}, {30, 40}, 100);
  // After slot 0 is removed, a stroke is still written right after the scale, before the first
  // real curve's width and moveto.
  const std::string text = export_with({"n", keys::Enter, keys::Enter});
  EXPECT_NE(
      text.find(crlf({"0.6000 0.6000 scale", "stroke", "1.667 setlinewidth", "10 694.800 moveto"})),
      std::string::npos);
}

TEST_F(EpsTest, RevisedDate) {
  start();
  // The three Enters end the filename, creator and title. The typed date replaces the default.
  press({keys::F10, "e", "n", keys::Enter, keys::Enter, "out.eps", keys::Enter, keys::Enter,
         keys::Enter, "12-31-99", keys::Enter});
  EXPECT_TRUE(has_line(read_text("out.eps"), "%%CreationDate: 12-31-99"));
}

TEST_F(EpsTest, IllegalSizesAreAskedAgain) {
  start();
  line_and_bezier();
  // Space dismisses each error and the question is asked again. Widths 0, -1, abc and 8.01 are
  // refused and 8 is accepted; then height 10.51 is refused and 10.5 is accepted. The final n
  // answers the follow-up question.
  const std::string text =
      export_with({"n",         "0",    keys::Enter, keys::Space, "-1",    keys::Enter,
                   keys::Space, "abc",  keys::Enter, keys::Space, "8.01",  keys::Enter,
                   keys::Space, "8",    keys::Enter, "n",         "10.51", keys::Enter,
                   keys::Space, "10.5", keys::Enter, "n"});
  EXPECT_TRUE(was_shown("ILLEGAL WIDTH"));
  EXPECT_TRUE(was_shown("ILLEGAL HEIGHT"));
  EXPECT_TRUE(has_line(text, "%%BoundingBox: 17 17 595 775"));

  // Clearing the screens lets the next was_shown see only the landscape export.
  queue.screens.clear();
  // In landscape, 10.5 in is a legal width, even though it exceeds the portrait limit.
  const std::string wide = export_with({"y", "10.5", keys::Enter, "n", keys::Enter});
  EXPECT_FALSE(was_shown("ILLEGAL WIDTH"));
  EXPECT_TRUE(has_line(wide, "0.7875 0.7875 scale"));
}

// A size whose scale factor would be written as 0.0000 collapses the picture; readers refuse
// such a file. 0.0006 in gives 72 * 0.0006 / 960 + 0.00005 = 0.000095, written 0.0001.
TEST_F(EpsTest, SizesThatWouldWriteAZeroScaleAreIllegal) {
  start();
  line_and_bezier();
  // Both 1e-45 sizes would round to a 0.0000 scale and are refused. The last Enter keeps the
  // default height.
  const std::string text =
      export_with({"n", "1e-45", keys::Enter, keys::Space, "0.0006", keys::Enter, "n", "1e-45",
                   keys::Enter, keys::Space, keys::Enter});
  EXPECT_TRUE(was_shown("ILLEGAL WIDTH"));
  EXPECT_TRUE(was_shown("ILLEGAL HEIGHT"));
  EXPECT_TRUE(has_line(text, "0.0001 0.0001 scale"));
}

TEST_F(EpsTest, EscBeforeTheFileWritesNothing) {
  start();
  // Esc at the orientation, width or height question ends the dialog before any file is created.
  press({keys::F10, "e", "n", keys::Esc});
  press({keys::F10, "e", "n", keys::Enter, keys::Esc});
  press({keys::F10, "e", "n", keys::Enter, keys::Enter, keys::Esc});
  EXPECT_TRUE(listing().empty());
}

TEST_F(EpsTest, EscAtAHeaderPromptKeepsTheOldFile) {
  start();
  line_and_bezier();
  // An existing file checks that Esc at the creator, title or date prompt leaves it untouched, in
  // addition to restoring the screen.
  write_bytes("out.eps", Bytes{'o', 'l', 'd'});
  const auto screen = p.machine.vram;
  press({keys::F10, "e", "n", keys::Enter, keys::Enter, "out.eps", keys::Enter, "y", keys::Esc});
  press({keys::F10, "e", "n", keys::Enter, keys::Enter, "out.eps", keys::Enter, "y", keys::Enter,
         keys::Esc});
  press({keys::F10, "e", "n", keys::Enter, keys::Enter, "out.eps", keys::Enter, "y", keys::Enter,
         keys::Enter, keys::Esc});
  EXPECT_EQ(read_bytes("out.eps"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(listing(), std::vector<std::string>{"out.eps"});
  EXPECT_EQ(p.machine.vram, screen);
}

TEST_F(EpsTest, AShortWriteIsReported) {
  // /dev/full opens, but every write to it fails for lack of space, so the export must show its
  // error instead of finishing quietly.
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  start();
  line_and_bezier();
  press({keys::F10, "e", "n", keys::Enter, keys::Enter, "/dev/full", keys::Enter, keys::Enter,
         keys::Enter, keys::Enter, keys::Space});
  EXPECT_TRUE(was_shown("FILE WRITE ERROR - FILE NOT SAVED"));
  // The device must still be a character device afterwards, not replaced by a regular file.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace qg::test
