// Key scripts: their text parsed into keys and dump directives. Parsing only; the script
// front end delivers what this gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qg {

enum class ScriptTokenKind { Keys, DumpVram, DumpPng, DumpState };

// One token of a script. A key token's keys are delivered in order, `repeat` times over;
// a directive names the file it writes.
struct ScriptToken {
  ScriptTokenKind kind = ScriptTokenKind::Keys;
  std::vector<uint16_t> keys;   // never empty for a key token
  uint32_t repeat = 1;          // 1 ..MaxScriptRepeat
  std::string file;             // directives only
  int line = 0;                 // 1 for the first line of the script
};

inline constexpr uint32_t MaxScriptRepeat = 1000000000;

struct ScriptError {
  int line = 0;
  std::string token;            // the offending token as written
  std::string message;          // what is wrong with it
};

// Parses a whole script. Returns false at the first error, with `error` describing it.
bool parse_script(std::string_view text, std::vector<ScriptToken>& tokens, ScriptError& error);

// The key a key name (Esc, F1, PgDn, Ctrl-C, any case) or single character stands for;
// 0 when it stands for none.
uint16_t script_key(std::string_view name);
// The name a script gives a named key (Esc, F1, PgDn...); empty for a character key.
std::string_view script_key_name(uint16_t key);

// All keys the tokens deliver, in order (for short scripts: repeats are expanded).
std::vector<uint16_t> script_keys(const std::vector<ScriptToken>& tokens);

}  // namespace qg
