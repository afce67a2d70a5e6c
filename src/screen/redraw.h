// The full redraw: the whole screen rebuilt from the model, the PixelStore laid down afresh.
#pragma once

#include "screen/cursor_care.h"

namespace qg {

struct Machine;
struct Program;

// Rebuilds the screen: template, sheet frame, endpoint markers, every curve recorded afresh
// from PixelStore entry 0, the boxes and (KeepOnTop) the cursor marker; sets
// render.store_full and warns when the store cannot take the drawing whole. In viewscreen:
// the template and the plain drawing only, counted into render.viewscreen_pixels.
void redraw_screen(Program& p, CursorCare cursor);
// Colour 0 in every pixel of the 200 scan lines; the 192 spare bytes of each bank stay.
void clear_screen(Machine& m);

}  // namespace qg
