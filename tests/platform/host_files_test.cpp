// Replacing and opening host files: links, permissions, hard links, FIFOs and devices.
#include "platform/host_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/script/dumps.h"
#include "platform/script/test_files.h"
#include "program/program.h"
#include "scratch_directory.h"

namespace qg::test {
namespace {

namespace fs = std::filesystem;

struct HostFilesTest : ::testing::Test {
  std::string at(const std::string& name) const { return dir.file(name); }
  int replace(const std::string& name, const std::string& bytes) {
    return host_replace_with(at(name).c_str(), bytes.data(), bytes.size());
  }
  mode_t mode_of(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(::stat(at(name).c_str(), &st), 0) << name;
    return st.st_mode & 07777;
  }
  // Names in the scratch directory: nothing may be left behind.
  size_t entries() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
  }
  ScratchDirectory dir;
};

TEST_F(HostFilesTest, ARegularFileIsReplacedWhole) {
  write_file(at("x.drw"), "old drawing");
  ASSERT_EQ(replace("x.drw", "new"), 0);
  EXPECT_EQ(read_file(at("x.drw")), "new");
  ASSERT_EQ(replace("fresh.drw", "made"), 0);
  EXPECT_EQ(read_file(at("fresh.drw")), "made");
  EXPECT_EQ(entries(), 2u);
}

// A name like the temporary file's that is already there, even as a link leading elsewhere,
// is passed over: the temporary file is always new.
TEST_F(HostFilesTest, TemporaryFilesNeverGoThroughALink) {
  fs::create_directory(at("elsewhere"));
  fs::create_symlink(at("elsewhere/caught"), at("x.drw.~qg0"));
  fs::create_symlink(at("elsewhere/caught1"), at("x.drw.~qg1"));
  ASSERT_EQ(replace("x.drw", "drawing"), 0);
  EXPECT_FALSE(fs::exists(at("elsewhere/caught")));
  EXPECT_FALSE(fs::exists(at("elsewhere/caught1")));
  EXPECT_FALSE(fs::is_symlink(at("x.drw")));
  EXPECT_EQ(read_file(at("x.drw")), "drawing");
  EXPECT_TRUE(fs::is_symlink(at("x.drw.~qg0")));
  EXPECT_TRUE(fs::is_empty(at("elsewhere")));
}

TEST_F(HostFilesTest, ALinkIsWrittenThroughAndStays) {
  fs::create_directory(at("sub"));
  write_file(at("sub/real.drw"), "old");
  fs::create_symlink("sub/real.drw", at("link.drw"));   // relative to the link's directory
  fs::create_symlink(at("link.drw"), at("chain.drw"));  // a link to a link
  ASSERT_EQ(replace("chain.drw", "new"), 0);
  EXPECT_TRUE(fs::is_symlink(at("chain.drw")));
  EXPECT_TRUE(fs::is_symlink(at("link.drw")));
  EXPECT_EQ(read_file(at("sub/real.drw")), "new");
  EXPECT_EQ(entries(), 3u);
  EXPECT_EQ(std::distance(fs::directory_iterator(at("sub")), fs::directory_iterator()), 1);

  // A dangling link gets its file made where it points.
  fs::create_symlink("sub/made.drw", at("dangling.drw"));
  ASSERT_EQ(replace("dangling.drw", "made"), 0);
  EXPECT_TRUE(fs::is_symlink(at("dangling.drw")));
  EXPECT_EQ(read_file(at("sub/made.drw")), "made");

  fs::create_symlink(at("loop2"), at("loop1"));
  fs::create_symlink(at("loop1"), at("loop2"));
  EXPECT_EQ(replace("loop1", "x"), -1);
  EXPECT_EQ(errno, ELOOP);
}

TEST_F(HostFilesTest, TheReplacedFileKeepsItsPermissionBits) {
  for (const mode_t mode : {0600, 0640, 0755, 0604}) {
    write_file(at("p.drw"), "old");
    ASSERT_EQ(::chmod(at("p.drw").c_str(), mode), 0);
    ASSERT_EQ(replace("p.drw", "new"), 0);
    EXPECT_EQ(mode_of("p.drw"), mode) << std::oct << mode;
    EXPECT_EQ(read_file(at("p.drw")), "new");
  }
  // A new file is made as any program makes one: 0666 less the umask.
  const mode_t mask = ::umask(022);
  ASSERT_EQ(replace("new.drw", "x"), 0);
  ::umask(mask);
  EXPECT_EQ(mode_of("new.drw"), 0644u);
}

// A save replaces the name it is given; other hard links of the file keep their bytes, since
// writing in place could leave every name half written.
TEST_F(HostFilesTest, OtherHardLinksKeepTheOldBytes) {
  write_file(at("a.drw"), "old");
  fs::create_hard_link(at("a.drw"), at("b.drw"));
  ASSERT_EQ(replace("a.drw", "new"), 0);
  EXPECT_EQ(read_file(at("a.drw")), "new");
  EXPECT_EQ(read_file(at("b.drw")), "old");
  EXPECT_EQ(fs::hard_link_count(at("b.drw")), 1u);
}

TEST_F(HostFilesTest, AFifoIsNeverWaitedOn) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
  // Reading: refused at once, whatever the name is taken for.
  errno = 0;
  EXPECT_EQ(host_open_read(at("fifo").c_str()), -1);
  EXPECT_EQ(errno, EINVAL);
  // Writing with nobody reading: refused at once, and the FIFO stays.
  EXPECT_EQ(replace("fifo", "bytes"), -1);
  EXPECT_EQ(errno, ENXIO);
  EXPECT_TRUE(fs::is_fifo(at("fifo")));
  EXPECT_EQ(entries(), 1u);

