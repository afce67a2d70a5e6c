// Typed input in the message panel: a line of text, the number parser of the value prompts
// and the line-weight prompt.
#pragma once

#include <cstdint>

namespace qg {

struct Program;

// Reads up to `max` characters with echo at the BIOS cursor. Returns the count on Enter
// (buffer zero-terminated; it must hold max + 1 bytes), -1 on Esc.
int read_line(Program& p, char* buffer, int max);
// The weight typed (hundredths of a point), or `current` on Enter alone or Esc.
int16_t prompt_line_weight(Program& p, int16_t current, int row);

// Parses the start of `text` as scanf "%f" does: blanks, a sign, digits with an optional
// point, an optional exponent; the rest is ignored. Leaves `value` as it was and returns
// false when no number starts the text.
bool parse_float(const char* text, float& value);

}  // namespace qg
