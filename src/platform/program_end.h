// The one way the program ends: thrown from deep inside (quit prompt, fatal message, end of
// a script) and caught only in main() or by a test harness. Nothing else calls exit().
#pragma once

#include <string>
#include <utility>

namespace qg {

struct ProgramEnd {
  explicit ProgramEnd(int code = 0, bool ended = false, std::string message = {})
      : exit_code(code), script_ended(ended), fatal_message(std::move(message)) {}
  int exit_code = 0;
  bool script_ended = false;  // the script ran out of keys; the program did not end itself
  std::string fatal_message;  // what the program showed when it ended on a fault; else empty
};

}  // namespace qg
