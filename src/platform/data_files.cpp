/*
 * Records the program's directory once and then searches it for data files and helper programs.
 * set_program_path must run before the lookups; until then the directory is empty, so data lookups
 * return the bare name and helper lookups find nothing.
 */
#include "platform/data_files.h"

#include <filesystem>
#include <system_error>

namespace qg {
namespace {

// A function-local static, so the path exists before its first use whatever the order of static
// initialisation.
std::filesystem::path& program_directory() {
  static std::filesystem::path dir;
  return dir;
}

bool is_file(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void set_program_path(const char* argv0) {
  std::error_code ec;
  // Resolves the /proc link where the system provides it. Elsewhere argv[0] is used instead,
  // joined to the current directory when it is relative.
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0 ? argv0 : "", ec);
  program_directory() = exe.parent_path();
}

std::string find_data_file(const std::string& name) {
  if (is_file(name)) return name;
  const std::filesystem::path& dir = program_directory();
  if (dir.empty()) return name;
  // Build tree first, then an installed share directory one level or two levels above the
  // program's own directory.
  for (const std::filesystem::path& candidate :
       {dir / name, dir.parent_path() / "share" / "quillograph" / name,
        dir.parent_path().parent_path() / "share" / "quillograph" / name}) {
    if (is_file(candidate)) return candidate.string();
  }
  return name;
}

std::string find_helper_program(const std::string& name) {
  const std::filesystem::path& dir = program_directory();
  // Requiring an absolute directory keeps the current directory out of the search.
  if (dir.empty() || !dir.is_absolute()) return {};
  for (const std::filesystem::path& candidate :
       {dir / name, dir.parent_path() / "libexec" / "quillograph" / name}) {
    if (is_file(candidate)) return candidate.string();
  }
  return {};
}

}  // namespace qg
