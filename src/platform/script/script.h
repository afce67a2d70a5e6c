// Key scripts: their text parsed into keys and dump directives. Parsing only; the script
// front end delivers what this gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qg {

enum class ScriptTokenKind : uint8_t { Keys, DumpVram, DumpPng, DumpState };

// One step of a script, a few bytes whatever it holds: its keys or its file name lie in the
// script's shared pools. A key step's keys are delivered in order, `repeat` times over; key
// tokens that stand next to each other without a repeat count make one step.
struct ScriptToken {
  ScriptTokenKind kind = ScriptTokenKind::Keys;
  uint32_t repeat = 1;  // 1 ..MaxScriptRepeat
  uint32_t first = 0;   // where the keys (Script::keys) or the file name (Script::files) begin
  uint32_t size = 0;    // how many keys, never 0 for a key step; the file name's length
  int line = 0;         // where the step begins, 1 for the first line of the script
};

// A parsed script: its steps, with the keys and the file names they refer to.
struct Script {
  std::vector<ScriptToken> tokens;
  std::vector<uint16_t> keys;  // the keys of every key step, one step after another
  std::string files;           // the file names of every directive, one after another

  // The keys a key step delivers in one round.
  std::span<const uint16_t> keys_of(const ScriptToken& t) const {
    return {keys.data() + t.first, t.size};
  }
  // The file a directive writes.
  std::string_view file_of(const ScriptToken& t) const {
    return std::string_view(files).substr(t.first, t.size);
  }
};

inline constexpr uint32_t MaxScriptRepeat = 1000000000;
// The most script text a run takes: 64 MiB, over ten million key names. Scripts are written by
// hand or by generators for one session; the bound keeps what a run holds in memory bounded.
inline constexpr size_t MaxScriptBytes = size_t{64} << 20;
inline constexpr std::string_view MaxScriptSize = "64 MiB";
// Script text an error line shows of the offending token; longer tokens are cut with "...".
inline constexpr size_t MaxShownTokenChars = 60;

struct ScriptError {
  int line = 0;
  std::string token;    // the offending token as written, fit for one line (see printable_text)
  std::string message;  // what is wrong with it
};

// Parses a whole script of at most MaxScriptBytes. Returns false at the first error, with
// `error` describing it and `script` empty. Throws std::bad_alloc when memory runs out.
bool parse_script(std::string_view text, Script& script, ScriptError& error);

// The line that reports `error` in the script called `name`: "name:line: message: token".
std::string script_error_line(std::string_view name, const ScriptError& error);

// `raw` fit for a line of a message: control bytes, DEL and bytes from 80h up written as
// \xHH; when it would show more than `max_chars` characters (0: no bound), cut there and
// marked with "...".
std::string printable_text(std::string_view raw, size_t max_chars = 0);

// The key a key name (Esc, F1, PgDn, Ctrl-C, any case) or single character stands for;
// 0 when it stands for none.
uint16_t script_key(std::string_view name);
// The name a script gives a named key (Esc, F1, PgDn...); empty for a character key.
std::string_view script_key_name(uint16_t key);

// All keys the script delivers, in order (for short scripts: repeats are expanded).
std::vector<uint16_t> script_keys(const Script& script);

}  // namespace qg
