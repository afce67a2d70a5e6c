// The web front end: the emulated PC in a browser page. Keys come from the page's canvas, time
// from the browser's clock, the bell from the page's audio, and the program's files live in the
// browser's storage. The page (web/) owns the canvas, the storage and the Open and Download
// buttons; this side decides what to show and when, exactly as the window does.
#pragma once

namespace qg {

// Where the page puts the title picture before the program starts, and the directory the
// program works in (its files, kept in the browser's storage).
inline constexpr char WebProgramPath[] = "/data/quillograph";
inline constexpr char WebWorkingDirectory[] = "/drawings";

// Runs the whole program in the page; returns its exit code. While it waits for a key or the
// clock it hands control back to the browser, which resumes it on the next key or tick.
int run_web();

}  // namespace qg
