// The command line's export: the EPS it writes is the dialog's, byte for byte, for the same
// drawing and answers; sizes the dialog refuses and drawings the loader refuses write nothing.
#include "app/convert_export.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files_support.h"
#include "platform/script/test_files.h"

namespace qg::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

struct ConvertExportTest : FilesFixture {
  // Fixing the machine's date lets the dialog's EPS carry a known date, which the first test gives
  // the command line as --date 7-5-88.
  ConvertExportTest() { p.machine.date = DosDate{1988, 7, 5}; }
  // The drawing of the dialog's tests, saved as pic.drw through the save command.
  void save_drawing() {
    // start() comes before the curves are added and the save command is pressed, so the keys act
    // on a running program.
    start();
    add_curve(p.drawing, KindStraight, {100, 100}, {800, 100}, 800);
    add_curve(p.drawing, KindBezier, {800, 100}, {100, 500}, 800, {900, 300}, {300, 300});
    add_curve(p.drawing, KindBezier, {100, 550}, {800, 550}, 200, {300, 350}, {600, 750});
    add_curve(p.drawing, KindStraight, {450, 20}, {450, 580}, -100);
    press({keys::F10, "s", "pic.drw", keys::Enter});
    ASSERT_TRUE(fs::exists("pic.drw"));
  }
  // Runs the export, keeping what it said on stderr.
  int convert(Args options) {
    // The input and output names are fixed, so every case reads pic.drw and writes cli.eps, and
    // the tests remove or read only that file.
    Args args = {"export", "pic.drw", "cli.eps"};
    args.insert(args.end(), options.begin(), options.end());
    // Capturing stderr around run_export leaves the message in said, where the refusal tests
    // compare it whole and the success tests print it when the status is not 0.
    testing::internal::CaptureStderr();
    const int status = run_export(args);
    said = testing::internal::GetCapturedStderr();
    return status;
  }
  std::string said;
};

struct SameAnswers {
  // The keys answer the dialog's questions in order, so a case must give one answer per question
  // it reaches; the shared file name, creator, title and final Enter are pressed after them by the
  // test.
  std::initializer_list<Keys> dialog;  // from the orientation question to the file name
  Args options;
};

TEST_F(ConvertExportTest, TheEpsIsTheDialogsByteForByte) {
  save_drawing();
  const SameAnswers cases[] = {
      {{"n", keys::Enter, keys::Enter}, {}},
      {{"y", keys::Enter, keys::Enter}, {"--landscape"}},
      {{"n", "4", keys::Enter, "y", "6", keys::Enter, "y"},
       {"--width", "4", "--scale-weights", "--height", "6", "--skew-weights"}},
      {{"y", "5", keys::Enter, "n", "2", keys::Enter, "n"},
       {"--landscape", "--width", "5", "--height", "2"}},
      {{"n", keys::Enter, "3.5", keys::Enter, "n"}, {"--height", "3.5"}},
  };
  for (const SameAnswers& c : cases) {
    // Removing both outputs first keeps a file left by an earlier case from meeting the exists
    // check or the byte comparison.
    fs::remove("dialog.eps");
    // These keys are queued, and only the press call that follows runs them, so the dialog sees
    // the whole answer sequence in one go.
    queue_keys({keys::F10, "e"});
    queue_keys(c.dialog);
    press({"dialog.eps", keys::Enter, "Ann", keys::Enter, "Two curves", keys::Enter, keys::Enter});
    Args options = c.options;
    // The creator and title match what the dialog is typed, and the date is the fixture's 1988-7-5
    // in month-day-year form.
    options.insert(options.end(),
                   {"--creator", "Ann", "--title", "Two curves", "--date", "7-5-88"});
    fs::remove("cli.eps");
    EXPECT_EQ(convert(options), 0) << said;
    ASSERT_TRUE(fs::exists("dialog.eps"));
    // On a mismatch the option count is printed, which names the failing case.
    EXPECT_EQ(read_text("cli.eps"), read_text("dialog.eps")) << c.options.size();
  }
}

