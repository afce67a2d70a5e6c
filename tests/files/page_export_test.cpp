// SVG, PDF and PNG exports checked by readers of their own (rsvg-convert, pdftoppm, libpng)
// against Ghostscript's rendering of the EPS written with the same answers; their metadata,
// and a failed save. Rendering cases are skipped when a reader is not installed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "files_support.h"
#include "platform/script/test_files.h"

namespace qg::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// Runs the shell's `command -v` with all output discarded; an exit status of 0 means the tool was
// found on the path.
bool installed(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Points outside the picture count as light. Pixels are packed as three bytes of RGB, and one is
// dark when its channels sum below 384. For example, (100, 100, 100) sums to 300 and is dark.
bool dark(const PngPicture& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
  const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
  return image.rgb[at] + image.rgb[at + 1] + image.rgb[at + 2] < 3 * 128;
}

// Searches the (2r + 1)-wide square around (x, y), so r = 1 looks at nine pixels.
bool dark_near(const PngPicture& image, int x, int y, int r) {
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      if (dark(image, x + dx, y + dy)) return true;
    }
  }
  return false;
}

// Ink pixels of `a` with no ink of `b` within `r` pixels (anti-aliasing moves edges by one).
int ink_astray(const PngPicture& a, const PngPicture& b, int r) {
  int n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      // Only ink that `b` lacks is counted, so callers check both orders to catch ink missing from
      // either side.
      if (dark(a, x, y) && !dark_near(b, x, y, r)) ++n;
    }
  }
  return n;
}

// Counts dark pixels; each bool adds 0 or 1.
int ink(const PngPicture& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) n += dark(image, x, y);
  }
  return n;
}

struct PageExportTest : FilesFixture {
  // The fixed machine date is what the exports show as 7-5-88 when the date answer is left alone.
  PageExportTest() { p.machine.date = DosDate{1988, 7, 5}; }
  // A heavy straight line, a Bezier joined to it, and a thin separate curve.
  void draw() {
    add_curve(p.drawing, KindStraight, {100, 100}, {800, 100}, 800);
    add_curve(p.drawing, KindBezier, {800, 100}, {100, 500}, 800, {900, 300}, {300, 300});
    add_curve(p.drawing, KindBezier, {100, 550}, {800, 550}, 200, {300, 350}, {600, 750});
    add_curve(p.drawing, KindStraight, {450, 20}, {450, 580}, -100);  // left out
  }
  // The whole dialog with the size answers `size`, saving as `name` (new, so no question
  // about replacing it).
  void save(const Keys& landscape, std::initializer_list<Keys> size, const std::string& name) {
    fs::remove(name);
    // The size answers are queued, not run, so the dialog finds every key waiting once `press`
    // starts the command loop.
    queue_keys({keys::F10, "e", landscape});
    queue_keys(size);
    // Name, author and title follow; the last Enter accepts the date as offered.
    press({name.c_str(), keys::Enter, "Ann Smith", keys::Enter, "Two <curves>", keys::Enter,
           keys::Enter});
  }
  void run(const std::string& command) {
    // A failed ASSERT here returns from `run` only, and its message carries the tool's output from
    // tool.log.
    ASSERT_EQ(std::system((command + " >tool.log 2>&1").c_str()), 0) << read_text("tool.log");
  }
};

// A null reader and command mean the export is already page.png and needs no conversion.
struct RenderCase {
  const char* name;
  const char* reader;
  const char* command;  // renders page.* to page.png; %d is the resolution
  int dpi;
};

// Ghostscript renders the EPS at the same dpi as each case, so both images should match in pixel
// size.
constexpr RenderCase Renders[] = {
    {"page.svg", "rsvg-convert", "rsvg-convert -b white -d %d -p %d -o page.png page.svg", 150},
    {"page.pdf", "pdftoppm", "pdftoppm -r %d -singlefile -png page.pdf page", 150},
    {"page.png", nullptr, nullptr, 300},
};

struct SizeCase {
  const char* landscape;
  std::initializer_list<Keys> answers;
};

