/*
 * Serves a parsed script to the program as its keyboard. read_key walks a cursor of step, round
 * and key within the round, runs any dump directives it meets before handing out the next key, and
 * ends the run by throwing once the steps are used up. Directive failures are collected for the
 * caller rather than stopping the run.
 */
#include "platform/script/script_front_end.h"

#include <utility>

#include "platform/program_end.h"
#include "platform/script/dumps.h"
#include "program/program.h"

namespace qg {

ScriptFrontEnd::ScriptFrontEnd(Script script, const Program& program)
    : script_(std::move(script)), program_(program) {
  // Key steps with no keys or no rounds are dropped, so read_key never reads from an empty step or
  // waits for a round count that ++round_ cannot reach.
  std::erase_if(script_.tokens, [](const ScriptToken& t) {
    return t.kind == ScriptTokenKind::Keys && (t.size == 0 || t.repeat == 0);
  });
}

uint16_t ScriptFrontEnd::read_key(Machine&) {
  const std::vector<ScriptToken>& tokens = script_.tokens;
  while (token_ < tokens.size() && tokens[token_].kind != ScriptTokenKind::Keys) {
    run_directive(tokens[token_]);
    ++token_;
  }
  if (token_ >= tokens.size()) throw ProgramEnd{0, true};
  const ScriptToken& t = tokens[token_];
  const uint16_t key = script_.keys[t.first + key_];
  // Example: a step of keys A, B with repeat 2 gives A, B, A, B; after the fourth read, key_ and
  // round_ are back at 0 and token_ moves on.
  if (++key_ == t.size) {
    key_ = 0;
    if (++round_ == t.repeat) {
      round_ = 0;
      ++token_;
    }
  }
  return key;
}

bool ScriptFrontEnd::key_ready(Machine&) {
  return token_ < script_.tokens.size() && script_.tokens[token_].kind == ScriptTokenKind::Keys;
}

uint32_t ScriptFrontEnd::ticks(Machine&) { return ++clock_; }

void ScriptFrontEnd::bell(Machine&) {}

void ScriptFrontEnd::run_directive(const ScriptToken& t) {
  const std::string file(script_.file_of(t));
  std::string error;
  bool ok = true;
  switch (t.kind) {
    case ScriptTokenKind::DumpVram: ok = write_vram_dump(program_.machine, file, error); break;
    case ScriptTokenKind::DumpPng: ok = write_png_dump(program_.machine, file, error); break;
    case ScriptTokenKind::DumpState: ok = write_state_dump(program_, file, error); break;
    case ScriptTokenKind::Keys: break;
  }
  if (!ok) failures_.push_back(error);
}

}  // namespace qg
