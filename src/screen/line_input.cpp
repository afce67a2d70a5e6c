/*
 * Reads typed text at the BIOS cursor and turns it into numbers. read_line echoes and edits a
 * line, and parse_float takes a number from the start of a text. prompt_line_weight joins the two
 * into a loop that asks for a line weight until the answer is in range or the user gives up with
 * Enter or Esc.
 */
#include "screen/line_input.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "program/program.h"
#include "screen/panels.h"

namespace qg {
namespace {

constexpr int LastColumn = GraphicsTextColumns - 1;
constexpr uint8_t EchoColour = 3;
constexpr int NumberLength = 8;
constexpr float WeightSentinel = -2.0f;
constexpr float LightestWeight = -1.0f;  // points
constexpr float HeaviestWeight = 100.0f;
constexpr double HundredthsPerPoint = 100.0;

// Steps the BIOS cursor back one cell, wrapping from column 0 to the last column of the row above,
// so that Backspace can cross a wrapped line.
void cursor_back(Machine& m) {
  int row = 0, col = 0;
  bios_get_cursor(m, row, col);
  if (col == 0) {
    col = LastColumn;
    --row;
  } else {
    --col;
  }
  bios_set_cursor(m, row, col);
}

void cursor_on(Machine& m) {
  int row = 0, col = 0;
  bios_get_cursor(m, row, col);
  if (col == LastColumn) {
    col = 0;
    ++row;
  } else {
    ++col;
  }
  bios_set_cursor(m, row, col);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_digits(const char* s) {
  while (is_digit(*s)) ++s;
  return s;
}

}  // namespace

int read_line(Program& p, char* buffer, int max) {
  Machine& m = p.machine;
  int count = 0;
  for (;;) {
    const uint8_t c = key_char(kbd_read(m));
    // Keys that carry no character code are skipped.
    if (c == 0) continue;
    if (c == char_codes::Enter) {
      buffer[count] = '\0';
      return count;
    }
    if (c == char_codes::Esc) return -1;
    // Backspace blanks the last echoed cell and leaves the cursor on it, so the next character
    // lands there. At count 0 there is nothing to take back.
    if (c == char_codes::Backspace) {
      if (count == 0) continue;
      cursor_back(m);
      bios_write_char(m, ' ', 0, 1);
      --count;
      continue;
    }
    // Past max, characters are ignored, while Enter, Esc and Backspace still work. As a result,
    // count never exceeds max and buffer[count] stays within its max + 1 bytes.
    if (count >= max) continue;
    buffer[count++] = static_cast<char>(c);
    bios_write_char_attr(m, c, EchoColour, 1);
    cursor_on(m);
  }
}

bool parse_float(const char* text, float& value) {
  const char* s = text;
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\f' || *s == '\v') ++s;
  const char* begin = s;
  if (*s == '+' || *s == '-') ++s;
  const char* digits = s;
  s = skip_digits(s);
  // At least one digit is needed on either side of the point: "-.5" parses, but "." and "-" do
  // not.
  bool any_digit = s != digits;
  if (*s == '.') {
    const char* fraction = s + 1;
    s = skip_digits(fraction);
    any_digit = any_digit || s != fraction;
  }
  if (!any_digit) return false;
  // The exponent is taken only when a digit follows it or its sign, so "1e" reads as 1 and "2e+"
  // as 2.
  if (*s == 'e' || *s == 'E') {
    const char* e = s + 1;
    if (*e == '+' || *e == '-') ++e;
    if (is_digit(*e)) s = skip_digits(e);
  }
  // The digits found are handed to the library for correct rounding to single precision.
  const std::string number(begin, s);
  value = std::strtof(number.c_str(), nullptr);
  return true;
}

int16_t prompt_line_weight(Program& p, int16_t current, int row) {
  Machine& m = p.machine;
  for (;;) {
    // The sentinel lies below the accepted range, so a line holding no number fails the range
    // check and draws the error.
    float value = WeightSentinel;
    draw_text(m, 1, row, 1, "Enter linewt in points", MessageWrapColumn, MessageMaxLength);
    char shown[48];
    std::snprintf(shown, sizeof shown, "(Current linewt: %-4.2f pts.) ",
                  current / HundredthsPerPoint);
    draw_text(m, 1, row + 1, 1, shown, MessageWrapColumn, MessageMaxLength);
    char answer[NumberLength + 1];
    // A result of 0 (Enter alone) or -1 (Esc) keeps the current weight.
    if (read_line(p, answer, NumberLength) <= 0) return current;
    parse_float(answer, value);
    if (value >= LightestWeight && value <= HeaviestWeight) {
      // The conversion truncates toward zero: 1.5 gives 150, 0.005 gives 0, and -1 gives -100.
      return static_cast<int16_t>(value * HundredthsPerPoint);
    }
    draw_text(m, 1, row, EchoColour, "ILLEGAL LINE WEIGHT", MessageWrapColumn, MessageMaxLength);
    wait_key_prompt(p);
  }
}

}  // namespace qg