TEST_F(PageExportTest, EachFormatInksWhatGhostscriptInksForTheEps) {
  if (!installed("gs")) GTEST_SKIP() << "gs not installed";
  // Two Enters accept both size answers as offered.
  const SizeCase sizes[] = {
      {"n", {keys::Enter, keys::Enter}},
      {"y", {keys::Enter, keys::Enter}},
      {"n", {"4", keys::Enter, "y", "6", keys::Enter, "y"}},  // scaled and skewed weights
      {"y", {"5", keys::Enter, "n", "2", keys::Enter, "n"}},  // stretched y values
  };
  start();
  draw();
  for (const SizeCase& size : sizes) {
    save(size.landscape, size.answers, "page.eps");
    for (const RenderCase& r : Renders) {
      SCOPED_TRACE(std::string(r.name) + " landscape " + size.landscape);
      // Only this format is skipped; the other formats still run against the same EPS.
      if (r.reader && !installed(r.reader)) continue;
      // Clears the last render, so a tool that writes nothing fails the read instead of reusing
      // old pixels.
      fs::remove("page.png");
      save(size.landscape, size.answers, r.name);
      ASSERT_TRUE(fs::exists(r.name));
      // snprintf truncates to fit the 160 bytes.
      char command[160];
      std::snprintf(command, sizeof command,
                    "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dGraphicsAlphaBits=4 "
                    "-sDEVICE=png16m -r%d -o eps.png page.eps",
                    r.dpi);
      run(command);
      if (r.command) {
        // Both %d in the reader's command take the same dpi.
        std::snprintf(command, sizeof command, r.command, r.dpi, r.dpi);
        run(command);
      }
      PngPicture eps, page;
      ASSERT_TRUE(read_png("eps.png", eps));
      ASSERT_TRUE(read_png("page.png", page));
      EXPECT_NEAR(page.width, eps.width, 1);
      EXPECT_NEAR(page.height, eps.height, 1);
      const int total = ink(eps);
      // Guards against a blank EPS render, which would make every comparison below pass trivially.
      EXPECT_GT(total, 100);
      // Ghostscript widens every stroke by a fraction of a pixel: on thin lines a few percent.
      EXPECT_NEAR(ink(page), total, total / 10);
      // Stray ink may be at most 0.5% of the total. For example, 20000 inked pixels allow 100
      // astray.
      EXPECT_LE(ink_astray(page, eps, 1), total / 200);
      EXPECT_LE(ink_astray(eps, page, 1), total / 200);
    }
  }
}

struct MetadataCase {
  const char* name;
  // string_view literals keep the embedded zero bytes. "Creation Time\0" is split from "7-5-88"
  // because "\07" would be read as one octal escape.
  std::string_view texts[3];  // title, creator, date as the file holds them
};

TEST_F(PageExportTest, TheHeaderAnswersBecomeEachFormatsMetadata) {
  const MetadataCase cases[] = {
      {"meta.svg",
       {"<title>Two &lt;curves&gt;</title>"sv, "<dc:creator>Ann Smith</dc:creator>"sv,
        "<dc:date>7-5-88</dc:date>"sv}},
      {"meta.PDF",
       {"/Title (Two <curves>)"sv, "/Author (Ann Smith)"sv, "/Subject (Created 7-5-88)"sv}},
      // A PNG text chunk holds its key and its text either side of a zero byte.
      {"meta.Png",
       {"Title\0Two <curves>"sv, "Author\0Ann Smith"sv,
        "Creation Time\0"
        "7-5-88"sv}},
  };
  start();
  draw();
  for (const MetadataCase& c : cases) {
    SCOPED_TRACE(c.name);
    save("n", {keys::Enter, keys::Enter}, c.name);
    const std::string bytes = read_text(c.name);
    ASSERT_FALSE(bytes.empty());
    // Mixed-case extensions still get their own format; no PostScript is written under those
    // names.
    EXPECT_EQ(bytes.find("%!PS"), std::string::npos);
    for (const std::string_view text : c.texts) {
      EXPECT_NE(bytes.find(text), std::string::npos) << text;
    }
  }
}

TEST_F(PageExportTest, ThePageIsTheEpsBoundingBox) {
  // Portrait: %%BoundingBox 17 340 595 775; landscape: 25 17 595 775.
  const struct {
    const char* landscape;
    const char* name;
    const char* box;
  } cases[] = {
      {"n", "box.svg", "width=\"578pt\" height=\"435pt\" viewBox=\"0 0 578 435\""},
      {"y", "box.svg", "width=\"570pt\" height=\"758pt\" viewBox=\"0 0 570 758\""},
      {"n", "box.pdf", "/MediaBox [ 0 0 578 435 ]"},
      {"y", "box.pdf", "/MediaBox [ 0 0 570 758 ]"},
  };
  start();
  draw();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " landscape " + c.landscape);
    save(c.landscape, {keys::Enter, keys::Enter}, c.name);
    EXPECT_NE(read_text(c.name).find(c.box), std::string::npos);
  }
}

