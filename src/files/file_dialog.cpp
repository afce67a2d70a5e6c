#include "files/file_dialog.h"

#include <cctype>
#include <string>

#include "files/line_input.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {
namespace {

constexpr int QuestionRow = 1;
constexpr int AnswerRow = 2;
constexpr int TemporaryNameTries = 100;

}  // namespace

void ask(Program& p, const char* question, const char* second_row) {
  draw_text(p.machine, 1, QuestionRow, 1, question, MessageWrapColumn, MessageMaxLength);
  draw_text(p.machine, 1, AnswerRow, 1, second_row, MessageWrapColumn, MessageMaxLength);
}

void show_problem(Program& p, const char* text) {
  draw_text(p.machine, 1, QuestionRow, 3, text, MessageWrapColumn, MessageMaxLength);
  wait_key_prompt(p);
}

bool answer_yes(Program& p) { return std::toupper(kbd_read(p.machine) & 0xFF) == 'Y'; }

int ask_file_name(Program& p, const char* question, char* name) {
  ask(p, question, "");
  return read_line(p, name, FileNameLength);
}

int ask_save_name(Program& p, const char* question, char* name) {
  for (;;) {
    const int length = ask_file_name(p, question, name);
    if (length <= 0) return -1;
    if (!dos_find_first(name)) return length;
    draw_text(p.machine, 1, QuestionRow, 1, "Write over existing file? (y/n)", MessageWrapColumn,
              MessageMaxLength);
    if (answer_yes(p)) return length;
  }
}

int safe_create(Machine& m, const char* target, bool text, SafeFile& f) {
  f = SafeFile{};
  f.target = target;
  switch (dos_name_kind(target)) {
    case DosNameKind::Directory:
      return -1;
    case DosNameKind::Device:
      f.handle = dos_create(m, target, text);
      return f.handle < 0 ? -1 : 0;
    case DosNameKind::File:
      // Renaming over a file would replace it even where opening it for writing is refused.
      if (!dos_writable(target)) return -1;
      break;
    default:
      break;
  }
  // The temporary name extends the target's, so it lies in the same directory and the
  // final rename never crosses file systems.
  for (int i = 0; i < TemporaryNameTries; ++i) {
    std::string candidate = f.target + ".~qg" + std::to_string(i);
    if (dos_name_kind(candidate.c_str()) != DosNameKind::Missing) continue;
    f.handle = dos_create(m, candidate.c_str(), text);
    if (f.handle < 0) return -1;
    f.temporary = std::move(candidate);
    return 0;
  }
  return -1;
}

int safe_commit(Machine& m, SafeFile& f) {
  const bool closed = dos_close(m, f.handle) == 0;
  f.handle = -1;
  if (f.temporary.empty()) return closed ? 0 : -1;
  if (closed && dos_rename(f.temporary.c_str(), f.target.c_str()) == 0) return 0;
  dos_delete(f.temporary.c_str());
  return -1;
}

void safe_abandon(Machine& m, SafeFile& f) {
  if (f.handle >= 0) dos_close(m, f.handle);
  f.handle = -1;
  if (!f.temporary.empty()) dos_delete(f.temporary.c_str());
}

}  // namespace qg
