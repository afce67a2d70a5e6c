// DOS file services of the emulated PC, over the C++ standard library. Handles are small
// integers; -1 means failure. Names are used as typed, relative to the current directory,
// and never pass through a shell.
#pragma once

#include <cstddef>

namespace qg {

struct Machine;

int dos_open_read(Machine& m, const char* name);
// Creates or truncates. In text mode every LF written goes out as CR LF.
int dos_create(Machine& m, const char* name, bool text);
// Bytes actually read or written (short on end of file or error).
int dos_read(Machine& m, int handle, void* buffer, int count);
int dos_write(Machine& m, int handle, const void* buffer, int count);
// 0 when everything written reached the file and it closed cleanly, -1 otherwise.
int dos_close(Machine& m, int handle);
// Whether `name` is an existing normal file (find-first with attribute 0).
bool dos_find_first(const char* name);
// What a name stands for now. A device (a character device, a pipe) takes writes but cannot
// be replaced by a file.
enum class DosNameKind { Missing, File, Directory, Device };
DosNameKind dos_name_kind(const char* name);
// Whether an existing file may be opened for writing (a read-only one may not). Changes nothing.
bool dos_writable(const char* name);
int dos_delete(const char* name);
// Replaces `to` by `from` in one step; 0 on success.
int dos_rename(const char* from, const char* to);

}  // namespace qg
