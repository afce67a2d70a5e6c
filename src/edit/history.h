// Undo and redo: every completed change of the drawing is kept as the state it left, so that
// Ctrl-Z gives back the drawing before it and Ctrl-Y the drawing after it. Only the drawing
// goes back and forth; the cursor, zoom, scroll, settings and template stay as they are.
#pragma once

#include "program/program.h"

namespace qg {

// The drawing as it stands becomes the only state: nothing to undo or redo. For a new start
// (start-up, a recovered drawing).
void start_history(Program& p);

// Called when no edit is under way (Free or Viewscreen) after a command: when the drawing
// differs from the state kept last, the change is kept as one step, and whatever could be
// redone is dropped. Costs a comparison of the live records when nothing changed.
void note_drawing_change(Program& p);

// Ctrl-Z and Ctrl-Y: the drawing before the last kept change, or after the next undone one,
// and the screen redrawn whole; refused with "NOTHING TO UNDO" / "NOTHING TO REDO".
void undo_change(Program& p);
void redo_change(Program& p);

// The live records of `d` as a kept state, and a kept state put back into `d` (counts set,
// no curve being made or changed, pixel store to be laid down by a redraw).
DrawingState capture_drawing(const Drawing& d);
void restore_drawing(const DrawingState& s, Drawing& d);
// Whether two states are the same drawing (pixel ranges aside).
bool same_drawing(const DrawingState& a, const Drawing& d);

}  // namespace qg
