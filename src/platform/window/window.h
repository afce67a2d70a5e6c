// The window front end: the emulated PC on a modern desktop.
#pragma once

#include <string>

namespace qg {

// How screen pixels become window pixels. Sharp: an integer enlargement with nearest
// sampling, then a smooth scale to the picture's size, so every column and row is as wide as
// the next. Nearest: nearest sampling straight to the picture's size.
enum class PixelScaling { Sharp, Nearest };

struct WindowOptions {
  int scale = 1;            // window size in multiples of 800 x 600 (each screen pixel 2.5 x 3)
  bool fullscreen = false;  // desktop fullscreen from the start
  PixelScaling pixels = PixelScaling::Sharp;
  std::string recovery_dir;  // empty: the user's state directory
  std::string drawing;       // a drawing to open at start; empty: none
};

// The executable that holds the window, beside the one that runs scripts.
inline constexpr char WindowProgramName[] = "quillograph-window";

// Runs the whole program in a window; returns the process exit code (1 when no display).
int run_window(const WindowOptions& options);

}  // namespace qg
