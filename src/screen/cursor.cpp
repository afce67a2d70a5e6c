#include "screen/cursor.h"

#include <array>
#include <cstdio>
#include <exception>
#include <type_traits>
#include <utility>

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

// Calls `step` with each number of the sequence in order, as a compile-time constant.
template <int... N, typename Step>
void in_order(std::integer_sequence<int, N...> /*numbers*/, Step step) {
  (step(std::integral_constant<int, N>{}), ...);
}

// The marker around a centre wholly on the screen, placed at compile time. Its 7 x 7 square
// starts at column x0 and scan line y0; with x0's place in its byte (Phase, 0 to 3) and y0's
// bank (Parity, 0 or 1) known, every one of its pixels lies at a constant byte offset and bit
// shift from one base byte, so each pixel costs a read and a write of one byte and nothing is
// worked out per pixel. The eight placements each get their own copy of the code.
template <int Phase, int Parity>
struct MarkerSquare {
  using Rows = std::make_integer_sequence<int, 2 * MarkerArm + 1>;

  // The base byte: the one holding column x0 in the even scan line at or above y0.
  static uint8_t* base(Machine& m, int x0, int y0) {
    return m.vram.data() + row_offset(y0 - Parity) + (x0 >> 2);
  }
  // Column i, row j of the square (counted from its top left corner).
  template <int I, int J>
  static constexpr int Offset = row_offset(Parity + J) + ((Phase + I) >> 2);
  template <int I>
  static constexpr int Shift = pixel_shift(Phase + I);

  template <int I, int J>
  static int get(const uint8_t* b) {
    constexpr int shift = Shift<I>;
    return (b[Offset<I, J>] >> shift) & 3;
  }
  template <int I, int J>
  static void put(uint8_t* b, int colour) {
    uint8_t& byte = b[Offset<I, J>];
    byte = static_cast<uint8_t>((byte & ~(3 << Shift<I>)) | (colour << Shift<I>));
  }

  // Keeps the pixel at column I, row J in `slot` and returns its colour.
  template <int I, int J>
  static int keep(const uint8_t* b, PixelEntry& slot, int x0, int y0) {
    const int colour = get<I, J>(b);
    slot = PixelEntry{static_cast<int16_t>(x0 + I), static_cast<int16_t>(y0 + J),
                      static_cast<int16_t>(colour)};
    return colour;
  }

  // Row J: the diagonal's pixel and the anti-diagonal's, each painted so that it shows on any
  // colour. The centre, painted by both diagonals, ends as it began when it was colour 3 and
  // as 0 otherwise.
  template <int J>
  static void mark_row(uint8_t* b, PixelEntry* under, int x0, int y0) {
    if constexpr (J == MarkerArm) {
      put<J, J>(b, keep<J, J>(b, under[J], x0, y0) == 3 ? 3 : 0);
    } else {
      constexpr int I = 2 * MarkerArm - J;
      put<J, J>(b, keep<J, J>(b, under[J], x0, y0) == 3 ? 0 : 3);
      put<I, J>(b, keep<I, J>(b, under[AntiDiagonalSlot[I]], x0, y0) == 3 ? 0 : 3);
    }
  }
  template <int J>
  static void restore_row(uint8_t* b, const PixelEntry* under) {
    put<J, J>(b, under[J].under);
    if constexpr (J != MarkerArm) {
      constexpr int I = 2 * MarkerArm - J;
      put<I, J>(b, under[AntiDiagonalSlot[I]].under);
    }
  }

  static void mark(Machine& m, PixelEntry* under, int x0, int y0) {
    uint8_t* b = base(m, x0, y0);
    in_order(Rows{}, [&](auto j) { mark_row<j>(b, under, x0, y0); });
  }
  static void restore(Machine& m, const PixelEntry* under, int x0, int y0) {
    uint8_t* b = base(m, x0, y0);
    in_order(Rows{}, [&](auto j) { restore_row<j>(b, under); });
  }
};

struct MarkerPlacement {
  void (*mark)(Machine&, PixelEntry*, int, int);
  void (*restore)(Machine&, const PixelEntry*, int, int);
};

// The eight placements, indexed by Parity * 4 + Phase.
template <int... P>
constexpr std::array<MarkerPlacement, sizeof...(P)> marker_placements(
    std::integer_sequence<int, P...> /*placements*/) {
  return {
      MarkerPlacement{&MarkerSquare<P % 4, P / 4>::mark, &MarkerSquare<P % 4, P / 4>::restore}...};
}
constexpr auto Placements = marker_placements(std::make_integer_sequence<int, 8>{});

const MarkerPlacement& placement(int x0, int y0) { return Placements[(y0 & 1) * 4 + (x0 & 3)]; }

// The marker around (px, py), known to lie wholly on the screen.
void mark_marker_on_screen(Machine& m, std::array<PixelEntry, CursorMarkerPixels>& under, int px,
                           int py) {
  const int x0 = px - MarkerArm, y0 = py - MarkerArm;
  placement(x0, y0).mark(m, under.data(), x0, y0);
}

// Whether the kept pixels are a marker's, laid out as mark_marker_on_screen lays them and
// wholly on the screen, so that they can be put back by their placement.
bool kept_whole_on_screen(const std::array<PixelEntry, CursorMarkerPixels>& under) {
  const int cx = under[MarkerArm].x, cy = under[MarkerArm].y;
  return marker_on_screen(cx, cy) && under[0].x == cx - MarkerArm && under[0].y == cy - MarkerArm &&
         under[2 * MarkerArm].x == cx + MarkerArm && under[2 * MarkerArm].y == cy + MarkerArm;
}

void restore_marker_on_screen(Machine& m, const std::array<PixelEntry, CursorMarkerPixels>& under) {
  const int x0 = under[0].x, y0 = under[0].y;
  placement(x0, y0).restore(m, under.data(), x0, y0);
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
