/*
 * Clears the graphics screen and restarts the PixelStore, then puts back the status boxes and, if
 * asked, the cursor.
 */
#include "model/redraw.h"

#include <algorithm>

#include "screen/cga.h"
#include "screen/cursor.h"
#include "screen/status_boxes.h"
#include "shell/program.h"

namespace qg {

void clear_screen(Machine& m) {
  for (int y = 0; y < ScreenHeight; ++y) {
    std::fill_n(m.vram.begin() + row_offset(y), BytesPerGraphicsRow, uint8_t{0});
  }
}

void redraw_screen(Program& p, int with_cursor) {
  clear_screen(p.machine);
  // The PixelStore restarts with the screen, since entries recorded before the clear describe
  // pixels that are gone.
  p.drawing.pixel_next = 0;
  // In viewscreen the screen stays blank, with no boxes and no cursor.
  if (p.edit.edit_mode == Viewscreen) return;
  update_position_box(p, -1, 0);
  update_status_box(p, -1, 0);
  if (with_cursor) draw_cursor(p, CursorDrawFresh);
}

}  // namespace qg
