// The built executable run as outside tools run it: command line, exit code, standard error
// and the files a scripted run writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "files/picture_support.h"
#include "platform/script/test_files.h"
#include "scratch_directory.h"
#include "screen_text.h"

namespace qg::test {
namespace {

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

struct EndToEndTest : ::testing::Test {
  // Runs quillograph in the scratch directory with `args` (shell words) and `input` on
  // standard input.
  RunResult run(const std::string& args, const std::string& input = "",
                const std::string& executable = QG_EXECUTABLE) {
    write_file(dir.file(".stdin"), input);
    const std::string command = "cd '" + dir.path().string() + "' && HOME=. XDG_STATE_HOME= '" +
                                executable + "' " + args + " < .stdin > .stdout 2> .stderr";
    const int status = std::system(command.c_str());
    RunResult r;
    if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    r.out = read_file(dir.file(".stdout"));
    r.err = read_file(dir.file(".stderr"));
    return r;
  }
  // A copy of the executable in bin/ of the scratch directory, with nothing beside it: no
  // title picture, no window program.
  std::string lone_copy() const {
    std::filesystem::create_directory(dir.file("bin"));
    const std::string copy = dir.file("bin/quillograph");
    std::filesystem::copy_file(QG_EXECUTABLE, copy);
    return copy;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
  Json state(const std::string& name) const { return read_json_file(dir.file(name)); }
  PngPicture png(const std::string& name) const {
    PngPicture picture;
    EXPECT_TRUE(read_png(dir.file(name), picture)) << name;
    return picture;
  }

  ScratchDirectory dir;
};

long long count_lines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

std::vector<long long> numbers(const Json& array) {
  std::vector<long long> out;
  for (const Json& j : array.items) out.push_back(j.number);
  return out;
}

TEST_F(EndToEndTest, HelpAndVersion) {
  const RunResult help = run("--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--scale", "--fullscreen", "--pixels", "--script", "--date",
                             "--out-vram", "--out-png", "--out-state", "--help", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const RunResult version = run("--version");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, std::string("quillograph ") + QG_VERSION + "\n");
  EXPECT_EQ(version.err, "");
}

// The export subcommand from the shell: the format by the output's extension, the dialog's
// refusals as exit 2, a drawing the loader refuses as exit 1, and nothing written on failure.
TEST_F(EndToEndTest, ExportConvertsADrawingFile) {
  // An empty drawing: format 2, no endpoints, link base 4 (two words), no links, no curves.
  write_file(dir.file("e.drw"), std::string("\x02\0\0\0\x04\0\0\0\0\0\0\0", 12));
  write_file(dir.file("bad.drw"), std::string("\x09\0\0\0\x04\0\0\0\0\0\0\0", 12));
  const struct {
    const char* args;
    int exit_code;
    const char* output;  // the file written, nullptr for none
    const char* starts;  // its first bytes
    const char* err;     // the start of standard error
  } cases[] = {
      {"export e.drw a.EPS --date 7-5-88", 0, "a.EPS", "%!PS-Adobe-2.0 EPSF-1.2\r\n", ""},
      {"export e.drw a.svg", 0, "a.svg", "<?xml", ""},
      {"export e.drw a.Pdf --landscape", 0, "a.Pdf", "%PDF", ""},
      {"export e.drw a.png --dpi 10", 0, "a.png", "\x89PNG", ""},
      {"export e.drw b.eps --width 9", 2, nullptr, "", "quillograph: ILLEGAL WIDTH\n"},
      {"export e.drw b.eps --landscape --height 9", 2, nullptr, "",
       "quillograph: ILLEGAL HEIGHT\n"},
      {"export bad.drw b.pdf", 1, nullptr, "", "quillograph: bad.drw: INCORRECT FILE FORMAT\n"},
      {"export e.drw", 2, nullptr, "", "quillograph: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    if (c.output) {
      EXPECT_EQ(read_file(dir.file(c.output)).rfind(c.starts, 0), 0u);
    }
  }
  EXPECT_FALSE(exists("b.eps"));
  EXPECT_FALSE(exists("b.pdf"));
  const RunResult help = run("--help");
  EXPECT_NE(help.out.find("quillograph export DRAWING OUTPUT"), std::string::npos);
}

// The program's own ending on a missing or damaged title picture keeps its exit status, and
// the message it showed also reaches standard error.
TEST_F(EndToEndTest, AnUnusableTitlePictureIsReportedOnStandardError) {
  const std::string copy = lone_copy();
  write_file(dir.file("s.txt"), "Space\n");
  const RunResult missing = run("--script s.txt", "", copy);
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_EQ(missing.err, "quillograph: CAN'T FIND QGST.OVR\n");

  write_file(dir.file("qgst.ovr"), std::string(16384, '\0'));
  const RunResult corrupt = run("--script s.txt", "", copy);
  EXPECT_EQ(corrupt.exit_code, 0);
  EXPECT_EQ(corrupt.err, "quillograph: QGST.OVR CORRUPT\n");
}

// The window is its own program beside this one. It is never taken from the current
// directory: a program of that name there is not run.
TEST_F(EndToEndTest, TheWindowProgramIsLookedForOnlyBesideTheProgram) {
  const std::string copy = lone_copy();
  write_file(dir.file("quillograph-window"), "#!/bin/sh\necho ran > ran.txt\n");
  std::filesystem::permissions(dir.file("quillograph-window"), std::filesystem::perms::owner_all);
  const RunResult r = run("", "", copy);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "quillograph: this build has no window front end; use --script FILE\n");
  EXPECT_FALSE(exists("ran.txt"));
}

// The page helper too is looked for beside the program only; without it SVG, PDF and PNG
// exports fail with the export's own message and write nothing, while EPS needs no helper.
TEST_F(EndToEndTest, ExportsWithoutTheirHelperFailCleanly) {
  const std::string copy = lone_copy();
  write_file(dir.file("e.drw"), std::string("\x02\0\0\0\x04\0\0\0\0\0\0\0", 12));
  write_file(dir.file("quillograph-render"), "#!/bin/sh\necho ran > ran.txt\n");
  std::filesystem::permissions(dir.file("quillograph-render"), std::filesystem::perms::owner_all);
  RunResult r = run("export e.drw a.svg", "", copy);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("FILE NOT SAVED"), std::string::npos) << r.err;
  EXPECT_FALSE(exists("a.svg"));
  EXPECT_FALSE(exists("ran.txt"));
  r = run("export e.drw a.eps", "", copy);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(exists("a.eps"));
}

// The window program gets the window options and the drawing, the drawing after "--" so that
// no name is ever taken for an option.
TEST_F(EndToEndTest, TheWindowProgramGetsTheDrawingAsAName) {
  const std::string copy = lone_copy();
  write_file(dir.file("bin/quillograph-window"),
             "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > args.txt\n");
  std::filesystem::permissions(dir.file("bin/quillograph-window"),
                               std::filesystem::perms::owner_all);
  const RunResult r = run("--scale 2 -- --script", "", copy);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_file(dir.file("args.txt")), "--scale\n2\n--pixels\nsharp\n--\n--script\n");
}

