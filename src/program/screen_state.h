// Screen-side state: the buffers that keep what panels cover, the pixels under the cursor
// marker, the information boxes' switches and the recorded-pixel dot phase.
#pragma once

#include <array>
#include <cstdint>

#include "model/drawing.h"

namespace qg {

inline constexpr int HelpSaveUnderSize = 16192;
inline constexpr int MessageSaveUnderSize = 2560;
inline constexpr int BoxSaveUnderSize = 2058;
inline constexpr int StatusSaveUnderOffset = 483;  // the status box keeps its bytes from here
inline constexpr int CursorMarkerPixels = 13;

struct ScreenState {
  std::array<uint8_t, HelpSaveUnderSize> help_save_under{};
  std::array<uint8_t, MessageSaveUnderSize> message_save_under{};
  std::array<uint8_t, BoxSaveUnderSize> box_save_under{};
  // The pixels under the cursor marker now on screen; under is -1 for points off screen.
  std::array<PixelEntry, CursorMarkerPixels> cursor_under{};
  // CursorLifted scopes open now (screen/cursor.h): the marker is off while this is above 0.
  int16_t cursor_lifts = 0;
  int16_t position_box_on = 0;
  int16_t status_box_on = 0;
  int16_t memory_box_on = 0;
  uint8_t colour_select = 0;  // last value given to the colour-select register
  int16_t selection_top = 0;  // top y of the open selection panel: 0 or 168
};

inline uint8_t* status_save_under(ScreenState& s) {
  return s.box_save_under.data() + StatusSaveUnderOffset;
}

}  // namespace qg
