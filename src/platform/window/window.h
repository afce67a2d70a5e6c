// The window front end: the emulated PC on a modern desktop.
#pragma once

namespace qg {

struct WindowOptions {
  int scale = 1;            // window size in multiples of 800 x 600 (each screen pixel 2.5 x 3)
  bool fullscreen = false;  // desktop fullscreen from the start
};

// Runs the whole program in a window; returns the process exit code (1 when no display).
int run_window(const WindowOptions& options);

}  // namespace qg
