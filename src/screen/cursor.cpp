#include "screen/cursor.h"

#include <cstdio>
#include <exception>

#include "model/viewport.h"
#include "program/program.h"
#include "screen/cga.h"
#include "screen/panels.h"

namespace qg {
namespace {

constexpr PanelRect PositionBox{239, 177, 320, 199};
constexpr int MarkerArm = 3;  // pixels from the marker's centre to the end of each arm

void write_position_text(Program& p) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d %4d", p.view.cursor.x, p.view.cursor.y);
  draw_text(p.machine, 30, 23, 1, text, MessageWrapColumn, 9);
}

// Keeps the pixel in `slot` and paints it so the marker shows on any colour.
void mark_pixel(Program& p, PixelEntry& slot, int x, int y) {
  const int under = get_pixel(p.machine, x, y);
  slot = PixelEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(under)};
  put_pixel(p.machine, x, y, under == 3 ? 0 : 3);
}

// The same for a pixel known to be on the screen.
void mark_pixel_on_screen(Machine& m, PixelEntry& slot, int x, int y) {
  const int under = get_pixel_unchecked(m, x, y);
  slot = PixelEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(under)};
  put_pixel_unchecked(m, x, y, under == 3 ? 0 : 3);
}

// Whether the whole marker around (x, y) lies on the screen, so no pixel needs checking.
bool marker_on_screen(int x, int y) {
  return on_screen(x - MarkerArm, y - MarkerArm) && on_screen(x + MarkerArm, y + MarkerArm);
}

// Whether a CursorLifted holds the marker off now.
bool cursor_lifted(const Program& p) { return p.screen.cursor_lifts > 0; }

}  // namespace

void draw_cursor(Program& p, CursorDraw mode) {
  if (cursor_lifted(p)) return;
  Machine& m = p.machine;
  auto& under = p.screen.cursor_under;
  const int px = pixel_x(p.view, p.view.cursor.x);
  const int py = pixel_y(p.view, p.view.cursor.y);
  if (mode != CursorDrawFresh) {
    // Entries 0 and 6 are the corners of the square the last marker lay in.
    if (on_screen(under[0].x, under[0].y) && on_screen(under[6].x, under[6].y)) {
      for (const PixelEntry& e : under) put_pixel_unchecked(m, e.x, e.y, e.under);
    } else {
      for (const PixelEntry& e : under) put_pixel(m, e.x, e.y, e.under);
    }
  }
  if (mode == CursorRemove) return;
  // The anti-diagonal's centre goes into entry 10 and is overwritten by d = 1, so entry 3
  // alone keeps what lay under the centre.
  constexpr int AntiDiagonalSlot[7] = {7, 8, 9, 10, 10, 11, 12};
  if (marker_on_screen(px, py)) {
    for (int d = -MarkerArm; d <= MarkerArm; ++d) {
      mark_pixel_on_screen(m, under[d + MarkerArm], px + d, py + d);
    }
    // The centre is painted twice, once by each diagonal, and so ends as it began when it
    // was colour 3 and as 0 otherwise; its second entry is overwritten at d = 1.
    const int centre = under[MarkerArm].under;
    put_pixel_unchecked(m, px, py, centre == 3 ? 3 : 0);
    for (int d = -MarkerArm; d <= MarkerArm; ++d) {
      if (d == 0) continue;
      mark_pixel_on_screen(m, under[AntiDiagonalSlot[d + MarkerArm]], px + d, py - d);
    }
  } else {
    for (int d = -MarkerArm; d <= MarkerArm; ++d)
      mark_pixel(p, under[d + MarkerArm], px + d, py + d);
    for (int d = -MarkerArm; d <= MarkerArm; ++d) {
      mark_pixel(p, under[AntiDiagonalSlot[d + MarkerArm]], px + d, py - d);
    }
  }
  if (p.screen.position_box_on) write_position_text(p);
}

CursorLifted::CursorLifted(Program& p, bool lift)
    : program_(lift ? &p : nullptr), exceptions_(std::uncaught_exceptions()) {
  if (!program_) return;
  if (p.screen.cursor_lifts == 0) draw_cursor(p, CursorRemove);
  ++p.screen.cursor_lifts;
}

CursorLifted::~CursorLifted() {
  if (!program_) return;
  if (--program_->screen.cursor_lifts > 0) return;
  if (std::uncaught_exceptions() > exceptions_) return;
  draw_cursor(*program_, CursorDrawFresh);
}

void update_position_box(Program& p, PositionBoxUpdate update, CursorCare cursor) {
  uint8_t* save = p.screen.box_save_under.data();
  if (p.screen.position_box_on) {
    CursorLifted lift(p, cursor == CursorCare::KeepOnTop);
    open_panel(p.machine, PositionBox, 0, 3, save);
    write_position_text(p);
  } else if (update == PositionBoxUpdate::Toggled) {
    // The marker comes off before the box: standing over the box, it keeps the box's pixels,
    // which must not come back over the screen the box gives back.
    CursorLifted lift(p);
    close_panel(p.machine, PositionBox, save);
  }
}

}  // namespace qg
