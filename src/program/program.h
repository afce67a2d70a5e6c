// The whole program's state, owned by one object that is passed to every operation.
// Nothing of the program lives anywhere else.
#pragma once

#include <array>
#include <cstdint>

#include "model/drawing.h"
#include "model/viewport.h"
#include "platform/machine.h"
#include "program/edit_state.h"
#include "program/history_state.h"
#include "program/screen_state.h"

namespace qg {

inline constexpr int TemplateSize = 16192;

// Settings switched by single keys, and the other run-time values with fixed start values.
struct Settings {
  int16_t error_signal = 0;     // 1 beep and message, 0 beep, -1 silent ('H')
  int16_t deferred_update = 0;  // a rubber-band redraw is owed while keys were waiting
  int16_t auto_smooth = 0;      // 'A'
  int16_t tangents_shown = 1;   // 'E'
  int16_t drawing_shown = 1;    // 'R'
  int16_t template_present = 0;
  int16_t template_shown = 0;  // 'T'
  int16_t template_phase = 0;  // 'D': which pixel of a 2 x 2 block zoom 6 shows
  int16_t line_weight = 100;   // hundredths of a point, given to new curves ('L')
  int16_t drw_format = 2;
  float paper_width = 8.5f;  // inches
  float paper_height = 11.0f;
  float paper_margin = 0.25f;
  int16_t start_video_mode = StartVideoModeDefault;
};

// A curve shown dashed, and where the colours its pixels had before are kept.
struct DashedCurve {
  int16_t curve = -1;
  int32_t begin = 0;  // its kept colours: [begin, end) of RenderState::highlight_under
  int32_t end = 0;
  bool kept = true;
};

// Rendering state that outlives a single drawing call.
struct RenderState {
  int16_t dot_phase = 0;           // 3 when the next recorded dotted pixel is written, else 0
  uint16_t viewscreen_pixels = 0;  // pixel count of the last viewscreen redraw
  // The last full redraw could not record every pixel of the drawing: curves on the screen
  // may not be erasable exactly until a redraw fits again.
  bool store_full = false;
  // Curves dashed to be offered or chosen, in the order they were dashed, and what their
  // pixels showed before. Curves occupy disjoint PixelStore ranges, so the colours of all
  // curves dashed at once fit in as many entries as the store has.
  std::array<DashedCurve, CurveCapacity + 1> highlights{};
  int16_t highlight_count = 0;
  std::array<PixelEntry, PixelCapacity> highlight_under{};
};

struct Program {
  Machine machine;
  Settings settings;
  ScreenState screen;
  Drawing drawing;
  RenderState render;
  Viewport view;
  EditState edit;
  DrawingHistory history;
  std::array<uint8_t, TemplateSize> template_image{};

  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
};

}  // namespace qg
