#include "platform/script/script_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "platform/host_date.h"
#include "platform/program_end.h"
#include "platform/recovery_store.h"
#include "platform/script/dumps.h"
#include "platform/script/script_front_end.h"
#include "program/program.h"
#include "shell/startup.h"

namespace qg {
namespace {

enum class ReadResult { Read, Failed, TooLarge };

// All of `in` into `text`, a chunk at a time, giving up as soon as it passes MaxScriptBytes:
// an endless source (a pipe that never closes, /dev/zero) is refused once it is too large,
// before it takes all memory.
ReadResult read_bounded(std::FILE* in, std::string& text) {
  char chunk[1 << 16];
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, in);
    if (n == 0) return std::ferror(in) ? ReadResult::Failed : ReadResult::Read;
    if (n > MaxScriptBytes - text.size()) return ReadResult::TooLarge;
    text.append(chunk, n);
  }
}

std::string too_large(const std::string& shown_name) {
  return shown_name + " is larger than the " + std::string(MaxScriptSize) + " a script may have";
}

bool read_script_text(const std::string& file, std::string& text, std::string& error) {
  if (file == "-") {
    switch (read_bounded(stdin, text)) {
      case ReadResult::Read: return true;
      case ReadResult::Failed: error = "cannot read the script from standard input"; return false;
      case ReadResult::TooLarge: error = too_large("the script on standard input"); return false;
    }
    return false;
  }
  const std::string shown = printable_text(file);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot read script " + shown + ": it is a directory";
    return false;
  }
  // A file known to be too large is refused unread; one that may grow (or a device) is read
  // up to the limit.
  const auto size =
      std::filesystem::is_regular_file(file, ec) ? std::filesystem::file_size(file, ec) : 0;
  if (!ec && size > MaxScriptBytes) {
    error = too_large("script " + shown);
    return false;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                           &std::fclose);
  if (!in) {
    error = "cannot read script " + shown + ": " + std::strerror(errno);
    return false;
  }
  if (!ec) text.reserve(static_cast<size_t>(size));
  switch (read_bounded(in.get(), text)) {
    case ReadResult::Read: return true;
    case ReadResult::Failed:
      error = "cannot read script " + shown + ": " + std::strerror(errno);
      return false;
    case ReadResult::TooLarge: error = too_large("script " + shown); return false;
  }
  return false;
}

}  // namespace

bool load_script(const std::string& file, Script& script, std::string& error) {
  try {
    std::string text;
    if (!read_script_text(file, text, error)) return false;
    ScriptError bad;
    if (parse_script(text, script, bad)) return true;
    error = script_error_line(file == "-" ? "standard input" : file, bad);
    return false;
  } catch (const std::bad_alloc&) {
    // The text and whatever was parsed of it are given back by now.
    script = Script{};
    error = OutOfMemoryLine;
    return false;
  }
}

void write_end_dumps(const ScriptOptions& options, const Program& p,
                     std::vector<std::string>& failures) {
  std::string error;
  if (!options.out_vram.empty() && !write_vram_dump(p.machine, options.out_vram, error))
    failures.push_back(error);
  if (!options.out_png.empty() && !write_png_dump(p.machine, options.out_png, error))
    failures.push_back(error);
  if (!options.out_state.empty() && !write_state_dump(p, options.out_state, error))
    failures.push_back(error);
}

int run_script(const ScriptOptions& options) {
  Script script;
  std::string error;
  if (!load_script(options.file, script, error)) {
    report_line(error);
    return ExitBadCommandLine;
  }
  std::unique_ptr<Program> program;
  try {
    program = std::make_unique<Program>();
  } catch (const std::bad_alloc&) {
    std::printf("OUT OF MEMORY\n");
    return 0;
  }
  Program& p = *program;
  ScriptFrontEnd front(std::move(script), p);
  RecoveryStore recovery;
  if (!options.recovery_dir.empty())
    attach_recovery_store(p.machine, recovery, options.recovery_dir);
  p.machine.start_file = options.drawing;
  const ProgramEnd end =
      run_program(p, front, options.date_given ? options.date : host_local_date());
  // Nobody watches the screen of a scripted run: a fault it showed is said here too.
  if (!end.fatal_message.empty()) report_line(end.fatal_message);
  std::vector<std::string> failures = front.failures();
  write_end_dumps(options, p, failures);
  for (const std::string& f : failures) report_line(f);
  return failures.empty() ? end.exit_code : ExitDumpFailed;
}

void report_line(const std::string& line) {
  std::fprintf(stderr, "quillograph: %s\n", line.c_str());
}

}  // namespace qg
