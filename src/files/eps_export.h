// The EPS export: the drawing as Encapsulated PostScript (EPSF 1.2) on a letter-size page,
// every curve of non-negative weight a stroked path. Only reads the drawing.
#pragma once

#include <string>

#include "platform/machine.h"

namespace qg {

struct Program;

// The dialog's answers given all at once. A size not given keeps the orientation's start
// size (Enter alone); the weight answers count only with their size.
struct PageAnswers {
  bool landscape = false;
  float width = 0.0f;  // inches
  bool width_given = false;
  bool scale_weights = false;
  float height = 0.0f;  // inches
  bool height_given = false;
  bool skew_weights = false;
  std::string creator, title, date;
};

// The file menu's export command: asks orientation, size, file name and the header texts,
// then writes the file; writes nothing (and leaves any old file) when cancelled or failed.
void EPSsave(Program& p);

// Writes what the export command writes for these answers to `name` (its extension picks
// the format, PNG at `dpi`): nullptr when written, else the message the dialog would show.
const char* export_page(Program& p, const PageAnswers& a, const char* name, int dpi);

// The date the export offers: month-day-year with the year's last two digits, 7-5-88.
std::string default_date(const DosDate& d);

}  // namespace qg
