// The cursor marker (an X of 13 pixels that keeps what it covers) and the position box.
#pragma once

namespace qg {

struct Program;

enum CursorDraw { CursorDrawFresh = -1, CursorRemove = 0, CursorMove = 1 };

// -1: draw at the cursor without restoring (the screen was just rebuilt); 0: restore the
// pixels under the marker; 1: restore, then draw at the cursor. Drawing rewrites the
// position box text when the box is on.
void draw_cursor(Program& p, int mode);

// mode 0 from 'P', -1 from a full redraw; with_cursor 1 takes the marker off around the panel.
void update_position_box(Program& p, int mode, int with_cursor);

}  // namespace qg
