// Pictures of a run for outside tools: video memory, the screen as a PNG, the program state
// as JSON. Each writer returns false, with `error` set to one line, when the file cannot be
// written.
#pragma once

#include <string>

namespace qg {

struct Machine;
struct Program;

// The 16,384 bytes of video memory as they stand.
bool write_vram_dump(const Machine& m, const std::string& path, std::string& error);
// The screen in its current colours: 320 x 200 in the graphics modes, 640 x 200 in text modes.
bool write_png_dump(const Machine& m, const std::string& path, std::string& error);
// The program state as one JSON object.
bool write_state_dump(const Program& p, const std::string& path, std::string& error);

// The JSON text write_state_dump writes.
std::string state_json(const Program& p);

}  // namespace qg
