// Files on the host system: the only code that opens, replaces or removes them. Everything the
// program or a dump writes goes through a replacement, so a save never loses, redirects or
// exposes the file it replaces, and nothing here ever blocks on a pipe or a device.
#pragma once

#include <cstddef>
#include <string>

namespace qg {

// Opens a regular file for reading, or -1 with errno set. The name is opened without
// blocking and the opened file itself is checked, so a FIFO or device swapped in for the name
// is refused at once (EINVAL) instead of waiting for a writer.
int host_open_read(const char* name);

// A file being written. A regular file (or a name not there yet) receives its bytes through a
// fresh temporary file beside it, renamed over it only once everything reached the disk; a
// character device, a block device or a pipe with a reader is written directly and never
// replaced or removed.
//
// Symbolic links are followed to the file they lead to: the link stays and its target gets
// the new bytes, replaced in the target's own directory. The replaced file keeps its
// permission bits, and its owner where the process may set it. A file with other hard links
// is replaced under the name given only: the other names keep the bytes they had, as a
// rename gives, so that a save is never half written in place.
struct HostReplacement {
  int fd = -1;
  std::string target;     // the file that gets the bytes, links followed
  std::string temporary;  // empty: writing straight into a device or pipe
};

// Starts a replacement: 0, or -1 with errno set and nothing created. Refused: directories,
// sockets, a FIFO with no reader (ENXIO), a file that may not be written (EACCES, EROFS), a
// chain of links that does not end (ELOOP).
int host_replace_begin(const char* name, HostReplacement& r);
// Writes all `size` bytes: whether they were all taken.
bool host_write_all(int fd, const void* data, size_t size);
// Flushes the bytes to disk, closes and puts the file in place: 0, or -1 with errno set, the
// temporary file removed and the target exactly as it was.
int host_replace_commit(HostReplacement& r);
// Closes and throws the written bytes away; the target stays as it was.
void host_replace_abandon(HostReplacement& r);

// A front end whose files live somewhere beyond the process (a browser's storage) keeps them
// there through this hook. It is called for every replacement of a regular file, once its bytes
// are complete in `temporary` and before they are put in place under `target`: 0 when they now
// last under the target's name, or -1 with errno set, and then the commit fails as any failed
// save does, the target staying exactly as it was. No hook (the default): files are kept by the
// host's disk alone.
using HostKeepHook = int (*)(const char* temporary, const char* target);
void set_host_keep_hook(HostKeepHook hook);

// The whole of a small file in one go (begin, write, commit): 0, or -1 with errno set.
int host_replace_with(const char* name, const void* data, size_t size);

// Whether `name` is an existing regular file (links followed).
bool host_is_regular_file(const char* name);

}  // namespace qg
