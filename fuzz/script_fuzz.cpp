// libFuzzer target for the script parser: any bytes must be parsed or refused without reading
// outside the text; what is accepted must hold together, and what is refused must be reported
// in one short line of printable text at a line the script has.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/script/script.h"

namespace {

// Longest message the parser gives, with room to spare.
constexpr size_t MaxMessageChars = 120;

void check(bool ok) {
  if (!ok) std::abort();
}

bool printable(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

void check_error(std::string_view text, int lines, const qg::Script& script,
                 const qg::ScriptError& error) {
  check(script.tokens.empty() && script.keys.empty() && script.files.empty());
  check(error.line >= 1 && error.line <= lines);
  check(!error.message.empty() && error.message.size() <= MaxMessageChars);
  check(!error.token.empty() || text.size() > qg::MaxScriptBytes);
  check(error.token.size() <= qg::MaxShownTokenChars + 3);
  const std::string line = qg::script_error_line("fuzz.txt", error);
  check(printable(line));
  check(line.size() <= 8 + 1 + 10 + 2 + MaxMessageChars + 2 + qg::MaxShownTokenChars + 3);
}

// Steps in script order, each key and file name used once, in order, with nothing left over.
void check_script(int lines, const qg::Script& script) {
  size_t keys = 0;
  size_t files = 0;
  int line = 1;
  for (const qg::ScriptToken& t : script.tokens) {
    check(t.line >= line && t.line <= lines);
    line = t.line;
    check(t.size >= 1);
    if (t.kind == qg::ScriptTokenKind::Keys) {
      check(t.repeat >= 1 && t.repeat <= qg::MaxScriptRepeat);
      check(t.first == keys);
      keys += t.size;
      for (uint16_t key : script.keys_of(t)) check(key != 0);
    } else {
      check(t.kind == qg::ScriptTokenKind::DumpVram || t.kind == qg::ScriptTokenKind::DumpPng ||
            t.kind == qg::ScriptTokenKind::DumpState);
      check(t.repeat == 1 && t.first == files);
      files += t.size;
    }
  }
  check(keys == script.keys.size() && files == script.files.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  qg::Script script;
  qg::ScriptError error;
  if (qg::parse_script(text, script, error)) {
    check_script(lines, script);
  } else {
    check_error(text, lines, script, error);
  }
  return 0;
}
