// render_page for the scripted program: the page goes to the quillograph-render helper on its
// standard input and the picture comes back on its standard output, so that this program
// never loads cairo and its libraries, which would slow every start for a rare export.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/render_program.h"
#include "files/page_render.h"
#include "platform/data_files.h"

extern char** environ;

namespace qg {
namespace {

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool read_all(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// A pipe whose two ends stay out of every other program started meanwhile.
bool make_pipe(int (&ends)[2]) { return ::pipe2(ends, O_CLOEXEC) == 0; }

}  // namespace

bool render_page(const std::string& eps, PageFormat format, int dpi, std::string& bytes) {
  if (format == PageFormat::Eps) {
    bytes = eps;
    return true;
  }
  const std::string program = find_helper_program(RenderProgramName);
  if (program.empty()) return false;
  int to_helper[2], from_helper[2];
  if (!make_pipe(to_helper)) return false;
  if (!make_pipe(from_helper)) {
    ::close(to_helper[0]);
    ::close(to_helper[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_helper[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_helper[1], 1);
  std::vector<std::string> args = {program, render_format_name(format), std::to_string(dpi)};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(to_helper[0]);
  ::close(from_helper[1]);
  // The helper reads the whole page before it writes a byte, so writing first cannot wait on
  // a full pipe the other way.
  bool ok = spawned == 0 && write_all(to_helper[1], eps);
  ::close(to_helper[1]);
  bytes.clear();
  ok = read_all(from_helper[0], bytes) && ok;
  ::close(from_helper[0]);
  if (spawned != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qg
