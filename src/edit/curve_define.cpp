#include "edit/curve_define.h"

#include <cmath>
#include <cstdlib>

#include "edit/cut.h"
#include "edit/modify.h"
#include "edit/overlay.h"
#include "model/viewport.h"
#include "program/program.h"
#include "screen/cursor.h"
#include "screen/markers.h"
#include "screen/panels.h"
#include "screen/render.h"
#include "screen/status_boxes.h"

namespace qg {
namespace {

constexpr const char* CurveNotStoredText = "MEMORY FULL - CURVE NOT STORED";
constexpr const char* AlmostFullText = "MEMORY ALMOST FULL - SAVE DRAWING SOON";
constexpr const char* NinetyPercentText = "OVER 90% OF MEMORY USED";

// Table warnings: past 98 % (first) or 90 % (second) of the curve or endpoint capacity.
constexpr int CurveAlmostFull = 98 * CurveCapacity / 100;        // 245
constexpr int EndpointAlmostFull = 98 * EndpointCapacity / 100;  // 294
constexpr int CurveNinety = 9 * CurveCapacity / 10;              // 225
constexpr int EndpointNinety = 9 * EndpointCapacity / 10;        // 270
// PixelStore warnings count bytes, six to an entry, against the same two fractions.
constexpr int32_t PixelEntryBytes = 6;
constexpr int32_t PixelBytesAlmostFull = 588 * PixelCapacity / 100;  // 62721
constexpr int32_t PixelBytesNinety = 54 * PixelCapacity / 10;        // 57601

Curve& current(Program& p) { return p.drawing.curves[p.drawing.current_curve]; }

Point& control_of(Curve& c, int end) { return end == 0 ? c.control1 : c.control2; }
Point& point_of(Curve& c, int end) { return end == 0 ? c.start : c.end; }

bool is_curve_mode(EditMode mode) {
  return mode == CurveStraight || mode == CurveShaping || mode == CutFirstCurve;
}

void record_rubber_line(Program& p, Curve& c) {
  PixelWriter w = store_writer(p, c.pixels_begin);
  draw_recorded_line(p, pixel_x(p.view, c.start.x), pixel_y(p.view, c.start.y),
                     pixel_x(p.view, p.view.cursor.x), pixel_y(p.view, p.view.cursor.y), 3, w,
                     LineEnds::Neither, line_style_for(p.settings.line_weight));
  c.pixels_end = store_index(p, w.next);
}

void record_shaped_curve(Program& p, Curve& c) {
  control_of(c, p.edit.selected_end) = p.view.cursor;
  PixelWriter w = store_writer(p, c.pixels_begin);
  draw_bezier(p, w, c);
  c.pixels_end = store_index(p, w.next);
}

// Links free below LinkCount plus the slots never used.
int links_available(const Drawing& d) {
  int n = LinkCapacity - d.link_count;
  for (int i = 0; i < d.link_count; ++i) n += d.links[i].curve < 0 ? 1 : 0;
  return n;
}

// Whether the tables can take the curve in the making whole. Its recording ends at the
// PixelStore's end when the store ran out while it was drawn.
bool curve_fits(const Program& p) {
  const Drawing& d = p.drawing;
  const EditState& e = p.edit;
  if (d.curves[d.current_curve].pixels_end >= PixelCapacity) return false;
  if (!e.new_curve) return true;
  const bool closed = e.active_end[1].endpoint == -2;
  const int new_endpoints =
      (e.active_end[0].endpoint == -1 ? 1 : 0) + (e.active_end[1].endpoint == -1 ? 1 : 0);
  return d.curve_count < CurveCapacity && d.endpoint_count + new_endpoints <= EndpointCapacity &&
         links_available(d) >= (closed ? 1 : 2);
}

// Step 1 of F3 in CurveShaping: the curve and the marker of the control point not under the
// cursor come off, and the cursor goes to the curve's end (or back to where a change began).
void leave_shaping(Program& p) {
  take_off_shaping_aids(p);
  p.view.cursor = p.edit.new_curve ? current(p).end : p.edit.saved_cursor;
}

// A control point walked along a smoothing tangent is put exactly on the line through its
// endpoint; for steep tangents x follows from y, otherwise y from x.
void snap_to_tangent(Curve& c, int end, double m) {
  const Point e = point_of(c, end);
  Point& q = control_of(c, end);
  if (std::fabs(m) >= 1.0) {
    q.x = static_cast<int16_t>(std::trunc(e.x + (q.y - e.y) / m + 0.5));
  } else {
    q.y = static_cast<int16_t>(std::trunc(e.y + m * (q.x - e.x) + 0.5));
  }
}

// The tangents come off the screen, and each smoothing end's control point goes onto its
// tangent. The cursor stands on the end then (F1 left it there, or F3 brought it back), for
// an end ring lying over the start's tangent to be marked again.
void finish_tangents(Program& p) {
  take_off_tangents(p);
  Curve& c = current(p);
  for (int end = 0; end < 2; ++end) {
    const ActiveEnd& a = p.edit.active_end[end];
    if (a.smoothing && a.slope < VerticalSlope) snap_to_tangent(c, end, a.slope);
  }
}

void append_link(Drawing& d, int endpoint, int link) {
  int16_t* next = &d.endpoints[endpoint].links;
  while (*next != NoLink) next = &d.links[*next].next;
  *next = static_cast<int16_t>(link);
}

// New endpoints are stored, the curve is linked into both ends' lists (a closed curve
// once) and counted.
void store_new_curve(Program& p) {
  Drawing& d = p.drawing;
  const int cc = d.current_curve;
  const Curve& c = d.curves[cc];
  for (int end = 0; end < 2; ++end) {
    const ActiveEnd& a = p.edit.active_end[end];
    if (end == 1 && a.endpoint == -2) break;
    const int j = allocate_link(d);
    d.links[j] = CurveLink{static_cast<int16_t>(cc), NoLink};
    if (a.endpoint == -1) {
      const Point at = end == 0 ? c.start : c.end;
      d.endpoints[d.endpoint_count++] =
          Endpoint{at.x, at.y, static_cast<int16_t>(j), a.marker_under};
    } else {
      append_link(d, a.endpoint, j);
    }
  }
  d.current_curve = static_cast<int16_t>(cc + 1);
  ++d.curve_count;
}

void table_warning(Program& p) {
  const Drawing& d = p.drawing;
  if (CurveAlmostFull < d.curve_count || EndpointAlmostFull < d.endpoint_count) {
    show_message(p, AlmostFullText);
  } else if (CurveNinety < d.curve_count || EndpointNinety < d.endpoint_count) {
    show_message(p, NinetyPercentText);
  }
}

void pixel_store_warning(Program& p) {
  const int32_t used = PixelEntryBytes * p.drawing.pixel_next;
  if (used > PixelBytesAlmostFull) {
    show_message(p, AlmostFullText);
  } else if (used > PixelBytesNinety) {
    show_message(p, NinetyPercentText);
  }
}

// The second replacement curve of a cut is committed: the cut curve goes, and both
// replacements are drawn again over the screen its removal gave back.
void finish_cut(Program& p) {
  Drawing& d = p.drawing;
  const int second = d.curve_count - 1;
  const int first = d.curve_count - 2;
  p.edit.cut_stage = 0;
  erase_curve(p, second);
  erase_curve(p, first);
  delete_curve(p, p.edit.cut_curve);
  draw_curve(p, first, CursorCare::KeepOnTop);
  draw_curve(p, second, CursorCare::KeepOnTop);
  // The marker at the cut point takes its diagonal pixels from the cursor marker, so the
  // cursor must stand there before the point is marked.
  p.view.cursor = d.curves[second].start;
  draw_cursor(p, CursorMove);
  mark_cursor_point(p);
  CursorLifted lift(p);
  repaint_curve(p, first, 3, CurveLook::Normal);
  repaint_curve(p, second, 3, CurveLook::Normal);
}

void commit_curve(Program& p) {
  EditState& e = p.edit;
  Drawing& d = p.drawing;
  const int cc = d.current_curve;
  if (e.edit_mode == CurveShaping) {
    // The curve went on after the other control point's mark, so it comes off first; its
    // emptied range leaves nothing for the erase below.
    erase_curve(p, cc);
    d.curves[cc].pixels_end = d.curves[cc].pixels_begin;
    leave_shaping(p);
  }
  erase_curve(p, cc);
  finish_tangents(p);
  if (!e.new_curve) {
    const PixelEntry* store = d.pixel_store.data();
    forget_highlight(p, cc);
    restore_pixels(p, store + e.change_backup.pixels_begin, store + e.change_backup.pixels_end);
  }
  if (e.cut_stage == 0 && is_highlighted(p, e.cut_curve)) {
    // A cut never walked ends as an ordinary new curve: the cut curve loses its dashes
    // before the new curve is recorded over it.
    forget_highlight(p, e.cut_curve);
    CursorLifted lift(p);
    repaint_curve(p, e.cut_curve, 3, CurveLook::Normal);
  }
  draw_curve(p, cc, CursorCare::KeepOnTop);
  {
    CursorLifted lift(p);
    repaint_curve(p, cc, 3, CurveLook::Normal);
  }
  d.pixel_next = d.curves[cc].pixels_end;
  if (e.new_curve) {
    store_new_curve(p);
    table_warning(p);
  } else {
    d.current_curve = static_cast<int16_t>(d.curve_count);
    e.new_curve = 1;
  }
  if (e.cut_stage == 1) {
    build_cut_curve(p, 1);
    e.cut_stage = 2;
  } else {
    if (e.cut_stage == 2) finish_cut(p);
    e.edit_mode = Free;
  }
  pixel_store_warning(p);
}

}  // namespace

void update_rubber_band(Program& p) {
  EditState& e = p.edit;
  const EditMode mode = e.edit_mode;
  if (mode == Free || mode == Viewscreen) return;
  if (mode == CutWalk) {
    draw_cursor(p, CursorMove);
    return;
  }
  Curve& c = current(p);
  if (mode == LineFirstEnd) {
    e.edit_mode = LineFollow;
  } else {
    erase_curve(p, p.drawing.current_curve);
  }
  CursorLifted lift(p);
  if (e.edit_mode == LineFollow) {
    record_rubber_line(p, c);
  } else {
    if (e.edit_mode != CurveShaping) {
      e.edit_mode = CurveShaping;
      c.kind = KindBezier;
      update_status_box(p, BoxUpdate::Rewrite, CursorCare::Ignore);
    }
    record_shaped_curve(p, c);
  }
}

void other_control_point(Program& p) {
  EditState& e = p.edit;
  Curve& c = current(p);
  if (e.edit_mode == CurveStraight || e.edit_mode == CutFirstCurve) {
    // Still straight: the control point just left lies on its endpoint, so it gets no marker.
    e.edit_mode = CurveShaping;
    c.kind = KindBezier;
    e.selected_end = static_cast<int16_t>(1 - e.selected_end);
    p.view.cursor = point_of(c, e.selected_end);
    draw_cursor(p, CursorMove);
  } else if (e.edit_mode == CurveShaping) {
    const int left = e.selected_end;
    e.selected_end = static_cast<int16_t>(1 - left);
    p.view.cursor = control_of(c, e.selected_end);
    draw_cursor(p, CursorMove);
    e.active_end[left].walk_position = static_cast<int16_t>(e.walk.position);
    mark_control_point_left(p, left);
  } else {
    refuse_key(p);
    return;
  }
  ActiveEnd& a = e.active_end[e.selected_end];
  if (a.smoothing) {
    a.walk_started = 0;
    e.walk = WalkRange{WalkBuffer::Tangents, a.tangent_begin, a.tangent_end, a.walk_position};
  }
}

void define_curve(Program& p) {
  if (!is_curve_mode(p.edit.edit_mode)) {
    refuse_key(p);
    return;
  }
  if (!curve_fits(p)) {
    refuse_key(p);
    show_message(p, CurveNotStoredText);
    return;
  }
  commit_curve(p);
}

}  // namespace qg
