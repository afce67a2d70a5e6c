#include "edit/walk.h"

#include "edit/curve_define.h"
#include "program/program.h"
#include "screen/cursor.h"

namespace qg {
namespace {

const PixelEntry* walk_entries(const Program& p) {
  return p.edit.walk.buffer == WalkBuffer::Tangents ? p.edit.tangent_buffer.data()
                                                    : p.drawing.pixel_store.data();
}

// 1 when moving to the next entry goes towards larger screen x, judged at `pos` in
// [first, last] (first < last): by the neighbour, and along a vertical step by the far end.
int16_t walk_direction_at(const PixelEntry* entries, int first, int last, int pos) {
  const int x = entries[pos].x;
  if (pos < last) {
    const int next = entries[pos + 1].x;
    if (next != x) return next > x ? 1 : 0;
    return pos == first && entries[last].x >= x ? 1 : 0;
  }
  const int previous = entries[pos - 1].x;
  if (previous != x) return previous < x ? 1 : 0;
  return entries[first].x >= x ? 0 : 1;
}

bool shapes_curve(EditMode mode) {
  return mode == CurveStraight || mode == CurveShaping || mode == CutFirstCurve;
}

}  // namespace

void move_along(Program& p, char key, WalkStep step) {
  EditState& e = p.edit;
  WalkRange& w = e.walk;
  if (w.end <= w.begin) return;  // nothing recorded: there is no entry to stand on
  const int first = w.begin, last = w.end - 1;
  const int pos = w.position < first ? first : (w.position > last ? last : w.position);
  const PixelEntry* entries = walk_entries(p);
  // A single entry has no neighbour: the direction stays as it was.
  if (step == WalkStep::First && first < last) {
    e.walk_direction = walk_direction_at(entries, first, last, pos);
  }
  const bool forward = (key == '>') == (e.walk_direction == 1);
  const int stride = forward ? p.view.increment : -p.view.increment;
  int target = pos + stride;
  if (target < first) target = first;
  if (target > last) target = last;
  w.position = target;
  // Entries are screen pixels; the cursor takes the sheet position of the pixel's corner.
  const PixelEntry& at = entries[target];
  p.view.cursor = Point{static_cast<int16_t>((at.x - p.view.scroll_x) * p.view.zoom),
                        static_cast<int16_t>((at.y - p.view.scroll_y) * p.view.zoom)};
  if (shapes_curve(e.edit_mode)) {
    if (kbd_ready(p.machine)) {
      p.settings.deferred_update = 1;
    } else {
      update_rubber_band(p);
      p.settings.deferred_update = 0;
    }
  } else if (e.edit_mode == CutWalk) {
    draw_cursor(p, CursorMove);
  }
}

}  // namespace qg
