#include "shell/recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "edit/history.h"
#include "files/files_support.h"
#include "fixture.h"
#include "platform/recovery_store.h"
#include "platform/script/test_files.h"
#include "screen_text.h"

namespace qg::test {
namespace {

namespace fs = std::filesystem;

// The files of a recovery directory, by name.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> drawings_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const std::string& name : names_in(dir)) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".drw") names.push_back(name);
  }
  return names;
}

struct RecoveryStoreTest : ::testing::Test {
  ScratchDirectory scratch;
  const std::string dir = scratch.file("state/quillograph");
};

TEST_F(RecoveryStoreTest, RunsAtOnceKeepFilesOfTheirOwn) {
  RecoveryStore first, second;
  std::string error;
  ASSERT_TRUE(first.open(dir, error)) << error;
  ASSERT_TRUE(second.open(dir, error)) << error;
  EXPECT_NE(first.path(), second.path());
  EXPECT_FALSE(first.left_behind());
  // The directories made for it are the user's alone.
  struct stat st {};
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const std::string bytes = "drawing";
  ASSERT_TRUE(first.keep(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_EQ(read_file(first.path()), bytes);
  // While its run goes on, nobody else takes its file for one left behind.
  RecoveryStore third;
  ASSERT_TRUE(third.open(dir, error)) << error;
  EXPECT_FALSE(third.left_behind());
  EXPECT_NE(third.path(), first.path());
}

TEST_F(RecoveryStoreTest, AFileLeftBehindIsOfferedThenSetAsideNeverDeleted) {
  std::string error;
  std::string kept_path;
  {
    RecoveryStore run;
    ASSERT_TRUE(run.open(dir, error)) << error;
    const std::string bytes = "left";
    ASSERT_TRUE(run.keep(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    kept_path = run.path();
  }  // the run ends without quitting
  RecoveryStore next;
  ASSERT_TRUE(next.open(dir, error)) << error;
  EXPECT_TRUE(next.left_behind());
  EXPECT_EQ(next.path(), kept_path);
  ASSERT_TRUE(next.set_aside());
  EXPECT_FALSE(fs::exists(kept_path));
  const std::vector<std::string> drawings = drawings_in(dir);
  ASSERT_EQ(drawings.size(), 1u);
  EXPECT_NE(drawings[0].find("-set-aside-"), std::string::npos) << drawings[0];
  EXPECT_EQ(read_file(dir + "/" + drawings[0]), "left");
  // Set aside twice in the same second, the names still differ.
  const std::string again = "again";
  ASSERT_TRUE(next.keep(reinterpret_cast<const uint8_t*>(again.data()), again.size()));
  next.forget();
  EXPECT_FALSE(fs::exists(kept_path));
  EXPECT_EQ(drawings_in(dir).size(), 1u);
}

TEST_F(RecoveryStoreTest, AnUnusableDirectoryIsSaid) {
  write_file(scratch.file("plain"), "not a directory");
  RecoveryStore store;
  std::string error;
  EXPECT_FALSE(store.open(scratch.file("plain"), error));
  EXPECT_NE(error.find("plain"), std::string::npos) << error;
  EXPECT_FALSE(store.open(scratch.file("plain/below"), error));
  EXPECT_FALSE(store.keep(reinterpret_cast<const uint8_t*>("x"), 1));
}

// The program with a recovery directory of its own, as a window run has.
struct RecoveryTest : ProgramFixture {
  void attach() {
    store = std::make_unique<RecoveryStore>();
    std::string error;
    ASSERT_TRUE(store->open(dir, error)) << error;
    p.machine.recovery = store.get();
  }

  // Leaves the drawing of one straight line behind in the directory, as a run that was
  // killed after drawing it would; returns the bytes a save of it gives.
  std::string leave_a_line_behind() {
    attach();
    start();
    press({keys::F1, keys::Right, keys::Right, keys::F1, keys::F3});
    const std::string bytes = saved_drawing(p.drawing);
    EXPECT_EQ(read_file(store->path()), bytes);
    store.reset();
    return bytes;
  }

  const std::string dir = scratch.file("recovery");
  std::unique_ptr<RecoveryStore> store;
};

TEST_F(RecoveryTest, EveryChangeIsKeptAndQuittingLeavesNothing) {
  attach();
  start();
  EXPECT_FALSE(fs::exists(store->path())) << "nothing to keep before the first change";
  press({keys::F1, keys::Right, keys::F1, keys::F3});
  EXPECT_EQ(read_file(store->path()), saved_drawing(p.drawing));
  press({keys::F1, keys::Down, keys::Down, keys::F1, keys::F3});
  EXPECT_EQ(read_file(store->path()), saved_drawing(p.drawing));
  // Undone, the file follows; down to the empty sheet, there is nothing left to keep.
  press({ctrl_key_for_letter('Z')});
  EXPECT_EQ(read_file(store->path()), saved_drawing(p.drawing));
  press({ctrl_key_for_letter('Z')});
  EXPECT_FALSE(fs::exists(store->path()));
  press({ctrl_key_for_letter('Y')});
  EXPECT_EQ(read_file(store->path()), saved_drawing(p.drawing));
}

// The quit question's y removes the file: the drawing was the user's to save. A run that ends
// any other way (here its keys run out, as a killed one's would) leaves it.
TEST_F(RecoveryTest, OnlyQuittingRemovesTheFile) {
  if (!fs::exists("qgst.ovr")) write_title(minimal_title());
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "cut short");
    Program& run = *(program = std::make_unique<Program>());
    store = std::make_unique<RecoveryStore>();
    std::string error;
    ASSERT_TRUE(store->open(dir, error)) << error;
    run.machine.recovery = store.get();
    // A file left by the first run is offered to the second, which answers y.
    queue.keys = {keys::Space};
    if (quit) queue.keys.push_back(key_for_char('y'));
    for (uint16_t k : {keys::F1, keys::Right, keys::F1, keys::F3}) queue.keys.push_back(k);
    if (quit) queue_keys({keys::Esc, "y"});
    const ProgramEnd end = run_program(run, queue, DosDate{2026, 1, 2});
    EXPECT_EQ(end.script_ended, !quit);
    EXPECT_EQ(drawings_in(dir).size(), quit ? 0u : 1u);
  }
}

TEST_F(RecoveryTest, TheNextStartOffersTheDrawingAndYLoadsIt) {
  const std::string bytes = leave_a_line_behind();
  program = std::make_unique<Program>();
  Program& next = *program;
  next.machine.front = &queue;
  store = std::make_unique<RecoveryStore>();
  std::string error;
  ASSERT_TRUE(store->open(dir, error));
  next.machine.recovery = store.get();
  std::string asked;
  queue.on_key_read = [&](Machine& m) {
    const std::string text = read_text(m, 1, 1, 30, 3);
    if (text.rfind("RECOVER", 0) == 0) asked = text;
  };
  queue.keys = {keys::Space, key_for_char('y')};
  start_up(next);
  EXPECT_EQ(asked, "RECOVER UNSAVED DRAWING? (y/n)");
  EXPECT_EQ(saved_drawing(next.drawing), bytes);
  EXPECT_EQ(next.drawing.curve_count, 1);
  // The recovered drawing is where the run begins, and its file stays the run's own.
  EXPECT_EQ(next.history.at, 0u);
  EXPECT_EQ(read_file(store->path()), bytes);
}

TEST_F(RecoveryTest, AnyOtherKeyStartsEmptyAndSetsTheFileAside) {
  const std::string bytes = leave_a_line_behind();
  const std::string kept = drawings_in(dir).at(0);
  for (const char* answer : {"n", " "}) {
    SCOPED_TRACE(answer);
    Program& next = *(program = std::make_unique<Program>());
    next.machine.front = &queue;
    store = std::make_unique<RecoveryStore>();
    std::string error;
    ASSERT_TRUE(store->open(dir, error));
    next.machine.recovery = store.get();
    queue.keys = {keys::Space, key_for_char(answer[0])};
    start_up(next);
    EXPECT_EQ(next.drawing.curve_count, 0);
    ASSERT_EQ(drawings_in(dir).size(), 1u);
    EXPECT_NE(drawings_in(dir)[0], kept);
    EXPECT_EQ(read_file(dir + "/" + drawings_in(dir)[0]), bytes);
    // Nothing is left in the slot, so the next start asks nothing.
    EXPECT_FALSE(store->left_behind());
  }
}

TEST_F(RecoveryTest, ADamagedFileGivesTheLoadersMessageAndChangesNothing) {
  write_title(minimal_title());
  fs::create_directories(dir);
  write_file(dir + "/recovery-1.drw", std::string("\x07\x00\x00\x00", 4));  // not format 2
  attach();
  ASSERT_TRUE(store->left_behind());
  p.settings.error_signal = 1;
  std::vector<std::string> messages;
  queue.on_key_read = [&](Machine& m) {
    const std::string text = waiting_message(m);
    if (!text.empty()) messages.push_back(text);
  };
  queue.keys = {keys::Space, key_for_char('y'), keys::Space};
  start_up(p);
  EXPECT_EQ(messages, (std::vector<std::string>{"INCORRECT FILE FORMAT"}));
  EXPECT_EQ(p.drawing.curve_count, 0);
  const std::vector<std::string> drawings = drawings_in(dir);
  ASSERT_EQ(drawings.size(), 1u);
  EXPECT_NE(drawings[0].find("-set-aside-"), std::string::npos);
}

}  // namespace
}  // namespace qg::test
