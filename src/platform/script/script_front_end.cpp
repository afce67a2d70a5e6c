#include "platform/script/script_front_end.h"

#include <utility>

#include "platform/program_end.h"
#include "platform/script/dumps.h"
#include "shell/program.h"

namespace qg {

ScriptFrontEnd::ScriptFrontEnd(std::vector<ScriptToken> tokens, const Program& program)
    : program_(program) {
  for (ScriptToken& t : tokens) {
    if (t.kind == ScriptTokenKind::Keys && (t.keys.empty() || t.repeat == 0)) continue;
    tokens_.push_back(std::move(t));
  }
}

uint16_t ScriptFrontEnd::read_key(Machine&) {
  while (token_ < tokens_.size() && tokens_[token_].kind != ScriptTokenKind::Keys) {
    run_directive(tokens_[token_]);
    ++token_;
  }
  if (token_ >= tokens_.size()) throw ProgramEnd{0, true};
  const ScriptToken& t = tokens_[token_];
  const uint16_t key = t.keys[key_];
  if (++key_ == t.keys.size()) {
    key_ = 0;
    if (++round_ == t.repeat) {
      round_ = 0;
      ++token_;
    }
  }
  return key;
}

bool ScriptFrontEnd::key_ready(Machine&) {
  return token_ < tokens_.size() && tokens_[token_].kind == ScriptTokenKind::Keys;
}

uint32_t ScriptFrontEnd::ticks(Machine&) { return ++clock_; }

void ScriptFrontEnd::bell(Machine&) {}

void ScriptFrontEnd::run_directive(const ScriptToken& t) {
  std::string error;
  bool ok = true;
  switch (t.kind) {
    case ScriptTokenKind::DumpVram: ok = write_vram_dump(program_.machine, t.file, error); break;
    case ScriptTokenKind::DumpPng: ok = write_png_dump(program_.machine, t.file, error); break;
    case ScriptTokenKind::DumpState: ok = write_state_dump(program_, t.file, error); break;
    case ScriptTokenKind::Keys: break;
  }
  if (!ok) failures_.push_back(error);
}

}  // namespace qg
