// The drawing file commands of the file menu: saving the drawing and loading one, each
// through its dialog in the message panel.
#pragma once

namespace qg {

struct Program;

// The file menu's save command: writes the drawing, or nothing when cancelled or failed.
void SaveDRW(Program& p);
// The file menu's load command: 1 when a drawing was loaded and the screen redrawn, 0 when
// the user cancelled (nothing changed).
int GetDRW(Program& p);
// Loads drawing file `name` without a dialog or the screen: nullptr when loaded, else the
// message the load command shows (the drawing unchanged).
const char* load_drawing(Program& p, const char* name);
// What the load command does with a name once it has one: loads the drawing and shows it on
// a freshly redrawn screen (nullptr), or returns the message to show, the screen untouched.
const char* open_drawing(Program& p, const char* name);

}  // namespace qg
