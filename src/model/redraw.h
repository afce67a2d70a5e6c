// The full redraw: the whole screen rebuilt from the model, the PixelStore laid down afresh.
#pragma once

namespace qg {

struct Machine;
struct Program;

void redraw_screen(Program& p, int with_cursor);
// Colour 0 in every pixel of the 200 scan lines; the 192 spare bytes of each bank stay.
void clear_screen(Machine& m);

}  // namespace qg
