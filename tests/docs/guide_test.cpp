// The pictures of docs/guide.md against what the steps' scripts draw now: the scripts run as
// one session of the built program, and every picture is compared by its decoded pixels, so a
// different PNG encoder does not matter and a changed screen does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/script/test_files.h"
#include "scratch_directory.h"

namespace qg::test {
namespace {

namespace fs = std::filesystem;

// QG_SOURCE_DIR comes from the build, so the pictures are read from the source tree, not from a
// build copy.
const fs::path GuideDir = fs::path(QG_SOURCE_DIR) / "docs" / "guide";

struct Step {
  fs::path script;
  std::vector<std::string> pictures;  // the @png files it takes
};

std::vector<Step> steps() {
  std::vector<Step> out;
  for (const auto& entry : fs::directory_iterator(GuideDir)) {
    // Only .txt files count as steps. The sort that follows puts them in path order, which is the
    // order their texts are joined into the session.
    if (entry.path().extension() == ".txt") out.push_back({entry.path(), {}});
  }
  std::sort(out.begin(), out.end(),
            [](const Step& a, const Step& b) { return a.script < b.script; });
  for (Step& s : out) {
    std::istringstream lines(read_file(s.script.string()));
    for (std::string line; std::getline(lines, line);) {
      // Each line that starts with "@png " names a picture, and the name is the rest of the line
      // after those five characters.
      if (line.rfind("@png ", 0) == 0) s.pictures.push_back(line.substr(5));
    }
  }
  return out;
}

TEST(GuideTest, EveryPictureIsWhatItsScriptDrawsNow) {
  const std::vector<Step> all = steps();
  ASSERT_FALSE(all.empty());
  ScratchDirectory dir;
  std::string session;
  for (const Step& s : all) session += read_file(s.script.string());
  write_file(dir.file("guide.txt"), session);
  // The run happens inside the scratch directory, so every @png file lands there. Output goes to
  // run.log, which is printed if the program exits non-zero.
  const std::string command = "cd '" + dir.path().string() + "' && '" + QG_EXECUTABLE +
                              "' --script guide.txt > run.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << read_file(dir.file("run.log"));

  const std::string guide = read_file((GuideDir.parent_path() / "guide.md").string());
  for (const Step& s : all) {
    const std::string step = "docs/guide/" + s.script.filename().string();
    // A step with no picture, or with more than one, fails here, but any pictures it does take are
    // still checked below.
    EXPECT_EQ(s.pictures.size(), 1u) << step << " should take one picture";
    for (const std::string& name : s.pictures) {
      // The guide must link the picture as the markdown target (guide/NAME).
      EXPECT_NE(guide.find("(guide/" + name + ")"), std::string::npos)
          << "docs/guide.md does not show " << name;
      PngPicture committed, drawn;
      ASSERT_TRUE(read_png((GuideDir / name).string(), committed))
          << "docs/guide/" << name << " is missing; make it with scripts/guide-pictures.sh";
      ASSERT_TRUE(read_png(dir.file(name), drawn)) << step << " took no picture " << name;
      size_t differ = 0;
      // Pixels are compared only when the sizes agree; otherwise differ stays 0 and the size test
      // below fails.
      if (committed.width == drawn.width && committed.height == drawn.height) {
        for (size_t i = 0; i < drawn.rgb.size(); i += 3) {
          // Each three bytes are one RGB pixel, so differ counts pixels, not bytes.
          differ += !std::equal(drawn.rgb.begin() + i, drawn.rgb.begin() + i + 3,
                                committed.rgb.begin() + i);
        }
      }
      EXPECT_TRUE(committed.width == drawn.width && committed.height == drawn.height && differ == 0)
          << "docs/guide/" << name << " is stale: " << step << " now draws a " << drawn.width
          << " x " << drawn.height << " picture differing in " << differ
          << " pixels; make it again with scripts/guide-pictures.sh";
    }
  }
  // Every picture in the folder is one a script takes.
  for (const auto& entry : fs::directory_iterator(GuideDir)) {
    if (entry.path().extension() != ".png") continue;
    // A committed PNG that no script wrote into the scratch directory is reported as unused.
    EXPECT_TRUE(fs::exists(dir.file(entry.path().filename().string())))
        << "no script takes docs/guide/" << entry.path().filename().string();
  }
}

}  // namespace
}  // namespace qg::test
