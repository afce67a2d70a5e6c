#include "platform/script/script_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <vector>

#include "platform/command_line.h"
#include "platform/program_end.h"
#include "platform/script/dumps.h"
#include "platform/script/script.h"
#include "platform/script/script_front_end.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace qg {
namespace {

constexpr int ExitDumpFailed = 1;
constexpr int ExitBadScript = 2;

void report(const std::string& line) { std::fprintf(stderr, "quillograph: %s\n", line.c_str()); }

std::string script_name(const std::string& file) { return file == "-" ? "standard input" : file; }

// The --out-* files, as the run left the machine and the program.
void write_end_dumps(const CommandLine& line, const Program& p, std::vector<std::string>& failures) {
  std::string error;
  if (!line.out_vram.empty() && !write_vram_dump(p.machine, line.out_vram, error)) failures.push_back(error);
  if (!line.out_png.empty() && !write_png_dump(p.machine, line.out_png, error)) failures.push_back(error);
  if (!line.out_state.empty() && !write_state_dump(p, line.out_state, error)) failures.push_back(error);
}

int run_program_on_script(const CommandLine& line, std::vector<ScriptToken> tokens) {
  std::unique_ptr<Program> program;
  try {
    program = std::make_unique<Program>();
  } catch (const std::bad_alloc&) {
    std::printf("OUT OF MEMORY\n");
    return 0;
  }
  Program& p = *program;
  p.machine.date = line.date_given ? line.date : local_date();
  ScriptFrontEnd front(std::move(tokens), p);
  p.machine.front = &front;
  int exit_code = 0;
  try {
    run_program(p);
  } catch (const ProgramEnd& end) {
    exit_code = end.exit_code;
  }
  std::vector<std::string> failures = front.failures();
  write_end_dumps(line, p, failures);
  p.machine.front = nullptr;
  for (const std::string& f : failures) report(f);
  return failures.empty() ? exit_code : ExitDumpFailed;
}

}  // namespace

bool read_script_text(const std::string& file, std::string& text, std::string& error) {
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      error = "cannot read the script from standard input";
      return false;
    }
    return true;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot read script " + file + ": it is a directory";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read script " + file + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = "cannot read script " + file;
    return false;
  }
  text = buffer.str();
  return true;
}

DosDate local_date() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return DosDate{};
  return DosDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int run_script(const CommandLine& line) {
  std::string text;
  std::string error;
  if (!read_script_text(line.script, text, error)) {
    report(error);
    return ExitBadScript;
  }
  std::vector<ScriptToken> tokens;
  ScriptError bad;
  if (!parse_script(text, tokens, bad)) {
    report(script_name(line.script) + ":" + std::to_string(bad.line) + ": " + bad.message + ": " + bad.token);
    return ExitBadScript;
  }
  return run_program_on_script(line, std::move(tokens));
}

}  // namespace qg
