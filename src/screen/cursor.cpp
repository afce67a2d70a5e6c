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

// Where the marker around a centre wholly on the screen lies in video memory: the byte rows
// of its seven scan lines and the byte and bit place of its seven columns, worked out once, so
// that each of its pixels costs a read and a write of one byte.
struct MarkerPlaces {
  uint8_t* row[2 * MarkerArm + 1];
  int byte[2 * MarkerArm + 1];
  int shift[2 * MarkerArm + 1];

  MarkerPlaces(Machine& m, int cx, int cy) {
    for (int i = 0; i <= 2 * MarkerArm; ++i) {
      row[i] = m.vram.data() + row_offset(cy - MarkerArm + i);
      byte[i] = (cx - MarkerArm + i) >> 2;
      shift[i] = pixel_shift(cx - MarkerArm + i);
    }
  }
  // The colour at column i, row j (both counted from the marker's top left corner).
  int get(int i, int j) const { return (row[j][byte[i]] >> shift[i]) & 3; }
  void put(int i, int j, int colour) const {
    uint8_t& b = row[j][byte[i]];
    b = static_cast<uint8_t>((b & ~(3 << shift[i])) | (colour << shift[i]));
  }
};

// The marker around (px, py), known to lie wholly on the screen, row by row. Every pixel is
// painted so it shows on any colour; the centre, painted by both diagonals, ends as it began
// when it was colour 3 and as 0 otherwise.
void mark_marker_on_screen(Machine& m, std::array<PixelEntry, CursorMarkerPixels>& under, int px,
                           int py) {
  const MarkerPlaces at(m, px, py);
  const auto keep = [&](int slot, int i, int j) {
    const int colour = at.get(i, j);
    under[slot] =
        PixelEntry{static_cast<int16_t>(px - MarkerArm + i),
                   static_cast<int16_t>(py - MarkerArm + j), static_cast<int16_t>(colour)};
    return colour;
  };
  for (int j = 0; j <= 2 * MarkerArm; ++j) {
    if (j == MarkerArm) {
      at.put(j, j, keep(MarkerArm, j, j) == 3 ? 3 : 0);
      continue;
    }
    at.put(j, j, keep(j, j, j) == 3 ? 0 : 3);
    const int i = 2 * MarkerArm - j;
    at.put(i, j, keep(AntiDiagonalSlot[i], i, j) == 3 ? 0 : 3);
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
  const MarkerPlaces at(m, under[MarkerArm].x, under[MarkerArm].y);
  for (int j = 0; j <= 2 * MarkerArm; ++j) {
    at.put(j, j, under[j].under);
    const int i = 2 * MarkerArm - j;
    if (i != j) at.put(i, j, under[AntiDiagonalSlot[i]].under);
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
