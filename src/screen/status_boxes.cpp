/*
 * Builds the two text panels drawn over the picture: the status box with the edit settings and
 * mode word, and the memory box that shows the drawing's counts against their capacities.
 * update_status_box opens, rewrites or removes the status panel according to
 * p.screen.status_box_on, and lifts the cursor marker around the panel writes. show_memory_box
 * opens or closes its own panel by p.screen.memory_box_on and writes its title and three lines
 * each time it is called. Each panel keeps what it covers in a save-under buffer, so closing it
 * puts the screen back.
 */
#include "screen/status_boxes.h"

#include <cstdio>

#include "program/program.h"
#include "screen/cursor.h"
#include "screen/panels.h"

namespace qg {
namespace {

constexpr PanelRect StatusBox{0, 177, 228, 199};
constexpr int StatusRow = 23;
constexpr int StatusLength = 27;

constexpr PanelRect MemoryBox{0, 151, 167, 199};
constexpr int MemoryFirstRow = 20;
constexpr int MemoryTitleLength = 12;
constexpr int MemoryLineLength = 19;

// The six-column word for the mode; nullptr in viewscreen, where no text is written.
const char* mode_word(const EditState& e) {
  switch (e.edit_mode) {
    case Free: return "FREE";
    case LineFirstEnd:
    case LineFollow: return "LINE";
    // A curve being defined anew reads "CURVE"; an existing one taken up again reads "CHANGE".
    // Both fit the six columns that "%6s" pads to.
    case CurveStraight: return e.new_curve ? "CURVE" : "CHANGE";
    case CurveShaping:
    case CutFirstCurve: return "CURVE";
    case CutWalk: return "CUT";
    default: return nullptr;
  }
}

// Only three values are told apart: 1 gives '+', 0 gives a blank, and every other value gives '-'.
char error_signal_sign(int signal) { return signal == 1 ? '+' : (signal == 0 ? ' ' : '-'); }

void write_status_text(Program& p, const char* word) {
  const Settings& s = p.settings;
  char text[40];
  // The fields add up to 27 columns (2+1+3+3+3+8+7), the StatusLength. For example, increment 10
  // in units, auto-smooth on, tangents shown, signal -1 and weight 150 give "10I A+ E- H- L  1.50
  // FREE".
  std::snprintf(text, sizeof text, "%2d%c A%c E%c H%c L%6.2f %6s", p.view.increment,
                p.view.unit_increments ? 'I' : 'P', s.auto_smooth ? '+' : '-',
                s.tangents_shown ? '-' : '+', error_signal_sign(s.error_signal),
                s.line_weight / 100.0, word);
  draw_text(p.machine, 1, StatusRow, 1, text, MessageWrapColumn, StatusLength);
}

}  // namespace

void update_status_box(Program& p, BoxUpdate update, CursorCare cursor) {
  uint8_t* save = status_save_under(p.screen);
  const bool lift = cursor == CursorCare::KeepOnTop;
  if (update == BoxUpdate::Remove) {
    // Marker off first: over the box it keeps the box's pixels, not the screen's.
    CursorLifted lifted(p);
    close_panel(p.machine, StatusBox, save);
    return;
  }
  // Open and Rewrite do nothing while the box is off. Only Remove acts regardless of the flag.
  if (!p.screen.status_box_on) return;
  if (update == BoxUpdate::Open) {
    // The marker is lifted only around the panel opening, and only when the caller asks for
    // KeepOnTop.
    CursorLifted lifted(p, lift);
    open_panel(p.machine, StatusBox, 0, 3, save);
  }
  // In viewscreen the panel still opens, but no text is written.
  if (const char* word = mode_word(p.edit)) write_status_text(p, word);
}

void show_memory_box(Program& p) {
  uint8_t* save = p.screen.box_save_under.data();
  if (!p.screen.memory_box_on) {
    close_panel(p.machine, MemoryBox, save);
    return;
  }
  open_panel(p.machine, MemoryBox, 0, 3, save);
  const Drawing& d = p.drawing;
  char line[3][32];
  // Each line reads "count/capacity". The counts are widened to unsigned for "%u", and the
  // capacities to unsigned long for "%lu".
  std::snprintf(line[0], sizeof line[0], "pixels: %u/%lu", unsigned{p.render.viewscreen_pixels},
                static_cast<unsigned long>(PixelCapacity));
  std::snprintf(line[1], sizeof line[1], "curves: %u/%u", unsigned{d.curve_count},
                static_cast<unsigned>(CurveCapacity));
  std::snprintf(line[2], sizeof line[2], "endpts: %u/%lu", unsigned{d.endpoint_count},
                static_cast<unsigned long>(EndpointCapacity));
  draw_text(p.machine, 1, MemoryFirstRow, 1, "MEMORY USED:", MessageWrapColumn, MemoryTitleLength);
  for (int i = 0; i < 3; ++i) {
    draw_text(p.machine, 1, MemoryFirstRow + 1 + i, 1, line[i], MessageWrapColumn,
              MemoryLineLength);
  }
}

}  // namespace qg
