// Pieces the file commands share: their questions in the message panel that the file menu
// has opened.
#pragma once

namespace qg {

struct Program;

inline constexpr int FileNameLength = 38;  // a typed file name, without its zero

// The question on row 1 in colour 1 and the row-2 text (may be empty); typed text follows it.
void ask(Program& p, const char* question, const char* second_row);
// A problem in colour 3 on row 1, then "Press any key to continue".
void show_problem(Program& p, const char* text);
// Reads one key without echo: whether it was Y in either case.
bool answer_yes(Program& p);
// Asks for a file name to read; the read_line result (0 or -1: cancelled).
int ask_file_name(Program& p, const char* question, char* name);
// Asks for a file name to write until the user takes one (an existing file only after Y to
// the overwrite question): the name's length, or -1 when cancelled.
int ask_save_name(Program& p, const char* question, char* name);

}  // namespace qg
