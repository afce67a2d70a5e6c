#include "screen/render.h"

#include <algorithm>

#include "model/viewport.h"
#include "program/edit_state.h"
#include "program/program.h"
#include "screen/cga.h"
#include "screen/cursor.h"

namespace qg {
namespace {

constexpr int DrawColour = 3;
constexpr int16_t PhaseOn = 3;   // colour mask of a written dotted pixel
constexpr int16_t PhaseOff = 0;  // colour mask of a blanked one

int sign(int v) { return (v > 0) - (v < 0); }
int magnitude(int v) { return v < 0 ? -v : v; }

// Steps from (x0, y0) towards (x1, y1) and calls `visit` for every pixel strictly between
// the two ends. Returns 1 + the number of those pixels. The end pixels are the caller's.
// Always inlined, so that what `visit` works on stays in the caller's registers.
template <typename Visit>
[[gnu::always_inline]] inline int step_line(int x0, int y0, int x1, int y1, Visit visit) {
  int count = 1;
  int x = x0, y = y0;
  const int sx = sign(x1 - x0);
  const int dx = magnitude(x0 - x1), dy = magnitude(y0 - y1);
  bool y_major = true;
  int err = 0, inc_a = 0, inc_b = 0;
  if (dx == 0) {
    err = -dy, inc_a = 0, inc_b = -2 * dy;
  } else if (dy / dx != 0) {
    err = 2 * dx - dy, inc_a = 2 * dx, inc_b = 2 * (dx - dy);
  } else {
    y_major = false;
    err = 2 * dy - dx, inc_a = 2 * dy, inc_b = 2 * (dy - dx);
  }
  // Subtracted at each step, so y moves towards y1.
  const int sy = sign(y0 - y1);
  if (y_major) {
    while (magnitude(y - y1) > 1) {
      y -= sy;
      if (err < 0) {
        err += inc_a;
      } else {
        x += sx;
        err += inc_b;
      }
      visit(x, y);
      ++count;
    }
  } else {
    while (magnitude(x - x1) > 1) {
      x += sx;
      if (err < 0) {
        err += inc_a;
      } else {
        y -= sy;
        err += inc_b;
      }
      visit(x, y);
      ++count;
    }
  }
  return count;
}

bool records_first(LineEnds ends) { return ends == LineEnds::First || ends == LineEnds::Both; }
bool records_last(LineEnds ends) { return ends == LineEnds::Last || ends == LineEnds::Both; }

// Adds a signed count to the viewscreen total, modulo 2^16.
void add_viewscreen_pixels(Program& p, int n) {
  p.render.viewscreen_pixels = static_cast<uint16_t>(p.render.viewscreen_pixels + n);
}

bool in_viewscreen(const Program& p) { return p.edit.edit_mode == Viewscreen; }

// One coordinate of Bezier step i: start + (a T3 + b T2 + c T1) div BezierScale. The sum
// wraps modulo 2^32 and the quotient is added to the start in 16 bits.
int16_t bezier_coordinate(int16_t start, int16_t a, int16_t b, int16_t c, const BezierStep& s) {
  const uint32_t sum = static_cast<uint32_t>(a) * static_cast<uint32_t>(s.t3) +
                       static_cast<uint32_t>(b) * static_cast<uint32_t>(s.t2) +
                       static_cast<uint32_t>(c) * static_cast<uint32_t>(s.t1);
  const int32_t quotient = static_cast<int32_t>(sum) / BezierScale;
  return static_cast<int16_t>(start + quotient);
}

// Power-form coefficients of one axis, formed in signed 16-bit arithmetic.
struct AxisCoefficients {
  int16_t a, b, c;
};

AxisCoefficients axis_coefficients(int16_t p0, int16_t p1, int16_t p2, int16_t p3) {
  // Formed in int and reduced once: the same result as wrapping after every operation.
  return AxisCoefficients{static_cast<int16_t>(3 * (p1 - p2) - p0 + p3),
                          static_cast<int16_t>(3 * (p0 - 2 * p1 + p2)),
                          static_cast<int16_t>(3 * (p1 - p0))};
}

// Recording as the inner loops do it: the store position and its limit, the dot phase and
// video memory held in locals for the length of a line or a curve, so that they stay in
// registers instead of being reloaded through the program after every pixel written.
struct Recorder {
  uint8_t* vram;
  PixelEntry* next;
  PixelEntry* limit;
  bool full;
  int16_t phase;

