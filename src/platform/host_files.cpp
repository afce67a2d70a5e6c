#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

namespace qg {
namespace {

constexpr int MaxLinkHops = 40;          // as the system's own lookups allow
constexpr int TemporaryNameTries = 100;  // X.~qg0 .. X.~qg99
constexpr mode_t NewFileMode = 0666;     // the umask takes its share, as for any new file
constexpr mode_t PermissionBits = 07777;

HostKeepHook& keep_hook() {
  static HostKeepHook hook = nullptr;
  return hook;
}

// Keeps errno from being changed by the clean-up calls after a failure.
struct KeepErrno {
  int saved = errno;
  ~KeepErrno() { errno = saved; }
};

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path `name` leads to through symbolic links (the name itself when it is no link or is
// not there). False with errno ELOOP for a chain that does not end.
bool follow_links(std::string path, std::string& out) {
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = std::move(path);
      return true;
    }
    char link[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
    if (length < 0 || static_cast<size_t>(length) >= sizeof link) {
      if (length >= 0) errno = ENAMETOOLONG;
      return false;
    }
    const std::string to(link, static_cast<size_t>(length));
    if (to.front() == '/') {
      path = to;
    } else {
      path = directory_of(path).append(to);
    }
  }
  errno = ELOOP;
  return false;
}

// Writes go on blocking once a device or pipe is known to have a reader.
void make_blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// The replaced file's owner and permission bits on the temporary file. The owner may only be
// given where the process is allowed to; the bits come last, as a change of owner clears the
// set-user and set-group bits.
void take_over_access(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not ours to give: the file keeps our owner, and the bits below still hold.
    }
  }
  ::fchmod(fd, old.st_mode & PermissionBits);
}

// A new file beside `target`, created exclusively: never through an existing name or link.
int create_temporary(HostReplacement& r, const struct stat* old) {
  for (int i = 0; i < TemporaryNameTries; ++i) {
    std::string candidate = r.target + ".~qg" + std::to_string(i);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          old ? S_IRUSR | S_IWUSR : NewFileMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    if (old) take_over_access(fd, *old);
    r.fd = fd;
    r.temporary = std::move(candidate);
    return 0;
  }
  errno = EEXIST;
  return -1;
}

// After the rename, the directory entry itself reaches the disk too.
void sync_directory_of(const std::string& path) {
  const std::string dir = directory_of(path);
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int host_open_read(const char* name) {
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int why = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = why;
    return -1;
  }
  make_blocking(fd);
  return fd;
}

int host_replace_begin(const char* name, HostReplacement& r) {
  r = HostReplacement{};
  if (!name || !*name) {
    errno = ENOENT;
    return -1;
  }
  if (!follow_links(name, r.target)) return -1;
  // Opened without blocking: a FIFO with no reader answers ENXIO at once. O_NOFOLLOW refuses
  // a link put in place since the links were followed.
  const int fd =
      ::open(r.target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) return -1;
    return create_temporary(r, nullptr);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    KeepErrno keep;
    ::close(fd);
    return -1;
  }
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) {
    make_blocking(fd);
    r.fd = fd;
    return 0;
  }
  ::close(fd);
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  return create_temporary(r, &st);
}

bool host_write_all(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int host_replace_commit(HostReplacement& r) {
  if (r.fd < 0) {
    errno = EBADF;
    return -1;
  }
  int error = 0;
  if (!r.temporary.empty() && ::fsync(r.fd) != 0) error = errno;
  if (::close(r.fd) != 0 && error == 0) error = errno;
  r.fd = -1;
  if (r.temporary.empty()) {
    errno = error;
    return error ? -1 : 0;
  }
  if (error == 0 && keep_hook() && keep_hook()(r.temporary.c_str(), r.target.c_str()) != 0) {
    error = errno != 0 ? errno : EIO;
  }
  if (error == 0 && ::rename(r.temporary.c_str(), r.target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(r.temporary.c_str());
    r.temporary.clear();
    errno = error;
    return -1;
  }
  r.temporary.clear();
  sync_directory_of(r.target);
  return 0;
}

void host_replace_abandon(HostReplacement& r) {
  KeepErrno keep;
  if (r.fd >= 0) ::close(r.fd);
  r.fd = -1;
  if (!r.temporary.empty()) ::unlink(r.temporary.c_str());
  r.temporary.clear();
}

void set_host_keep_hook(HostKeepHook hook) { keep_hook() = hook; }

int host_replace_with(const char* name, const void* data, size_t size) {
  HostReplacement r;
  if (host_replace_begin(name, r) != 0) return -1;
  if (!host_write_all(r.fd, data, size)) {
    host_replace_abandon(r);
    return -1;
  }
  return host_replace_commit(r);
}

bool host_is_regular_file(const char* name) {
  struct stat st {};
  return ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace qg
