// Help screens: the keys of each edit mode and of each selection dialog.
#pragma once

namespace qg {

struct Program;

// context -1: the current edit mode; 8 to 11: the selection dialogs.
void show_help(Program& p, int context);

}  // namespace qg