TEST_F(EndToEndTest, BadCommandLinesExit2WithOneLine) {
  write_file(dir.file("s.txt"), "Right\n");
  const char* cases[] = {
      "--bogus",
      "--script",
      "--scale 9 ",
      "--scale 0",
      "--out-state o.json",
      "--date 2026-01-01",
      "--script s.txt --out-state o.json --date 2026-02-30",
      "--script s.txt --out-state o.json --scale 2",
      "--script missing.txt --out-state o.json",
      "--script . --out-state o.json",
      "--script s.txt --out-state o.json one.drw two.drw",
  };
  for (const char* args : cases) {
    const RunResult r = run(args);
    EXPECT_EQ(r.exit_code, 2) << args;
    EXPECT_EQ(count_lines(r.err), 1) << args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("quillograph: ", 0), 0u) << args << ": " << r.err;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_FALSE(exists("o.json")) << args;
  }
}

TEST_F(EndToEndTest, SyntaxErrorNamesFileLineAndToken) {
  write_file(dir.file("keys.txt"), "Right*3\n# a comment\nLeft Rigth*2 Up\n@state s.json\n");
  const RunResult r = run("--script keys.txt --out-state o.json");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(count_lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("keys.txt:3:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Rigth*2"), std::string::npos) << r.err;
  EXPECT_FALSE(exists("o.json"));
  EXPECT_FALSE(exists("s.json"));
}

