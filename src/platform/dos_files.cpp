#include "platform/dos_files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/machine.h"

namespace qg {
namespace {

int store(Machine& m, std::FILE* f, bool text) {
  if (!f) return -1;
  for (int h = 0; h < MaxOpenFiles; ++h) {
    if (!m.files[h].file) {
      m.files[h] = MachineFile{f, text, false};
      return h;
    }
  }
  std::fclose(f);
  return -1;
}

MachineFile* lookup(Machine& m, int handle) {
  if (handle < 0 || handle >= MaxOpenFiles || !m.files[handle].file) return nullptr;
  return &m.files[handle];
}

}  // namespace

int dos_open_read(Machine& m, const char* name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(name, ec)) return -1;
  return store(m, std::fopen(name, "rb"), false);
}

int dos_create(Machine& m, const char* name, bool text) {
  return store(m, std::fopen(name, "wb"), text);
}

int dos_read(Machine& m, int handle, void* buffer, int count) {
  MachineFile* f = lookup(m, handle);
  if (!f || count <= 0) return 0;
  return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), f->file));
}

int dos_write(Machine& m, int handle, const void* buffer, int count) {
  MachineFile* f = lookup(m, handle);
  if (!f || count <= 0) return 0;
  const auto* bytes = static_cast<const char*>(buffer);
  int written = 0;
  for (int i = 0; i < count; ++i) {
    if (f->text && bytes[i] == '\n' && std::fputc('\r', f->file) == EOF) break;
    if (std::fputc(bytes[i], f->file) == EOF) break;
    ++written;
  }
  if (written < count) f->failed = true;
  return written;
}

int dos_close(Machine& m, int handle) {
  MachineFile* f = lookup(m, handle);
  if (!f) return -1;
  bool ok = !f->failed && std::fflush(f->file) == 0 && !std::ferror(f->file);
  if (std::fclose(f->file) != 0) ok = false;
  *f = MachineFile{};
  return ok ? 0 : -1;
}

bool dos_find_first(const char* name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

DosNameKind dos_name_kind(const char* name) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(name, ec);
  if (ec || !std::filesystem::exists(st)) return DosNameKind::Missing;
  if (std::filesystem::is_regular_file(st)) return DosNameKind::File;
  if (std::filesystem::is_directory(st)) return DosNameKind::Directory;
  return DosNameKind::Device;
}

bool dos_writable(const char* name) {
  std::FILE* f = std::fopen(name, "r+b");   // opens for update without truncating
  if (!f) return false;
  std::fclose(f);
  return true;
}

int dos_delete(const char* name) { return std::remove(name) == 0 ? 0 : -1; }

int dos_rename(const char* from, const char* to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return ec ? -1 : 0;
}

}  // namespace qg
