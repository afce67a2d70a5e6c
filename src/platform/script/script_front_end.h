// The scripted front end: keys from a parsed script, a virtual clock, a silent speaker, and
// the script's dump directives. It shows nothing and plays nothing; the end of the script
// ends the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/front_end.h"
#include "platform/script/script.h"

namespace qg {

struct Program;

class ScriptFrontEnd : public FrontEnd {
 public:
  // `program` is what the directives dump; it must outlive the front end's use.
  ScriptFrontEnd(Script script, const Program& program);

  // Runs every directive before the next key, then delivers that key; throws
  // ProgramEnd{0, true} when the script has no key left.
  uint16_t read_key(Machine& m) override;
  // True exactly when the next token is a key: a directive or the end of the script stops
  // the typed-ahead keys.
  bool key_ready(Machine& m) override;
  // Advances by one tick on every read, so that every timed wait ends at once.
  uint32_t ticks(Machine& m) override;
  // Silent: the machine counts the beeps.
  void bell(Machine& m) override;

  // Dump files that could not be written, one line each ("cannot write FILE: reason").
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  void run_directive(const ScriptToken& t);

  Script script_;
  const Program& program_;
  size_t token_ = 0;    // the token delivering next
  uint32_t round_ = 0;  // repeats of it already delivered
  size_t key_ = 0;      // keys of the current round already delivered
  uint32_t clock_ = 0;
  std::vector<std::string> failures_;
};

}  // namespace qg
