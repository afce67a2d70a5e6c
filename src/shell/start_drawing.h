// The drawing named on the command line, opened once the first screen is up, so that a
// desktop can open a drawing file with the program.
#pragma once

namespace qg {

struct Program;

// Opens the drawing in the machine's start_file, if one was named, as the load command does:
// a drawing that loads is shown on a redrawn screen and kept as one change to undo; one that
// does not leaves the sheet as it was (empty at start) and shows the load command's own
// message, which waits for a key.
void open_start_drawing(Program& p);

}  // namespace qg
