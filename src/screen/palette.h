// Palette selection (F9): which three colours show pixel values 1 to 3.
#pragma once

namespace qg {

struct Program;

void palette_menu(Program& p);

}  // namespace qg