  Recorder(Program& p, const PixelWriter& w)
      : vram(p.machine.vram.data()),
        next(w.next),
        limit(w.limit),
        full(w.full),
        phase(p.render.dot_phase) {}
  // Hands the position and the phase back to the writer and the program.
  void finish(Program& p, PixelWriter& w) const {
    w.next = next;
    w.full = full;
    p.render.dot_phase = phase;
  }

  [[gnu::always_inline]] void record(int x, int y, int colour, bool dotted) {
    if (dotted) {
      record_as<true, true>(x, y, colour);
    } else {
      record_as<true, false>(x, y, colour);
    }
  }

  // One pixel. Checked: it may lie off the screen or find the buffer full. A full buffer
  // neither records nor draws, so the screen stays exactly erasable.
  template <bool Checked, bool Dotted>
  [[gnu::always_inline]] void record_as(int x, int y, int colour) {
    if constexpr (Checked) {
      if (!on_screen(x, y)) return;
      if (next >= limit) {
        full = true;
        return;
      }
    }
    if constexpr (!Dotted) phase = PhaseOn;
    uint8_t& byte = vram[pixel_offset(x, y)];
    const int shift = pixel_shift(x);
    *next++ = PixelEntry{static_cast<int16_t>(x), static_cast<int16_t>(y),
                         static_cast<int16_t>((byte >> shift) & 3)};
    byte = static_cast<uint8_t>((byte & ~(3 << shift)) | ((colour & phase) << shift));
    phase = phase == PhaseOn ? PhaseOff : PhaseOn;
  }

  // A line's pixels strictly between its ends, and the ends asked for. Inlined into its
  // caller, whose local recorder then lives in registers.
  [[gnu::always_inline]] void line(int x0, int y0, int x1, int y1, int colour, bool first,
                                   bool last, bool dotted) {
    if (dotted) {
      line_as<true>(x0, y0, x1, y1, colour, first, last);
    } else {
      line_as<false>(x0, y0, x1, y1, colour, first, last);
    }
  }

  // A line between two pixels on the screen stays on it, and records at most as many pixels
  // as its longer side spans: when the buffer has that room, no pixel needs checking.
  template <bool Dotted>
  [[gnu::always_inline]] void line_as(int x0, int y0, int x1, int y1, int colour, bool first,
                                      bool last) {
    const int span = std::max(magnitude(x1 - x0), magnitude(y1 - y0)) + 1;
    if (on_screen(x0, y0) && on_screen(x1, y1) && limit - next >= span) {
      line_with<false, Dotted>(x0, y0, x1, y1, colour, first, last);
    } else {
      line_with<true, Dotted>(x0, y0, x1, y1, colour, first, last);
    }
  }

