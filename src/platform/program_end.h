// The one way the program ends: thrown from deep inside (quit prompt, fatal message, end of
// a script) and caught only in main() or by a test harness. Nothing else calls exit().
#pragma once

namespace qg {

struct ProgramEnd {
  int exit_code = 0;
  bool script_ended = false;  // the script ran out of keys; the program did not end itself
};

}  // namespace qg
