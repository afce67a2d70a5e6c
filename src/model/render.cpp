// Not built yet: every command here is refused until its unit lands.
#include "model/render.h"
#include "screen/panels.h"
#include "shell/program.h"

namespace qg {

// A writer over the PixelStore from entry `begin` up to the store's full capacity, not up to
// pixel_next, so recording can never run past the last entry.
PixelWriter store_writer(Program& p, int32_t begin) {
  return PixelWriter{p.drawing.pixel_store.data() + begin, p.drawing.pixel_store.data() + PixelCapacity, false};
}
// Turns an entry pointer back into its PixelStore index, the form that pixel_next and a curve's
// pixels_begin and pixels_end use; pixel_store.data() + 5 gives 5.
int32_t store_index(const Program& p, const PixelEntry* e) {
  return static_cast<int32_t>(e - p.drawing.pixel_store.data());
}
int16_t draw_line(Program&, int, int, int, int, int) { return 1; }
void draw_recorded_line(Program&, int, int, int, int, int, PixelWriter&, int, int, int) {}
void record_pixel(Program&, int, int, int, int, PixelWriter&) {}
void draw_bezier(Program&, PixelWriter&, const Curve&) {}
void draw_curve(Program&, int, int) {}
void erase_curve(Program&, int) {}
void restore_pixels(Program&, const PixelEntry*, const PixelEntry*) {}
void repaint_curve(Program&, int, int, int) {}

}  // namespace qg