  // With a reader the bytes go straight through the pipe.
  const int reader = ::open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(replace("fifo", "through the pipe"), 0);
  char got[64] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 16);
  EXPECT_EQ(std::string(got), "through the pipe");
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(at("fifo")));
  EXPECT_EQ(entries(), 1u);
}

TEST_F(HostFilesTest, WhatCannotBeReplacedIsRefused) {
  fs::create_directory(at("sub"));
  struct Case {
    std::string name;
    int error;
  };
  for (const Case& c : {Case{"sub", EISDIR}, Case{"missing/x.drw", ENOENT}, Case{"", ENOENT}}) {
    HostReplacement r;
    EXPECT_EQ(host_replace_begin(c.name.empty() ? "" : at(c.name).c_str(), r), -1) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
    EXPECT_EQ(r.fd, -1);
  }
  EXPECT_EQ(host_open_read(at("sub").c_str()), -1);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(HostFilesTest, AnAbandonedOrFailedReplacementLeavesTheOldFile) {
  write_file(at("x.drw"), "old");
  HostReplacement r;
  ASSERT_EQ(host_replace_begin(at("x.drw").c_str(), r), 0);
  ASSERT_TRUE(host_write_all(r.fd, "new", 3));
  host_replace_abandon(r);
  EXPECT_EQ(read_file(at("x.drw")), "old");
  EXPECT_EQ(entries(), 1u);

  // The target turned into a directory before the rename: the rename fails, nothing is left.
  ASSERT_EQ(host_replace_begin(at("x.drw").c_str(), r), 0);
  ASSERT_TRUE(host_write_all(r.fd, "new", 3));
  fs::remove(at("x.drw"));
  fs::create_directory(at("x.drw"));
  write_file(at("x.drw/keep"), "k");
  EXPECT_EQ(host_replace_commit(r), -1);
  EXPECT_TRUE(fs::is_directory(at("x.drw")));
  EXPECT_EQ(entries(), 1u);
}

// What the keep hook saw, for the test below: the hook is a plain function.
struct KeptFile {
  std::string bytes, target;
  int answer = 0;  // what the hook returns; -1 with errno ENOSPC
  int calls = 0;
};
KeptFile& kept() {
  static KeptFile k;
  return k;
}
int keep_for_test(const char* temporary, const char* target) {
  ++kept().calls;
  kept().bytes = read_file(temporary);
  kept().target = target;
  errno = kept().answer == 0 ? errno : ENOSPC;
  return kept().answer;
}

// A front end that keeps files elsewhere sees each save's complete bytes under its target's
// name before they are put in place; when it cannot keep them, the save fails and the old file
// stays as it was, with nothing left behind.
TEST_F(HostFilesTest, TheKeepHookSeesEverySaveWholeAndCanRefuseIt) {
  kept() = KeptFile{};
  set_host_keep_hook(keep_for_test);
  write_file(at("x.drw"), "old");
  EXPECT_EQ(replace("x.drw", "new drawing"), 0);
  EXPECT_EQ(kept().calls, 1);
  EXPECT_EQ(kept().bytes, "new drawing");
  EXPECT_EQ(kept().target, at("x.drw"));
  EXPECT_EQ(read_file(at("x.drw")), "new drawing");

  kept().answer = -1;
  errno = 0;
  EXPECT_EQ(replace("x.drw", "lost"), -1);
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(kept().calls, 2);
  set_host_keep_hook(nullptr);
  EXPECT_EQ(read_file(at("x.drw")), "new drawing");
  EXPECT_EQ(entries(), 1u);
}

// Device nodes of our own, so that a failing write is tried on a device nobody else uses.
struct HostDeviceTest : HostFilesTest {
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
    if (::mknod(at("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
      GTEST_SKIP() << "mknod refused here";
    }
    const int fd = ::open(at("full").c_str(), O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "device nodes cannot be opened here (nodev)";
    ::close(fd);
  }
};

TEST_F(HostDeviceTest, AFailingDeviceIsWrittenDirectlyAndNeverRemoved) {
  EXPECT_EQ(replace("full", "bytes"), -1);
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_TRUE(fs::is_character_file(at("full")));
  EXPECT_EQ(entries(), 1u);
}

// The picture library's own file writer removes its file by name when a write fails; as root
// that took a device with it.
TEST_F(HostDeviceTest, FailedDumpsLeaveTheDevice) {
  const auto p = std::make_unique<Program>();
  bios_set_mode(p->machine, 4);
  std::string error;
  EXPECT_FALSE(write_png_dump(p->machine, at("full"), error));
  EXPECT_FALSE(write_vram_dump(p->machine, at("full"), error));
  EXPECT_FALSE(write_state_dump(*p, at("full"), error));
  EXPECT_NE(error.find(at("full")), std::string::npos);
  EXPECT_TRUE(fs::is_character_file(at("full")));
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace qg::test
