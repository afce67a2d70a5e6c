// The cursor marker (an X of 13 pixels that keeps what it covers) and the position box.
// Where the marker stands among the other aids of an edit: edit/overlay.h.
#pragma once

#include "screen/cursor_care.h"

namespace qg {

struct Program;

enum CursorDraw { CursorDrawFresh = -1, CursorRemove = 0, CursorMove = 1 };

// CursorDrawFresh: draw at the cursor without restoring (the screen was just rebuilt);
// CursorRemove: restore the pixels under the marker; CursorMove: restore, then draw at the
// cursor. Drawing rewrites the position box text when the box is on. While a CursorLifted is
// alive the marker belongs to it and this does nothing.
void draw_cursor(Program& p, CursorDraw mode);

// The cursor marker taken off for as long as the object lives, around a change of what lies
// beneath it: `CursorLifted lift(p);` puts back the 13 colours it keeps, and the destructor
// draws it fresh at the cursor as it stands then, over the changed screen. Painted over
// instead, the marker would keep stale colours and put them back as holes when it moves on.
//
// Lifts nest: only the outermost takes the marker off and puts it on again, so the colours
// it keeps are never given back twice (a second removal would lay stale colours over the
// change). draw_cursor inside a lift leaves the marker to it, so a full redraw inside one
// draws no marker of its own. A lift made with `lift` false does nothing, for callers that
// hold the marker off already or have none on the screen. When the scope is left by an
// exception (ProgramEnd thrown from a key read), the marker stays off: the program is
// ending, and the screen stays as the exception left it.
class CursorLifted {
 public:
  explicit CursorLifted(Program& p, bool lift = true);
  ~CursorLifted();
  CursorLifted(const CursorLifted&) = delete;
  CursorLifted& operator=(const CursorLifted&) = delete;

 private:
  Program* program_;  // nullptr when this lift did nothing
  int exceptions_;    // exceptions in flight when it began
};

// What update_position_box does. Toggled ('P'): the box follows position_box_on, opened and
// written while it is on, closed while it is off. Redrawn (a full redraw): opened and written
// while on; while off there is nothing to close, the screen having just been rebuilt.
enum class PositionBoxUpdate { Toggled, Redrawn };

// `cursor` counts for an open box only: closing always lifts the marker around the panel.
void update_position_box(Program& p, PositionBoxUpdate update, CursorCare cursor);

}  // namespace qg
