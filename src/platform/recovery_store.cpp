#include "platform/recovery_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/host_files.h"
#include "platform/machine.h"

namespace qg {
namespace {

// More programs than anyone keeps open at once; a run finding them all busy keeps no file.
constexpr int SlotCount = 64;

std::string slot_name(const std::string& directory, int slot, const char* suffix) {
  return directory + "/recovery-" + std::to_string(slot) + suffix;
}

// Creates every missing directory of `path`, the new ones readable by the user alone.
bool make_directories(const std::string& path) {
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// A lock on the slot's lock file, held by this process until it closes it or ends; -1 when
// another running program holds it.
int try_lock(const std::string& lock_path) {
  const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string default_recovery_directory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/quillograph";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/quillograph";
  return {};
}

RecoveryStore::~RecoveryStore() {
  if (lock_ >= 0) close(lock_);
}

bool RecoveryStore::open(const std::string& directory, std::string& error) {
  if (directory.empty() || !make_directories(directory)) {
    error = "recovery directory " + directory + " cannot be used: " + std::strerror(errno);
    return false;
  }
  // The first slot whose program ended without quitting, else the first free one. Lock files
  // are made only for the slots looked at that way, so an idle directory holds few files.
  int free_slot = -1;
  int free_lock = -1;
  for (int slot = 1; slot <= SlotCount; ++slot) {
    const std::string drawing = slot_name(directory, slot, ".drw");
    const bool kept = exists(drawing);
    if (!kept && free_slot >= 0) continue;
    const int fd = try_lock(slot_name(directory, slot, ".lock"));
    if (fd < 0) continue;
    if (kept) {
      if (free_lock >= 0) close(free_lock);
      lock_ = fd;
      path_ = drawing;
      left_behind_ = true;
      return true;
    }
    free_slot = slot;
    free_lock = fd;
  }
  if (free_slot < 0) {
    error = "recovery directory " + directory + " has no free slot";
    return false;
  }
  lock_ = free_lock;
  path_ = slot_name(directory, free_slot, ".drw");
  return true;
}

bool RecoveryStore::keep(const uint8_t* bytes, size_t size) {
  if (lock_ < 0) return false;
  left_behind_ = false;
  if (host_replace_with(path_.c_str(), bytes, size) == 0) return true;
  // Said once: the run goes on, and the screen belongs to the program.
  if (!warned_) {
    std::fprintf(stderr, "quillograph: the recovery file %s cannot be written: %s\n", path_.c_str(),
                 std::strerror(errno));
    warned_ = true;
  }
  return false;
}

void RecoveryStore::forget() {
  if (lock_ < 0) return;
  left_behind_ = false;
  unlink(path_.c_str());
}

bool RecoveryStore::set_aside() {
  if (lock_ < 0 || !left_behind_) return lock_ >= 0;
  // recovery-N.drw becomes recovery-N-set-aside-YYYYMMDD-HHMMSS[-K].drw; a link refuses a
  // name already taken, so nothing is ever written over.
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem = path_.substr(0, path_.size() - 4) + "-set-aside-" + stamp;
  for (int k = 0; k < 1000; ++k) {
    const std::string aside = stem + (k ? "-" + std::to_string(k) : "") + ".drw";
    if (link(path_.c_str(), aside.c_str()) == 0) {
      unlink(path_.c_str());
      left_behind_ = false;
      return true;
    }
    if (errno != EEXIST) break;
  }
  // The file stays where it is, so this run must not write over it: it keeps none.
  close(lock_);
  lock_ = -1;
  return false;
}

void attach_recovery_store(Machine& m, RecoveryStore& store, const std::string& directory) {
  std::string error;
  if (store.open(directory, error)) {
    m.recovery = &store;
    return;
  }
  std::fprintf(stderr, "quillograph: %s; the drawing is not kept between runs\n", error.c_str());
}

}  // namespace qg
