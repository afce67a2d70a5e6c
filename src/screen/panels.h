// Text on the graphics screen, panels that keep and give back the bytes they cover, the
// message line and the reaction to a refused key.
#pragma once

#include <cstdint>
#include <string_view>

namespace qg {

struct Machine;
struct Program;

inline constexpr int MessageWrapColumn = 39;
inline constexpr int MessageMaxLength = 38;

// Writes up to `max_length` characters of `text` from (col, row), wrapping after
// `wrap_column`, then blanks (colour 0) the rest of `max_length` when the column reached is
// below it. Leaves the BIOS cursor after the last character written.
void draw_text(Machine& m, int col, int row, int colour, std::string_view text, int wrap_column,
               int max_length);

// A panel's rectangle by its corners (x0, y0) and (x1, y1), both inside it. Each panel names
// its rectangle once, so that it closes exactly where it opened.
struct PanelRect {
  int x0, y0, x1, y1;
};

// The top rows where messages, prompts and the menus of the top line appear; they all keep
// what they cover in ScreenState::message_save_under.
inline constexpr PanelRect MessagePanel{0, 0, 320, 31};

inline constexpr int NoFrame = -1;  // as open_panel's frame: the panel gets no frame

// Saves the bytes under `r` into `save` (even rows, then odd rows), fills it (fill 0..3, else
// none) and frames it (frame 0..3, else none). x is rounded down to whole bytes; the rectangle
// is clamped to the screen; an empty one does nothing.
void open_panel(Machine& m, const PanelRect& r, int fill, int frame, uint8_t* save);
// Gives back what open_panel with the same rectangle saved.
void close_panel(Machine& m, const PanelRect& r, const uint8_t* save);
// Bytes open_panel keeps for a rectangle.
int panel_bytes(const PanelRect& r);

// The message line with "Press any key to continue"; a fatal message ends the program
// after setting the start video mode back.
void show_message(Program& p, std::string_view text, bool fatal = false);
void wait_key_prompt(Program& p);
// A beep unless ErrorSignal is -1. Never draws.
void refuse_key(Program& p);
// refuse_key, and the message too when ErrorSignal is 1.
void refuse_with_message(Program& p, std::string_view text);

inline int clamp(int v, int low, int high) { return v < low ? low : (v < high ? v : high); }

// Sets the start video mode back and ends the program with exit code 0; a fatal message
// shown before goes with the end, for the front end to pass on.
[[noreturn]] void end_program(Program& p, std::string_view fatal_message = {});

}  // namespace qg
