// A program past its start-up (title picture and sign-on), for the benchmarks: no key ever
// waits, and the sign-on's key is a zero that nothing reads further.
#pragma once

#include <memory>

#include "platform/data_files.h"
#include "platform/front_end.h"
#include "program/program.h"
#include "shell/startup.h"

namespace qg::bench {

class IdleFrontEnd : public FrontEnd {
 public:
  uint16_t read_key(Machine&) override { return 0; }
  bool key_ready(Machine&) override { return false; }
  uint32_t ticks(Machine&) override { return ++tick_; }
  void bell(Machine&) override {}

 private:
  uint32_t tick_ = 0;
};

// The title picture is found beside the benchmark executable.
inline std::unique_ptr<Program> started_program(FrontEnd& front) {
  set_program_path(nullptr);
  auto p = std::make_unique<Program>();
  p->machine.front = &front;
  start_up(*p);
  return p;
}

}  // namespace qg::bench
