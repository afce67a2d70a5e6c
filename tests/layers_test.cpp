// The folders of src/ are layers: each includes only folders below it, never one above and
// never a neighbour, so that no two folders depend on each other. Read from the #include lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace qg::test {
namespace {

namespace fs = std::filesystem;

// From the bottom up. Folders of the same height may not include each other.
const std::map<std::string, int> Layers = {
    {"platform", 0},         // the emulated PC
    {"model", 1},            // the drawing's tables and the viewport's numbers
    {"program", 2},          // the program object: every layer's state
    {"screen", 3},           // pixels, curves on the screen, panels, markers, typed input
    {"edit", 4},             // the editing keys and modes
    {"files", 5},            // drawing, template and export files and their dialogs
    {"shell", 6},            // start-up, the command loop, the title
    {"platform/script", 7},  // front ends
    {"platform/window", 7},
    {"platform/web", 7},
    {"app", 8},  // the executable: command line and the choice of front end
};

struct Include {
  std::string file;    // the including file, relative to src/
  std::string folder;  // its folder
  std::string target;  // the folder of the included header
};

std::vector<Include> project_includes() {
  const fs::path src = fs::path(QG_SOURCE_DIR) / "src";
  const std::regex line(R"(^\s*#\s*include\s+"([^"]+)/[^/"]+")");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::string folder = fs::path(file).parent_path().generic_string();
    std::ifstream in(entry.path());
    std::smatch m;
    for (std::string text; std::getline(in, text);) {
      if (std::regex_search(text, m, line)) out.push_back({file, folder, m[1]});
    }
  }
  return out;
}

TEST(LayersTest, EveryFolderIsALayer) {
  const fs::path src = fs::path(QG_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_directory()) continue;
    const std::string folder = fs::relative(entry.path(), src).generic_string();
    EXPECT_TRUE(Layers.count(folder)) << folder << " has no place among the layers";
  }
}

TEST(LayersTest, IncludesRunOnlyDownwards) {
  const std::vector<Include> includes = project_includes();
  ASSERT_GT(includes.size(), 100u);
  for (const Include& i : includes) {
    if (i.folder == i.target) continue;
    ASSERT_TRUE(Layers.count(i.folder)) << i.file;
    ASSERT_TRUE(Layers.count(i.target)) << i.file << " includes from " << i.target;
    EXPECT_LT(Layers.at(i.target), Layers.at(i.folder))
        << i.file << " includes from " << i.target << ", which is not below it";
  }
}

}  // namespace
}  // namespace qg::test