  template <bool Checked, bool Dotted>
  [[gnu::always_inline]] void line_with(int x0, int y0, int x1, int y1, int colour, bool first,
                                        bool last) {
    if (first) record_as<Checked, Dotted>(x0, y0, colour);
    step_line(x0, y0, x1, y1,
              [this, colour](int x, int y) { record_as<Checked, Dotted>(x, y, colour); });
    if (last) record_as<Checked, Dotted>(x1, y1, colour);
  }
};

Point screen_point(const Program& p, Point u) {
  return Point{pixel_x(p.view, u.x), pixel_y(p.view, u.y)};
}

void draw_straight(Program& p, Curve& c) {
  const Point s = screen_point(p, c.start), e = screen_point(p, c.end);
  if (in_viewscreen(p)) {
    const int count = draw_line(p, s.x, s.y, e.x, e.y, c.weight < 0 ? -1 : DrawColour);
    add_viewscreen_pixels(p, count - 2);
    return;
  }
  PixelWriter w = store_writer(p, c.pixels_begin);
  draw_recorded_line(p, s.x, s.y, e.x, e.y, DrawColour, w, LineEnds::Neither,
                     line_style_for(c.weight));
  c.pixels_end = store_index(p, w.next);
  if (w.full) p.render.store_full = true;
}

void draw_bezier_curve(Program& p, Curve& c) {
  PixelWriter w = store_writer(p, c.pixels_begin);
  draw_bezier(p, w, c);
  if (in_viewscreen(p)) return;
  c.pixels_end = store_index(p, w.next);
  if (w.full) p.render.store_full = true;
}

}  // namespace

PixelWriter store_writer(Program& p, int32_t begin) {
  PixelEntry* base = p.drawing.pixel_store.data();
  return PixelWriter{base + begin, base + PixelCapacity, false};
}

int32_t store_index(const Program& p, const PixelEntry* e) {
  return static_cast<int32_t>(e - p.drawing.pixel_store.data());
}

PixelWriter tangent_writer(Program& p, int end) {
  PixelEntry* half = p.edit.tangent_buffer.data() + end * TangentEntries;
  return PixelWriter{p.edit.tangent_buffer.data() + p.edit.active_end[end].tangent_begin,
                     half + TangentEntries, false};
}

int16_t draw_line(Program& p, int x0, int y0, int x1, int y1, int colour) {
  Machine& m = p.machine;
  const bool draw = colour >= 0;
  if (draw) put_pixel(m, x0, y0, colour);
  const int count = step_line(x0, y0, x1, y1, [&](int x, int y) {
    if (draw) put_pixel(m, x, y, colour);
  });
  if (draw) put_pixel(m, x1, y1, colour);
  return static_cast<int16_t>(count);
}

void draw_recorded_line(Program& p, int x0, int y0, int x1, int y1, int colour, PixelWriter& w,
                        LineEnds ends, LineStyle style) {
  Recorder r(p, w);
  r.line(x0, y0, x1, y1, colour, records_first(ends), records_last(ends),
         style == LineStyle::Dotted);
  r.finish(p, w);
}

void record_pixel(Program& p, int x, int y, int colour, LineStyle style, PixelWriter& w) {
  Recorder r(p, w);
  r.record(x, y, colour, style == LineStyle::Dotted);
  r.finish(p, w);
}

void draw_bezier(Program& p, PixelWriter& w, const Curve& c) {
  const Point p0 = screen_point(p, c.start), p1 = screen_point(p, c.control1);
  const Point p2 = screen_point(p, c.control2), p3 = screen_point(p, c.end);
  const AxisCoefficients cx = axis_coefficients(p0.x, p1.x, p2.x, p3.x);
  const AxisCoefficients cy = axis_coefficients(p0.y, p1.y, p2.y, p3.y);
  const bool viewscreen = in_viewscreen(p);
  const bool dotted = line_style_for(c.weight) == LineStyle::Dotted;
  Recorder r(p, w);
  Point prev = p0;
  for (int i = 1; i <= BezierSteps; ++i) {
    const BezierStep& s = BezierStepTable[i];
    const Point next{bezier_coordinate(p0.x, cx.a, cx.b, cx.c, s),
                     bezier_coordinate(p0.y, cy.a, cy.b, cy.c, s)};
    if (viewscreen) {
      const int count = draw_line(p, prev.x, prev.y, next.x, next.y, dotted ? -1 : DrawColour);
      add_viewscreen_pixels(p, count - 1);
    } else {
      // Each joint is recorded once, as the last pixel of the segment ending there; the
      // curve's own end pixels are left to the endpoint markers.
      r.line(prev.x, prev.y, next.x, next.y, DrawColour, false, i < BezierSteps, dotted);
    }
    prev = next;
  }
  if (viewscreen) {
    add_viewscreen_pixels(p, -1);
  } else {
    r.finish(p, w);
  }
}

void draw_curve(Program& p, int curve, CursorCare cursor) {
  Curve& c = p.drawing.curves[curve];
  if (c.kind != KindStraight && c.kind != KindBezier) return;
  CursorLifted lift(p, cursor == CursorCare::KeepOnTop);
  if (c.kind == KindStraight) {
    draw_straight(p, c);
  } else {
    draw_bezier_curve(p, c);
  }
}

void erase_curve(Program& p, int curve) {
  const Curve& c = p.drawing.curves[curve];
  const PixelEntry* base = p.drawing.pixel_store.data();
  restore_pixels(p, base + c.pixels_begin, base + c.pixels_end);
}

void restore_pixels(Program& p, const PixelEntry* begin, const PixelEntry* end) {
  if (end <= begin) return;
  CursorLifted lift(p);
  for (const PixelEntry* e = end; e != begin;) {
    --e;
    put_pixel(p.machine, e->x, e->y, e->under);
  }
}

void repaint_curve(Program& p, int curve, int colour, CurveLook look) {
  const Curve& c = p.drawing.curves[curve];
  const PixelEntry* base = p.drawing.pixel_store.data();
  int k = 0;
  for (const PixelEntry* e = base + c.pixels_begin; e < base + c.pixels_end; ++e, ++k) {
    bool on = true;
    if (look == CurveLook::Dashed) {
      on = k % 4 < 2;  // dashes of two pixels on, two off
    } else if (c.weight < 0) {
      on = k % 2 == 0;  // the construction look
    }
    put_pixel(p.machine, e->x, e->y, on ? colour : 0);
  }
}

namespace {

int find_highlight(const RenderState& r, int curve) {
  for (int i = r.highlight_count - 1; i >= 0; --i) {
    if (r.highlights[static_cast<size_t>(i)].curve == curve) return i;
  }
  return -1;
}

// Drops entry i of the list and its kept colours; later entries close the gap.
void drop_highlight(RenderState& r, int i) {
  const DashedCurve gone = r.highlights[static_cast<size_t>(i)];
  const int32_t size = gone.end - gone.begin;
  const int32_t used = r.highlights[static_cast<size_t>(r.highlight_count) - 1].end;
  std::copy(r.highlight_under.begin() + gone.end, r.highlight_under.begin() + used,
            r.highlight_under.begin() + gone.begin);
  for (int j = i + 1; j < r.highlight_count; ++j) {
    DashedCurve h = r.highlights[static_cast<size_t>(j)];
    h.begin -= size;
    h.end -= size;
    r.highlights[static_cast<size_t>(j) - 1] = h;
  }
  --r.highlight_count;
}

}  // namespace

void highlight_curve(Program& p, int curve) {
  RenderState& r = p.render;
  const Curve& c = p.drawing.curves[static_cast<size_t>(curve)];
  CursorLifted lift(p);
  if (find_highlight(r, curve) < 0 && r.highlight_count <= CurveCapacity) {
    DashedCurve h;
    h.curve = static_cast<int16_t>(curve);
    h.begin =
        r.highlight_count > 0 ? r.highlights[static_cast<size_t>(r.highlight_count) - 1].end : 0;
    h.end = h.begin;
    // Ranges of different curves never overlap, so this always fits; if it ever did not, the
    // dashes would come off by a repaint in the normal look.
    h.kept = c.pixels_end - c.pixels_begin <= PixelCapacity - h.begin;
    for (int32_t i = c.pixels_begin; h.kept && i < c.pixels_end; ++i) {
      const PixelEntry& e = p.drawing.pixel_store[static_cast<size_t>(i)];
      r.highlight_under[static_cast<size_t>(h.end++)] =
          PixelEntry{e.x, e.y, static_cast<int16_t>(get_pixel(p.machine, e.x, e.y))};
    }
    r.highlights[static_cast<size_t>(r.highlight_count++)] = h;
  }
  repaint_curve(p, curve, DrawColour, CurveLook::Dashed);
}

void unhighlight_curve(Program& p, int curve) {
  RenderState& r = p.render;
  const int i = find_highlight(r, curve);
  if (i < 0) return;
  const DashedCurve& h = r.highlights[static_cast<size_t>(i)];
  CursorLifted lift(p);
  if (!h.kept) repaint_curve(p, curve, DrawColour, CurveLook::Normal);
  // Backwards, so a pixel the curve passes twice gets the colour it had before the first.
  for (int32_t k = h.end; k > h.begin;) {
    const PixelEntry& e = r.highlight_under[static_cast<size_t>(--k)];
    put_pixel(p.machine, e.x, e.y, e.under);
  }
  drop_highlight(r, i);
}

bool is_highlighted(const Program& p, int curve) { return find_highlight(p.render, curve) >= 0; }

void forget_highlight(Program& p, int curve) {
  const int i = find_highlight(p.render, curve);
  if (i >= 0) drop_highlight(p.render, i);
}

void forget_highlights(Program& p) { p.render.highlight_count = 0; }

}  // namespace qg