TEST_F(PageExportTest, HeaderTextsThatReadLikeOperatorsDrawNothing) {
  start();
  draw();
  save("n", {keys::Enter, keys::Enter}, "plain.svg");
  fs::remove("odd.svg");
  // Author and title are typed as PostScript comment and drawing text. The output must draw
  // exactly what the plain save draws.
  press({keys::F10, "e", "n", keys::Enter, keys::Enter, "odd.svg", keys::Enter,
         "%%EndComments 0 0 moveto", keys::Enter, "900 900 lineto stroke", keys::Enter,
         keys::Enter});
  const std::string plain = read_text("plain.svg");
  const std::string odd = read_text("odd.svg");
  // The paths only: cairo numbers every surface it makes.
  ASSERT_NE(odd.find("<path"), std::string::npos);
  // Compares from the first path onward, since the headers hold surface ids that differ between
  // saves.
  EXPECT_EQ(odd.substr(odd.find("<path")), plain.substr(plain.find("<path")));
}

TEST_F(PageExportTest, APdfCreationDateIsTheTypedDateWhenItReadsAsOne) {
  const struct {
    const char* typed;
    const char* creation;  // YYYYMMDD in the document information; nullptr: today's
  } cases[] = {
      {"7-5-88", "19880705"},   {"12-31-79", "20791231"},  // two-digit years run from 1980 to 2079
      {"1-2-1999", "19990102"}, {"13-1-88", nullptr},     {"July 5", nullptr},
  };
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    fs::remove("date.pdf");
    press({keys::F10, "e", "n", keys::Enter, keys::Enter, "date.pdf", keys::Enter, keys::Enter,
           keys::Enter, c.typed, keys::Enter});
    const std::string bytes = read_text("date.pdf");
    // Whatever is typed, the Subject carries it unchanged.
    EXPECT_NE(bytes.find(std::string("/Subject (Created ") + c.typed + ")"), std::string::npos);
    const size_t at = bytes.find("/CreationDate (");
    ASSERT_NE(at, std::string::npos);
    // Holds the text from "/CreationDate (" up to, but not including, the closing parenthesis.
    const std::string date = bytes.substr(at, bytes.find(')', at) - at);
    if (c.creation) {
      EXPECT_NE(date.find(c.creation), std::string::npos) << date;
    } else {
      // The absence of 1988 shows that neither the typed text nor the emulated machine's date was
      // used.
      EXPECT_EQ(date.find("1988"), std::string::npos) << date;
    }
  }
}

TEST_F(PageExportTest, AFileThatCannotBeWrittenKeepsItsOldBytes) {
  fs::create_directory("ro");
  write_bytes("ro/old.svg", Bytes{'o', 'l', 'd'});
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
  {
    // Some users, such as root, can write despite the permissions, and then the case cannot be
    // tested.
    std::ofstream probe("ro/probe");
    if (probe) {
      probe.close();
      fs::remove("ro/probe");
      fs::permissions("ro", fs::perms::owner_all);
      GTEST_SKIP() << "writes to a read-only directory succeed here (running as root)";
    }
  }
  start();
  draw();
  press({keys::F10, "e", "n", keys::Enter, keys::Enter, "ro/old.svg", keys::Enter, keys::Esc});
  // Owner permissions come back before the checks so the scratch directory can be removed
  // afterwards.
  fs::permissions("ro", fs::perms::owner_all);
  EXPECT_TRUE(was_shown("FILE CANNOT BE OPENED"));
  EXPECT_EQ(read_bytes("ro/old.svg"), (Bytes{'o', 'l', 'd'}));
  // The directory still holds only old.svg, with no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator("ro"), fs::directory_iterator()), 1);
}

TEST_F(PageExportTest, AWriteThatFailsIsReportedAndLeavesNothingBehind) {
  // Writes to /dev/full fail for lack of space while opening it succeeds, which gives a save that
  // opens but cannot write.
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  start();
  draw();
  const std::vector<std::string> before = listing();
  for (const char* name : {"full.svg", "full.pdf", "full.png"}) {
    SCOPED_TRACE(name);
    fs::create_symlink("/dev/full", name);
    // Clearing the kept screens means only this save's messages are searched.
    queue.screens.clear();
    press({keys::F10, "e", "n", keys::Enter, keys::Enter, name, keys::Enter, keys::Enter,
           keys::Enter, keys::Enter, keys::Space});
    EXPECT_TRUE(was_shown("FILE WRITE ERROR - FILE NOT SAVED"));
    // The link itself survives, so the failed save did not replace it with another file.
    EXPECT_TRUE(fs::is_symlink(name));
    fs::remove(name);
    // The directory must match its state before the saves, with no temporary file left behind.
    EXPECT_EQ(listing(), before);
  }
}

}  // namespace
}  // namespace qg::test