TEST_F(ConvertExportTest, SizesTheDialogRefusesWriteNothing) {
  save_drawing();
  const struct {
    Args options;
    const char* message;
  } cases[] = {
      {{"--width", "8.6"}, "ILLEGAL WIDTH"},  // wider than the letter page within its margins
      {{"--width", "0"}, "ILLEGAL WIDTH"},
      {{"--width", "wide"}, "ILLEGAL WIDTH"},
      {{"--height", "11"}, "ILLEGAL HEIGHT"},
      {{"--landscape", "--height", "8.6"}, "ILLEGAL HEIGHT"},
      {{"--height", "-1"}, "ILLEGAL HEIGHT"},
  };
  for (const auto& c : cases) {
    fs::remove("cli.eps");
    // Status 2 is used for refused sizes and bad command lines, and status 1 for a drawing the
    // loader refuses.
    EXPECT_EQ(convert(c.options), 2) << c.message;
    // The whole of stderr must be the program-name prefix, the message and one newline, with
    // nothing else printed.
    EXPECT_EQ(said, std::string("quillograph: ") + c.message + "\n");
    EXPECT_FALSE(fs::exists("cli.eps"));
  }
}

TEST_F(ConvertExportTest, ADrawingTheLoaderRefusesWritesNothing) {
  start();
  // The file holds twelve bytes that the loader refuses, so the export fails before it writes
  // anything.
  write_bytes("pic.drw", Bytes{9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(convert({}), 1);
  EXPECT_NE(said.find("INCORRECT FILE FORMAT"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists("cli.eps"));
}

TEST_F(ConvertExportTest, TheDateDefaultsToTodayInTheDialogsForm) {
  save_drawing();
  EXPECT_EQ(convert({}), 0) << said;
  const std::string eps = read_text("cli.eps");
  const size_t at = eps.find("%%CreationDate: ");
  ASSERT_NE(at, std::string::npos);
  // The prefix is 16 characters long, so the date runs from just after it up to the line's
  // carriage return.
  const std::string date = eps.substr(at + 16, eps.find('\r', at) - at - 16);
  int month = 0, day = 0, year = 0;
  char rest = 0;
  // %2d reads at most two year digits, so a four-digit year or any trailing text fills rest and
  // makes the count 4, not 3.
  ASSERT_EQ(std::sscanf(date.c_str(), "%d-%d-%2d%c", &month, &day, &year, &rest), 3) << date;
  EXPECT_GE(month, 1);
  EXPECT_LE(month, 12);
  EXPECT_GE(day, 1);
  EXPECT_LE(day, 31);
}

TEST_F(ConvertExportTest, BadCommandLines) {
  start();
  const Args cases[] = {{"export"},
                        {"export", "pic.drw"},
                        {"export", "a", "b", "--bogus"},
                        {"export", "a", "b", "--width"},
                        {"export", "a", "b", "--dpi", "0"},
                        {"export", "a", "b", "--dpi", "72dpi"}};
  for (const Args& args : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_export(args), 2) << args.size();
    // An rfind at position 0 that returns 0 means the message starts with the program-name prefix.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("quillograph: ", 0), 0u);
  }
}

TEST_F(ConvertExportTest, APngIsAsManyPixelsAsTheDpiAsks) {
  save_drawing();
  const struct {
    const char* dpi;
    int width, height;  // the portrait box, 578 x 435 points, at this resolution
  } cases[] = {{"72", 578, 435}, {"144", 1156, 870}, {"300", 2408, 1813}};
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    // The extension is upper case, yet read_png still reads the output as a PNG.
    EXPECT_EQ(run_export({"export", "pic.drw", "cli.PNG", "--dpi", c.dpi, "--title", "T"}), 0);
    testing::internal::GetCapturedStderr();
    PngPicture png;
    ASSERT_TRUE(read_png("cli.PNG", png));
    EXPECT_EQ(png.width, c.width) << c.dpi;
    EXPECT_EQ(png.height, c.height) << c.dpi;
  }
}

TEST_F(ConvertExportTest, AnSvgTitleKeepsOnlyWhatXmlCanHold) {
  save_drawing();
  testing::internal::CaptureStderr();
  // \x01 and \x1b are dropped, and <, > and & are escaped as entities.
  EXPECT_EQ(run_export({"export", "pic.drw", "t.svg", "--title", "A\x01<B>\x1b&C"}), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(read_text("t.svg").find("<title>A&lt;B&gt;&amp;C</title>"), std::string::npos);
}

}  // namespace
}  // namespace qg::test