// Cursor keys move 3 units at zoom 3 from the centre (479, 299); on screen the unit
// coordinates are divided by 3. 'q' is no command: it is refused with one beep.
TEST_F(EndToEndTest, ScriptedRunDumpsAtDirectivesAndAtTheEnd) {
  write_file(dir.file("keys.txt"),
             "Space            # past the sign-on\n"
             "Right*20 Down   # to (539, 302)\n"
             "q\n"
             "@state mid.json @vram mid.bin\n"
             "@png mid.png\n"
             "Up\n");
  const RunResult r =
      run("--script keys.txt --date 2026-03-04 --out-state end.json --out-vram end.bin --out-png "
          "end.png");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  const Json mid = state("mid.json");
  EXPECT_EQ(numbers(mid["cursor"]), (std::vector<long long>{539, 302}));
  EXPECT_EQ(mid["beeps"].number, 1);
  EXPECT_EQ(mid["video_mode"].number, 4);
  EXPECT_EQ(mid["colour_select"].number, 0x20);
  EXPECT_EQ(mid["date"].text, "2026-03-04");
  const Json end = state("end.json");
  EXPECT_EQ(numbers(end["cursor"]), (std::vector<long long>{539, 299}));
  EXPECT_EQ(end["curve_count"].number, 0);

  EXPECT_EQ(read_file(dir.file("mid.bin")).size(), 16384u);
  EXPECT_EQ(read_file(dir.file("end.bin")).size(), 16384u);
  EXPECT_NE(read_file(dir.file("mid.bin")), read_file(dir.file("end.bin"))) << "the marker moved";

  // The marker's diagonals at the cursor's screen point, in colour 3 (light grey).
  const PngPicture before = png("mid.png");
  EXPECT_EQ(before.width, 320);
  EXPECT_EQ(before.height, 200);
  EXPECT_EQ(before.pixel(0, 0), 0xAAAAAAu);  // the sheet frame
  EXPECT_EQ(before.pixel(10, 10), 0x000000u);
  EXPECT_EQ(before.pixel(179 + 2, 100 + 2), 0xAAAAAAu);
  EXPECT_EQ(before.pixel(179 - 2, 100 + 2), 0xAAAAAAu);
  EXPECT_EQ(before.pixel(179 + 3, 100 - 3), 0xAAAAAAu);
  const PngPicture after = png("end.png");
  EXPECT_EQ(after.pixel(179 + 2, 99 + 2), 0xAAAAAAu);
  EXPECT_EQ(after.pixel(179 + 3, 100 - 3), 0x000000u) << "the old marker is gone";
}

TEST_F(EndToEndTest, ScriptFromStandardInput) {
  const RunResult r = run("--script - --out-state s.json", "Space Left Left\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(numbers(state("s.json")["cursor"]), (std::vector<long long>{473, 299}));
}

TEST_F(EndToEndTest, QuitPromptEndsTheProgramInTextMode) {
  write_file(dir.file("keys.txt"), "Space Right Esc y @state late.json\n");
  const RunResult r = run("--script keys.txt --out-state end.json --out-png end.png");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const Json end = state("end.json");
  EXPECT_EQ(end["video_mode"].number, 3);
  EXPECT_EQ(numbers(end["cursor"]), (std::vector<long long>{482, 299}));
  const PngPicture picture = png("end.png");
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 200);
  EXPECT_EQ(picture.pixel(0, 0), 0x000000u);
  EXPECT_FALSE(exists("late.json")) << "the program asked for no key after y";
}

// A scripted run keeps a recovery file only when asked to, and a later run offers it.
TEST_F(EndToEndTest, RecoveryDirectoryKeepsTheDrawingForTheNextRun) {
  write_file(dir.file("draw.txt"), "Space F1 Right*4 F1 F3 F10 s \"line.drw\" Enter\n");
  // Without the option nothing is kept, not even in the user's state directory.
  RunResult r = run("--script draw.txt", "", QG_EXECUTABLE);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(exists(".local/state"));
  r = run("--script draw.txt --recovery-dir rec");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_file(dir.file("rec/recovery-1.drw")), read_file(dir.file("line.drw")));
  write_file(dir.file("recover.txt"), "Space y\n");
  r = run("--script recover.txt --recovery-dir rec --out-state s.json");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(state("s.json")["curve_count"].number, 1);
}

TEST_F(EndToEndTest, UnwritableDumpExits1) {
  write_file(dir.file("keys.txt"), "Space @state no/such/dir/s.json Right\n");
  const RunResult r = run("--script keys.txt --out-state end.json");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(count_lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("no/such/dir/s.json"), std::string::npos) << r.err;
  EXPECT_EQ(numbers(state("end.json")["cursor"]), (std::vector<long long>{482, 299}));
}

