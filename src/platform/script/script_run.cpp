#include "platform/script/script_run.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/command_line.h"
#include "platform/script/dumps.h"
#include "shell/program.h"

namespace qg {
namespace {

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

}  // namespace

bool load_script(const std::string& file, std::vector<ScriptToken>& tokens, std::string& error) {
  std::string text;
  if (!read_script_text(file, text, error)) return false;
  ScriptError bad;
  if (parse_script(text, tokens, bad)) return true;
  const std::string name = file == "-" ? "standard input" : file;
  error = name + ":" + std::to_string(bad.line) + ": " + bad.message + ": " + bad.token;
  return false;
}

DosDate local_date() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return DosDate{};
  return DosDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void write_end_dumps(const CommandLine& line, const Program& p, std::vector<std::string>& failures) {
  std::string error;
  if (!line.out_vram.empty() && !write_vram_dump(p.machine, line.out_vram, error)) failures.push_back(error);
  if (!line.out_png.empty() && !write_png_dump(p.machine, line.out_png, error)) failures.push_back(error);
  if (!line.out_state.empty() && !write_state_dump(p, line.out_state, error)) failures.push_back(error);
}

}  // namespace qg
