// DOS file services of the emulated PC, over the host's files (platform/host_files.h). Handles
// are small integers; -1 means failure. Names are used as typed, relative to the current
// directory, and never pass through a shell.
#pragma once

#include <cstddef>

namespace qg {

struct Machine;

// Opens a regular file; anything else (a directory, a FIFO, a device) is refused at once.
int dos_open_read(Machine& m, const char* name);
// Creates a file, or starts replacing the one the name leads to. In text mode every LF
// written goes out as CR LF. The bytes reach the name only at dos_close; until then the old
// file stays as it was. A device or a pipe with a reader is written directly.
int dos_create(Machine& m, const char* name, bool text);
// Bytes actually read or written (short on end of file or error).
int dos_read(Machine& m, int handle, void* buffer, int count);
int dos_write(Machine& m, int handle, const void* buffer, int count);
// 0 when everything written reached the file and it closed cleanly (a created file is then in
// place), -1 otherwise (a created file is thrown away and the old one stays as it was).
int dos_close(Machine& m, int handle);
// Closes a created file without putting it in place: the old file stays as it was.
void dos_discard(Machine& m, int handle);
// Whether `name` is an existing normal file (find-first with attribute 0).
bool dos_find_first(const char* name);

}  // namespace qg