// A drawing written by hand in the file's layout: one Bezier curve from (300, 300) to
// (600, 300), control points (400, 150) and (500, 450), weight 100. Two endpoints, each with
// its own link; the link base 4 makes the links' references 4 and 8.
std::string one_curve_file() {
  const uint16_t words[] = {2, 2, 300, 300, 4,   600, 300, 8,   4,   0,   2,   0, 0, 0, 0,
                            1, 2, 300, 300, 600, 300, 400, 150, 500, 450, 100, 0, 0, 0, 0};
  std::string bytes;
  for (uint16_t w : words) {
    bytes += static_cast<char>(w & 0xFF);
    bytes += static_cast<char>(w >> 8);
  }
  return bytes;
}

// A drawing named on the command line opens after the sign-on exactly as F10 G opens it, from
// a host path with directories and spaces as well.
TEST_F(EndToEndTest, ADrawingOnTheCommandLineOpensAsTheLoadCommandOpensIt) {
  std::filesystem::create_directory(dir.file("my drawings"));
  write_file(dir.file("my drawings/Cat.DRW"), one_curve_file());
  write_file(dir.file("start.txt"), "Space\n");
  write_file(dir.file("menu.txt"), "Space F10 g \"my drawings/Cat.DRW\" Enter\n");
  const RunResult named =
      run("--script start.txt 'my drawings/Cat.DRW' --out-state a.json --out-vram a.bin");
  const RunResult loaded = run("--script menu.txt --out-state b.json --out-vram b.bin");
  ASSERT_EQ(named.exit_code, 0) << named.err;
  ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
  EXPECT_EQ(named.err, "");
  EXPECT_EQ(read_file(dir.file("a.json")), read_file(dir.file("b.json")));
  EXPECT_EQ(read_file(dir.file("a.bin")), read_file(dir.file("b.bin")));
  const Json s = state("a.json");
  ASSERT_EQ(s["curve_count"].number, 1);
  EXPECT_EQ(numbers(s["curves"][0]["control1"]), (std::vector<long long>{400, 150}));
  EXPECT_EQ(s["new_curve"].number, 1);
  // Opening it is one change, as a load from the menu is: undone, the sheet is empty.
  write_file(dir.file("undo.txt"), "Space Ctrl-Z\n");
  ASSERT_EQ(run("--script undo.txt 'my drawings/Cat.DRW' --out-state c.json").exit_code, 0);
  EXPECT_EQ(state("c.json")["curve_count"].number, 0);
}

// A drawing that cannot be opened leaves the empty sheet, with the load command's own message
// over it until a key is pressed.
TEST_F(EndToEndTest, ADrawingThatFailsTheLoaderShowsItsMessageOverAnEmptySheet) {
  std::string short_file = one_curve_file();
  short_file.resize(30);
  std::string format_3 = one_curve_file();
  format_3[0] = 3;
  write_file(dir.file("short.drw"), short_file);
  write_file(dir.file("format3.drw"), format_3);
  std::filesystem::create_directory(dir.file("folder.drw"));
  write_file(dir.file("plain.txt"), "Space\n");
  write_file(dir.file("message.txt"), "Space @vram shown.bin Space\n");
  ASSERT_EQ(run("--script plain.txt --out-vram plain.bin --out-state plain.json").exit_code, 0);
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"short.drw", "FILE READ ERROR"},
      {"format3.drw", "INCORRECT FILE FORMAT"},
      {"missing.drw", "FILE CANNOT BE OPENED"},
      {"folder.drw", "FILE CANNOT BE OPENED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = run(std::string("--script message.txt --out-vram end.bin --out-state "
                                        "end.json ") +
                            c.name);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Machine shown;
    const std::string bytes = read_file(dir.file("shown.bin"));
    ASSERT_EQ(bytes.size(), shown.vram.size());
    std::copy(bytes.begin(), bytes.end(), shown.vram.begin());
    EXPECT_TRUE(shows_text(shown, 1, 1, 3, c.message));
    EXPECT_TRUE(shows_text(shown, 1, 2, 3, "Press any key to continue"));
    EXPECT_EQ(read_file(dir.file("end.bin")), read_file(dir.file("plain.bin")));
    EXPECT_EQ(read_file(dir.file("end.json")), read_file(dir.file("plain.json")));
  }
}

