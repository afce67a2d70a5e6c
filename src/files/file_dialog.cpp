/*
 * Asks the file commands' questions in the message panel: the question goes on row 1, an optional
 * second text on row 2, and read_line reads the typed answer. ask_save_name loops until the typed
 * name matches no existing file, or until the user answers Y to writing over it.
 */
#include "files/file_dialog.h"

#include <cctype>

#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "program/program.h"
#include "screen/line_input.h"
#include "screen/panels.h"

namespace qg {
namespace {

constexpr int QuestionRow = 1;
constexpr int AnswerRow = 2;

}  // namespace

void ask(Program& p, const char* question, const char* second_row) {
  draw_text(p.machine, 1, QuestionRow, 1, question, MessageWrapColumn, MessageMaxLength);
  draw_text(p.machine, 1, AnswerRow, 1, second_row, MessageWrapColumn, MessageMaxLength);
}

void show_problem(Program& p, const char* text) {
  draw_text(p.machine, 1, QuestionRow, 3, text, MessageWrapColumn, MessageMaxLength);
  wait_key_prompt(p);
}

bool answer_yes(Program& p) { return std::toupper(key_char(kbd_read(p.machine))) == 'Y'; }

int ask_file_name(Program& p, const char* question, char* name) {
  ask(p, question, "");
  return read_line(p, name, FileNameLength);
}

int ask_save_name(Program& p, const char* question, char* name) {
  for (;;) {
    const int length = ask_file_name(p, question, name);
    // An empty name (length 0) counts as cancelled too.
    if (length <= 0) return -1;
    if (!dos_find_first(name)) return length;
    draw_text(p.machine, 1, QuestionRow, 1, "Write over existing file? (y/n)", MessageWrapColumn,
              MessageMaxLength);
    // Any other key asks for the name again.
    if (answer_yes(p)) return length;
  }
}

}  // namespace qg
