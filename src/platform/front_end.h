// What a front end gives the machine: keys, time and sound. The window and the script
// are the two front ends; tests use the script one.
#pragma once

#include <cstdint>

namespace qg {

struct Machine;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Blocks until a key is there and removes it: scan code << 8 | character code. May end
  // the run instead (throws ProgramEnd) when no key will ever come.
  virtual uint16_t read_key(Machine& m) = 0;
  // Whether a key is waiting; never removes it and never blocks.
  virtual bool key_ready(Machine& m) = 0;
  // The BIOS tick count. Successive reads must advance while the program waits on it.
  virtual uint32_t ticks(Machine& m) = 0;
  // The speaker's bell (already counted in Machine::beeps).
  virtual void bell(Machine& m) = 0;
};

}  // namespace qg