// The template converter: a picture in, 16192 bytes of template out, in the screen's layout
// of two interlaced banks of 100 rows (80 bytes a row, the odd bank from byte 8192).
struct TemplateCommandTest : EndToEndTest {
  void write_picture(const std::string& name, const Picture& picture) {
    const std::vector<uint8_t> png = png_bytes(picture);
    write_file(dir.file(name), std::string(png.begin(), png.end()));
  }
  // The colour of pixel (x, y) in a template file's bytes.
  static int colour_at(const std::string& file, int x, int y) {
    const int offset = (y % 2) * 8192 + (y / 2) * 80 + x / 4;
    return (static_cast<uint8_t>(file[offset]) >> (2 * (3 - x % 4))) & 3;
  }
};

TEST_F(TemplateCommandTest, ConvertsAPictureIntoATemplateFile) {
  write_picture("disc.png", disc_picture(400, 300, 200, 150, 100));
  const RunResult r = run("template disc.png disc.tmp");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  const std::string file = read_file(dir.file("disc.tmp"));
  ASSERT_EQ(file.size(), 16192u);
  EXPECT_EQ(colour_at(file, 160, 100), 1);
  EXPECT_EQ(colour_at(file, 70, 100), 0);
  EXPECT_EQ(colour_at(file, 160, 25), 0);
}

// A black picture filling the screen: every pixel colour 1 (bytes 01010101), the 192 bytes
// between the banks untouched; inverted, nothing at all.
TEST_F(TemplateCommandTest, ThresholdAndInvert) {
  write_picture("black.png", flat_picture(4, 3, 0, 0, 0, 255));
  std::string full(16192, '\x55');
  std::fill(full.begin() + 8000, full.begin() + 8192, '\0');
  const struct {
    const char* args;
    std::string expected;
  } cases[] = {
      {"template black.png out.tmp --threshold 128", full},
      {"template --threshold 1 black.png out.tmp", full},
      {"template black.png out.tmp --threshold 0", std::string(16192, '\0')},
      {"template black.png out.tmp --invert --threshold 128", std::string(16192, '\0')},
      {"template black.png out.tmp", full},
      {"template --invert black.png out.tmp", std::string(16192, '\0')},
  };
  for (const auto& c : cases) {
    const RunResult r = run(c.args);
    EXPECT_EQ(r.exit_code, 0) << c.args;
    EXPECT_TRUE(read_file(dir.file("out.tmp")) == c.expected) << c.args;
  }
}

// What cannot be read as a picture (a template file included) leaves the output as it was.
TEST_F(TemplateCommandTest, AnUnreadablePictureWritesNothing) {
  write_picture("disc.png", disc_picture(64, 48, 32, 24, 20));
  const std::string png = read_file(dir.file("disc.png"));
  write_file(dir.file("cut.png"), png.substr(0, png.size() / 2));
  write_file(dir.file("text.png"), "not a picture\n");
  write_file(dir.file("old.tmp"), std::string(16192, '\x11'));
  write_file(dir.file("out.tmp"), "old");
  for (const char* picture : {"cut.png", "text.png", "old.tmp", "missing.png", "."}) {
    const RunResult r = run(std::string("template ") + picture + " out.tmp");
    EXPECT_EQ(r.exit_code, 1) << picture;
    EXPECT_EQ(r.err, "quillograph: FILE READ ERROR\n") << picture;
    EXPECT_EQ(read_file(dir.file("out.tmp")), "old") << picture;
  }
}

TEST_F(TemplateCommandTest, BadArgumentsSayOneLine) {
  write_picture("disc.png", disc_picture(64, 48, 32, 24, 20));
  for (const char* args :
       {"template", "template disc.png", "template disc.png a.tmp b.tmp",
        "template disc.png out.tmp --threshold", "template disc.png out.tmp --threshold 256",
        "template disc.png out.tmp --threshold -1", "template disc.png out.tmp --threshold 12x",
        "template disc.png out.tmp --dither"}) {
    const RunResult r = run(args);
    EXPECT_EQ(r.exit_code, 2) << args;
    EXPECT_EQ(count_lines(r.err), 1) << args;
    EXPECT_EQ(r.err.rfind("quillograph: ", 0), 0u) << args;
    EXPECT_FALSE(exists("out.tmp")) << args;
  }
  const RunResult help = run("--help");
  EXPECT_NE(help.out.find("quillograph template PICTURE OUTPUT.TMP"), std::string::npos);
  EXPECT_NE(help.out.find("--threshold"), std::string::npos);
  EXPECT_NE(help.out.find("--invert"), std::string::npos);
}

}  // namespace
}  // namespace qg::test
