// The aids an edit lays over the drawing, and the one order they keep.
//
// Every aid keeps the colours beneath it and gives them back when it comes off. So aids come
// off in the reverse order they went on, and an aid lying under another changes only with
// the one above lifted: taken off, then put on again over the change. This unit lifts and
// puts back the aids of the curve in the making; the cursor marker's lift is CursorLifted
// (screen/cursor.h), and dashes give back their own colours (screen/render.h).
//
// From the bottom up, while an edit is under way:
//   1. The drawing as the last redraw laid it (template, sheet frame, stored endpoints'
//      rings, then the curves), and the curves committed since over it.
//   2. The dashes of the curve being changed or cut, beneath everything else of the edit.
//   3. The new endpoint rings: the start's (F1), then the end's (F1 again, with the rubber
//      band off), which may cover the start's and so comes off before it.
//   4. Tangents of smoothing, over the rings. Each is recorded with the other tangent off,
//      which is plotted again over it afterwards, so both keep the same colours and either
//      may come off first; when one comes off, the other is plotted again over the gaps.
//      A hidden tangent ('E') is still recorded, for < and >, but kept off the screen.
//      One exception: an end ring put on while the start's tangent was already shown lies
//      over that tangent (end_marker_over_start_tangent), and the end's own tangent over it.
//   5. The mark of the control point not under the cursor (CurveShaping, after F2): over
//      rings and tangents, under the curve. A control point never marked (still on its
//      endpoint) is left alone when marks come off.
//   6. The rubber band, or the curve in the making.
//   7. The dashes of curves offered for a choice (S, Del, F4, F5): over the band, and off
//      before the band moves or is drawn back across them; several come off in the reverse
//      order they went on. The marker then goes on over what they gave back.
//   8. The cursor marker, always on top. A new ring goes on with the marker standing on it,
//      so the marker keeps the ring's diagonal corners (mark_endpoint). After F2, and after
//      a tangent beneath the curve is stopped or hidden, the curve is painted over the
//      marker as it stands; it always comes off, the marker lifted, before the marker moves.
//   9. Panels and boxes: they keep the screen as it stands and give it back when they
//      close. The marker or band drawn while one is open keeps the panel's pixels, so both
//      come off before it closes and go on again after (goto, status and position boxes).
//
// Lifted around a change:
//   - The cursor marker around every write beneath it: curves drawn, erased or repainted,
//     dashes on or off, rings given back, marks read or written, tangents recorded, boxes.
//     Painted over instead, it would keep stale colours and put them back as holes.
//   - The band or curve and the control point's mark around a tangent recorded, stopped or
//     hidden (uncover_tangents, cover_tangents).
//   - The other tangent around a tangent being recorded (lay_tangent).
//   - An end ring over the start's tangent, the end's own tangent off before it, around
//     that tangent coming off at Esc (stop_tangent) and at F3 (take_off_tangents); it goes
//     on again marked with the cursor marker standing on the end.
//   - The curve around the marks changing places at F2 (mark_control_point_left).
//
// Taken off for good, from the top: at Esc (take_off_shaping_aids, take_off_curve_aids) the
// curve, the other control point's mark, an end ring over the start's tangent (after the
// end's tangent), the tangents, the end's ring and the start's, and then the dashes of a
// curve changed or cut; at F3 the same down to the tangents (take_off_tangents), the rings
// staying as the new endpoints' rings, then the old drawing of a changed curve or the dashes
// of a cut never walked, before the curve is recorded for good.
#pragma once

#include <functional>

namespace qg {

struct Program;

// Whether the new end's ring went on over the start's tangent, so that it must come off
// first: one of its pixels was recorded by that tangent in a colour other than the ring's.
bool end_marker_over_start_tangent(const Program& p);

// The mark of the control point not under the cursor, while a curve is shaped. A tangent
// recorded or taken off under it would keep or give back the mark's colour, so the mark is
// lifted around that (the curve already off) and put down again on whatever lies beneath
// it then.
void lift_control_mark(Program& p);
void put_down_control_mark(Program& p);

// F2 while shaping, the cursor marker already on the control point now selected: the curve
// comes off, the point `left` gets its mark (cursor marker lifted), the mark of the point
// now under the cursor goes, and the curve is painted over the marker again.
void mark_control_point_left(Program& p, int left);

// F3 and Esc while shaping: the curve comes off (its range emptied) and then, for good, the
// mark of the control point not under the cursor, whose end becomes the selected one.
void take_off_shaping_aids(Program& p);

// A tangent beneath the rubber band or the curve in the making changes between these two:
// the band or curve comes off first and the mark is lifted; then the mark goes down and the
// band or curve is recorded afresh (the curve with the cursor marker off, so that it keeps
// the sheet's colours, then painted over the marker as it stands).
void uncover_tangents(Program& p);
void cover_tangents(Program& p);

// S: `record` records end `end`'s tangent (as shown, and with the cursor marker lifted)
// with the curve, the mark and the other tangent off; all go on again after it, and a hidden
// tangent comes off at once.
void lay_tangent(Program& p, int end, const std::function<void()>& record);

// Esc while end `end` smoothes: it stops, and its tangent comes off from beneath the band or
// curve and the mark, with an end ring lying over it lifted around it.
void stop_tangent(Program& p, int end);

// 'E' hiding tangents: end `end`'s comes off from beneath the band or curve and the mark.
void hide_tangent(Program& p, int end);

// F3: every tangent comes off, an end ring lying over the start's lifted around that.
void take_off_tangents(Program& p);

// Esc: the curve, the tangents and the new rings of the curve in the making come off, and
// no end smoothes any more.
void take_off_curve_aids(Program& p);

}  // namespace qg
