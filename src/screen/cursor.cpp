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

// Whether the whole marker around (x, y) lies on the screen, so no pixel needs checking.
bool marker_on_screen(int x, int y) {
  return on_screen(x - MarkerArm, y - MarkerArm) && on_screen(x + MarkerArm, y + MarkerArm);
}

// Where the marker keeps what its pixels covered: entries 0 to 6 the diagonal from top left
// to bottom right, then the anti-diagonal from bottom left to top right. The anti-diagonal's
// centre goes into entry 10 and is overwritten by the next pixel, so entry 3 alone keeps
// what lay under the centre.
constexpr int AntiDiagonalSlot[2 * MarkerArm + 1] = {7, 8, 9, 10, 10, 11, 12};

// Keeps the colour of the pixel at x in `row` in `slot` and paints it `colour(under)`.
template <typename Colour>
void mark_in_row(uint8_t* row, PixelEntry& slot, int x, int y, Colour colour) {
  uint8_t& byte = row[x >> 2];
  const int shift = pixel_shift(x);
  const int under = (byte >> shift) & 3;
  slot = PixelEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(under)};
  byte = static_cast<uint8_t>((byte & ~(3 << shift)) | (colour(under) << shift));
}

void put_in_row(uint8_t* row, int x, int colour) {
  uint8_t& byte = row[x >> 2];
  const int shift = pixel_shift(x);
  byte = static_cast<uint8_t>((byte & ~(3 << shift)) | (colour << shift));
}

// The marker around (px, py), known to lie wholly on the screen, row by row. Every pixel is
// painted so it shows on any colour; the centre, painted by both diagonals, ends as it began
// when it was colour 3 and as 0 otherwise.
void mark_marker_on_screen(Machine& m, std::array<PixelEntry, CursorMarkerPixels>& under, int px,
                           int py) {
  const auto contrast = [](int c) { return c == 3 ? 0 : 3; };
  for (int d = -MarkerArm; d <= MarkerArm; ++d) {
    uint8_t* row = m.vram.data() + row_offset(py + d);
    if (d == 0) {
      mark_in_row(row, under[MarkerArm], px, py, [](int c) { return c == 3 ? 3 : 0; });
      continue;
    }
    mark_in_row(row, under[d + MarkerArm], px + d, py + d, contrast);
    mark_in_row(row, under[AntiDiagonalSlot[MarkerArm - d]], px - d, py + d, contrast);
  }
}

// Whether the kept pixels are a marker's, laid out as mark_marker_on_screen lays them and
// wholly on the screen, so that they can be put back row by row from the centre.
bool kept_whole_on_screen(const std::array<PixelEntry, CursorMarkerPixels>& under) {
  const int cx = under[MarkerArm].x, cy = under[MarkerArm].y;
  return marker_on_screen(cx, cy) && under[0].x == cx - MarkerArm && under[0].y == cy - MarkerArm &&
         under[2 * MarkerArm].x == cx + MarkerArm && under[2 * MarkerArm].y == cy + MarkerArm;
}

void restore_marker_on_screen(Machine& m, const std::array<PixelEntry, CursorMarkerPixels>& under) {
  const int cx = under[MarkerArm].x, cy = under[MarkerArm].y;
  for (int d = -MarkerArm; d <= MarkerArm; ++d) {
    uint8_t* row = m.vram.data() + row_offset(cy + d);
    put_in_row(row, cx + d, under[d + MarkerArm].under);
    if (d != 0) put_in_row(row, cx - d, under[AntiDiagonalSlot[MarkerArm - d]].under);
  }
}

// Whether a CursorLifted holds the marker off now.
bool cursor_lifted(const Program& p) { return p.screen.cursor_lifts > 0; }

}  // namespace

void draw_cursor(Program& p, CursorDraw mode) {
  if (cursor_lifted(p)) return;
  Machine& m = p.machine;
  auto& under = p.screen.cursor_under;
  if (mode != CursorDrawFresh) {
    if (kept_whole_on_screen(under)) {
      restore_marker_on_screen(m, under);
    } else {
      for (const PixelEntry& e : under) put_pixel(m, e.x, e.y, e.under);
    }
  }
  if (mode == CursorRemove) return;
  const int px = pixel_x(p.view, p.view.cursor.x);
  const int py = pixel_y(p.view, p.view.cursor.y);
  if (marker_on_screen(px, py)) {
    mark_marker_on_screen(m, under, px, py);
  } else {
    for (int d = -MarkerArm; d <= MarkerArm; ++d) {
      mark_pixel(p, under[d + MarkerArm], px + d, py + d);
    }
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
