/*
 * Keeps a fixed table of open files inside the Machine and serves DOS-style calls on host files. A
 * read handle owns a host descriptor. A created file gathers its bytes in memory, hands them to
 * the host in 64 KiB pieces, and commits the replacement only at close. Once a hand-on fails the
 * file stays failed: later writes report 0 and close abandons the replacement. Close and discard
 * reset the slot to a default MachineFile, which frees the handle.
 */
#include "platform/dos_files.h"

#include <unistd.h>

#include <cerrno>

#include "platform/host_files.h"
#include "platform/machine.h"

namespace qg {
namespace {

// Written bytes are handed on in pieces of this size, and at the close.
constexpr size_t WriteChunk = 64 * 1024;

// Takes the lowest closed slot, so a handle number is reused as soon as its file closes.
int free_handle(const Machine& m) {
  for (int h = 0; h < MaxOpenFiles; ++h) {
    if (!m.files[h].open) return h;
  }
  return -1;
}

MachineFile* lookup(Machine& m, int handle) {
  if (handle < 0 || handle >= MaxOpenFiles || !m.files[handle].open) return nullptr;
  return &m.files[handle];
}

// Only created files set out.fd, which is what separates them from read handles.
bool writing(const MachineFile& f) { return f.out.fd >= 0; }

void hand_on_pending(MachineFile& f) {
  // After the first failure nothing more is sent, but the buffer is still emptied so that it does
  // not keep growing.
  if (!f.failed && !host_write_all(f.out.fd, f.pending.data(), f.pending.size())) f.failed = true;
  f.pending.clear();
}

}  // namespace

int dos_open_read(Machine& m, const char* name) {
  const int h = free_handle(m);
  if (h < 0) return -1;
  const int fd = host_open_read(name);
  if (fd < 0) return -1;
  // The slot is reset before it is filled, so nothing of a previous file survives in it.
  m.files[h] = MachineFile{};
  m.files[h].open = true;
  m.files[h].fd = fd;
  return h;
}

int dos_create(Machine& m, const char* name, bool text) {
  const int h = free_handle(m);
  if (h < 0) return -1;
  HostReplacement out;
  // When the host refuses the name, the slot stays closed and free.
  if (host_replace_begin(name, out) != 0) return -1;
  m.files[h] = MachineFile{};
  m.files[h].open = true;
  m.files[h].out = std::move(out);
  m.files[h].text = text;
  return h;
}

int dos_read(Machine& m, int handle, void* buffer, int count) {
  MachineFile* f = lookup(m, handle);
  if (!f || writing(*f) || count <= 0) return 0;
  auto* bytes = static_cast<char*>(buffer);
  int got = 0;
  // Loops because a host read may return fewer bytes than asked. End of file (0) or an error ends
  // the loop with what was read so far.
  while (got < count) {
    const ssize_t n = ::read(f->fd, bytes + got, static_cast<size_t>(count - got));
    // An interrupted read is retried rather than treated as an error.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<int>(n);
  }
  return got;
}

int dos_write(Machine& m, int handle, const void* buffer, int count) {
  MachineFile* f = lookup(m, handle);
  if (!f || !writing(*f) || count <= 0) return 0;
  const auto* bytes = static_cast<const char*>(buffer);
  for (int i = 0; i < count; ++i) {
    // In text mode, writing "a\nb" buffers 4 bytes.
    if (f->text && bytes[i] == '\n') f->pending += '\r';
    f->pending += bytes[i];
  }
  // This is checked once per call, so one large write can push pending past WriteChunk before it
  // is handed on.
  if (f->pending.size() >= WriteChunk) hand_on_pending(*f);
  // A failure in this hand-on or an earlier one makes this and every later write report 0 bytes.
  return f->failed ? 0 : count;
}

int dos_close(Machine& m, int handle) {
  MachineFile* f = lookup(m, handle);
  if (!f) return -1;
  bool ok = true;
  if (writing(*f)) {
    // The bytes still pending go out first, so a failure in them also abandons the file.
    hand_on_pending(*f);
    if (f->failed) {
      host_replace_abandon(f->out);
      ok = false;
    } else {
      ok = host_replace_commit(f->out) == 0;
    }
  } else {
    ok = ::close(f->fd) == 0;
  }
  *f = MachineFile{};
  return ok ? 0 : -1;
}

void dos_discard(Machine& m, int handle) {
  MachineFile* f = lookup(m, handle);
  if (!f) return;
  if (writing(*f)) {
    host_replace_abandon(f->out);
  } else {
    ::close(f->fd);
  }
  *f = MachineFile{};
}

bool dos_find_first(const char* name) { return host_is_regular_file(name); }

}  // namespace qg
