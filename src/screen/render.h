// Lines and Bezier curves on the screen. The only code that writes recorded pixels (the
// PixelStore and the tangent pixels); everything recorded can be taken off again exactly.
#pragma once

#include <cstdint>

#include "model/drawing.h"
#include "screen/cursor_care.h"

namespace qg {

struct Program;

// Solid lines write every recorded pixel in their colour; dotted ones (construction curves)
// every other one, the rest in colour 0, through the dot phase that runs on from line to line.
enum class LineStyle { Solid, Dotted };
// The style a line of weight `weight` is drawn in: a construction curve (negative weight) is
// dotted.
inline LineStyle line_style_for(int weight) {
  return weight < 0 ? LineStyle::Dotted : LineStyle::Solid;
}
// Which end pixels of a recorded line are recorded with it; the pixels between always are.
enum class LineEnds { Neither, First, Last, Both };
// How a repaint shows a curve: in its normal look, or dashed to show it offered or chosen.
enum class CurveLook { Normal, Dashed };

// Where recorded pixels go: the next entry to write and one past the last usable one.
// `full` is set when a pixel could not be recorded because the buffer was used up.
struct PixelWriter {
  PixelEntry* next = nullptr;
  PixelEntry* limit = nullptr;
  bool full = false;
};

// A writer into the PixelStore from entry `begin` to the store's end.
PixelWriter store_writer(Program& p, int32_t begin);
// The PixelStore index of a writer's position.
int32_t store_index(const Program& p, const PixelEntry* e);
// A writer into ActiveEnd `end`'s half of the TangentBuffer, from its tangent_begin to the
// half's end (400 or 800); the TangentBuffer index of a position is `w.next - tangent_buffer`.
PixelWriter tangent_writer(Program& p, int end);

// Plain line, nothing recorded; negative colour draws nothing. Returns 1 + the pixels
// strictly between the ends.
int16_t draw_line(Program& p, int x0, int y0, int x1, int y1, int colour);
// Line whose pixels are recorded; of its end pixels only those `ends` names.
void draw_recorded_line(Program& p, int x0, int y0, int x1, int y1, int colour, PixelWriter& w,
                        LineEnds ends, LineStyle style);
// Records and writes one on-screen pixel through the dot phase; a full writer takes nothing.
void record_pixel(Program& p, int x, int y, int colour, LineStyle style, PixelWriter& w);
// 20 fixed-point steps; outside viewscreen recorded through `w`, in viewscreen counted.
void draw_bezier(Program& p, PixelWriter& w, const Curve& c);
// Draws curve slot `curve` from its pixels_begin and sets its pixels_end (in viewscreen it
// only draws and counts). When the PixelStore runs out, the pixels that did not fit are
// neither recorded nor drawn and Program::render.store_full is set.
void draw_curve(Program& p, int curve, CursorCare cursor);
void erase_curve(Program& p, int curve);
// Puts back the `under` colours from end - 1 down to begin, the cursor marker taken off
// around it; an empty range does nothing.
void restore_pixels(Program& p, const PixelEntry* begin, const PixelEntry* end);
// Rewrites a curve's recorded pixels in `look`; its range is kept.
void repaint_curve(Program& p, int curve, int colour, CurveLook look);

// Dashes a curve to show it is offered or chosen, keeping what its pixels showed; a curve
// already dashed is only dashed again. Taking the dashes off gives exactly that back: a
// repaint in the normal look would move the dots of a construction curve and fill pixels
// that other drawing had covered since the curve was drawn. Both take the cursor marker off
// around their writes, as it often stands on the curve: painted over, it would keep stale
// colours and put them back as holes when it moves on.
void highlight_curve(Program& p, int curve);
// Takes the dashes off; a curve that is not dashed is left as it is.
void unhighlight_curve(Program& p, int curve);
bool is_highlighted(const Program& p, int curve);
// The curve leaves the screen or changes its look: its kept colours are dropped.
void forget_highlight(Program& p, int curve);
// A redraw: no curve is dashed any more.
void forget_highlights(Program& p);

}  // namespace qg
