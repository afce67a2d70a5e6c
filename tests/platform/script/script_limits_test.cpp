// The built executable given scripts too large, endless or too big for its memory: each ends
// in one clear line and a defined exit code, never in an abort or a runaway.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/script/script.h"
#include "platform/script/test_files.h"
#include "scratch_directory.h"

#if defined(__SANITIZE_ADDRESS__)
#define QG_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QG_UNDER_ASAN 1
#endif
#endif

namespace qg::test {
namespace {

#ifdef QG_UNDER_ASAN
// AddressSanitizer reserves terabytes of address space up front: no address-space limit fits.
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

constexpr size_t MiB = size_t{1} << 20;

struct Outcome {
  bool exited = false;  // false: killed by a signal, or stopped for running too long
  int exit_code = -1;
  std::string err;
};

struct ScriptLimitsTest : ::testing::Test {
  // Runs quillograph in the scratch directory with `args`, standard input from `input`, at
  // most `address_space` bytes of address space (0: no limit); stopped after a minute.
  Outcome run(const std::vector<std::string>& args, const std::string& input,
              size_t address_space = 0) {
    std::vector<std::string> words = {QG_EXECUTABLE};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string err_path = dir.file(".stderr");
    const pid_t child = fork();
    if (child == 0) {
      // Only calls that are safe between fork and exec.
      const int in = open(input.c_str(), O_RDONLY);
      const int out = open("/dev/null", O_WRONLY);
      const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || err < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      if (address_space != 0) {
        const rlimit limit{address_space, address_space};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
      }
      execv(argv[0], argv.data());
      _exit(127);
    }
    Outcome o;
    if (child < 0) return o;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "still running after a minute";
        return o;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    o.exited = WIFEXITED(status);
    o.exit_code = o.exited ? WEXITSTATUS(status) : -1;
    o.err = read_file(err_path);
    return o;
  }

  ScratchDirectory dir;
};

// Right at the limit a script runs; a byte more and it is refused before the program starts.
TEST_F(ScriptLimitsTest, ScriptsLargerThanTheLimitExit2) {
  ASSERT_EQ(MaxScriptBytes, 64 * MiB);
  const std::string largest = dir.file("largest.txt");
  const std::string larger = dir.file("larger.txt");
  write_file(largest, std::string(MaxScriptBytes, ' '));
  write_file(larger, std::string(MaxScriptBytes + 1, ' '));
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int exit_code;
    std::string err;
  };
  const Case cases[] = {
      {{"--script", "largest.txt"}, "/dev/null", 0, ""},
      {{"--script", "-"}, largest, 0, ""},
      {{"--script", "larger.txt", "--out-state", "o.json"},
       "/dev/null",
       2,
       "quillograph: script larger.txt is larger than the 64 MiB a script may have\n"},
      {{"--script", "-", "--out-state", "o.json"},
       larger,
       2,
       "quillograph: the script on standard input is larger than the 64 MiB a script may have\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args, c.input);
    EXPECT_TRUE(o.exited) << c.args[1];
    EXPECT_EQ(o.exit_code, c.exit_code) << c.args[1];
    EXPECT_EQ(o.err, c.err) << c.args[1];
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.json"))) << c.args[1];
  }
}

// A source without end is read no further than the limit, in little memory.
TEST_F(ScriptLimitsTest, EndlessScriptsStopAtTheLimit) {
  const size_t address_space = UnderAddressSanitizer ? 0 : 512 * MiB;
  const Outcome from_file = run({"--script", "/dev/zero"}, "/dev/null", address_space);
  EXPECT_TRUE(from_file.exited);
  EXPECT_EQ(from_file.exit_code, 2);
  EXPECT_EQ(from_file.err,
            "quillograph: script /dev/zero is larger than the 64 MiB a script may have\n");
  const Outcome from_input = run({"--script", "-"}, "/dev/zero", address_space);
  EXPECT_TRUE(from_input.exited);
  EXPECT_EQ(from_input.exit_code, 2);
  EXPECT_EQ(
      from_input.err,
      "quillograph: the script on standard input is larger than the 64 MiB a script may have\n");
}

// Scripts within the size limit under a tight address space: many plain keys fit in a little
// more than their text; one whose parsed form cannot fit says that memory ran out, with the
// code of a script that cannot be read.
TEST_F(ScriptLimitsTest, BigScriptsUnderAMemoryLimit) {
  if (UnderAddressSanitizer) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  struct Case {
    const char* line;  // the script is this line over and over
    size_t lines;
    size_t address_space;
    int exit_code;
    const char* err;
  };
  const Case cases[] = {
      // The first q passes the sign-on; every other one is refused with a beep.
      {"q\n", 17500000, 512 * MiB, 0, ""},
      // 64 MiB of text, 16,777,216 separate repeats.
      {"a*2\n", MaxScriptBytes / 4, 256 * MiB, 2, "quillograph: out of memory\n"},
  };
  for (const Case& c : cases) {
    std::string text;
    text.reserve(c.lines * std::strlen(c.line));
    for (size_t i = 0; i < c.lines; ++i) text += c.line;
    write_file(dir.file("big.txt"), text);
    text = std::string();
    const Outcome o =
        run({"--script", "big.txt", "--out-state", "end.json"}, "/dev/null", c.address_space);
    EXPECT_TRUE(o.exited) << c.line;
    EXPECT_EQ(o.exit_code, c.exit_code) << c.line;
    EXPECT_EQ(o.err, c.err) << c.line;
    if (c.exit_code == 0) {
      EXPECT_EQ(read_json_file(dir.file("end.json"))["beeps"].number,
                static_cast<long long>(c.lines - 1));
    }
  }
}

// Whatever a bad token holds, the error is one short line of printable text.
TEST_F(ScriptLimitsTest, SyntaxErrorLineIsPrintableAndShort) {
  struct Case {
    std::string script;
    std::string err;
  };
  const Case cases[] = {
      {"Up\n\x1b[2J\x07 Down\n", "quillograph: keys.txt:2: unknown key: \\x1b[2J\\x07\n"},
      {std::string("Up a\0b\n", 7), "quillograph: keys.txt:1: unknown key: a\\x00b\n"},
      {"Up\n\n" + std::string(10 * MiB, 'x'),
       "quillograph: keys.txt:3: unknown key: " + std::string(60, 'x') + "...\n"},
      {"@state\v\nUp\n",
       "quillograph: keys.txt:1: the file name is missing (it follows on the same line): @state\n"},
  };
  for (const Case& c : cases) {
    write_file(dir.file("keys.txt"), c.script);
    const Outcome o = run({"--script", "keys.txt", "--out-state", "o.json"}, "/dev/null");
    EXPECT_EQ(o.exit_code, 2) << c.err;
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err.substr(0, 200);
    EXPECT_LT(o.err.size(), 200u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.json"))) << c.err;
  }
}

}  // namespace
}  // namespace qg::test
