// Not built yet: every command here is refused until its unit lands.
#include "edit/modify.h"

#include "platform/machine.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

void modification_menu(Program& p) { refuse_key(p); }
int select_curve_at_endpoint(Program& p, int, int, int) {
  refuse_key(p);
  return -1;
}

namespace {
constexpr int SelectionPanelWidth = 116;
constexpr int SelectionPanelHeight = 31;
constexpr int SelectionLowerTop = 168;
constexpr int SelectionLowerRow = 22;
constexpr int SelectionUpperTop = 0;
constexpr int SelectionUpperRow = 1;
}  // namespace

// The panel stays away from the half of the view where the cursor is; its top is kept so
// that it closes where it opened, wherever the cursor has gone since.
void selection_panel(Program& p, int open) {
  Machine& m = p.machine;
  uint8_t* save = p.screen.message_save_under.data();
  if (!open) {
    const int top = p.screen.selection_top;
    close_panel(m, 0, top, SelectionPanelWidth, top + SelectionPanelHeight, save);
    return;
  }
  const Viewport& v = p.view;
  const bool upper_half = v.cursor.y < (v.view_max_y + v.view_min_y) / 2;
  const int top = upper_half ? SelectionLowerTop : SelectionUpperTop;
  const int row = upper_half ? SelectionLowerRow : SelectionUpperRow;
  p.screen.selection_top = static_cast<int16_t>(top);
  open_panel(m, 0, top, SelectionPanelWidth, top + SelectionPanelHeight, 0, 3, save);
  draw_text(m, 1, row, 1, "Select: ENTER", MessageWrapColumn, 13);
  draw_text(m, 1, row + 1, 1, "Next: SPACE", MessageWrapColumn, 11);
}
void start_change(Program&, int) {}
void delete_curve(Program&, int) {}

}  // namespace qg
