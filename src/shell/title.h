// The start-up show between graphics and the command loop: the title picture, then the
// sign-on notice in text mode. The only code that reads "qgst.ovr".
#pragma once

#include <cstdint>
#include <string>

namespace qg {

struct Machine;
struct Program;

inline constexpr uint32_t TitleTicks = 54;    // about three seconds
inline constexpr uint32_t SignOnTicks = 364;  // about twenty seconds

// Shows the title picture, then the sign-on notice; ends the program through a fatal
// message when "qgst.ovr" is missing or not a title picture. Leaves mode 4, EditMode Free,
// the drawing empty and the template absent.
void show_title_and_sign_on(Program& p);
// The first half of that: the title picture read from `path` and shown in the graphics mode
// start-up has set, in Viewscreen, as it stays on the screen until the sign-on. Ends the
// program through the same fatal messages.
void show_title_picture(Program& p, const std::string& path);
// Returns once the BIOS tick count has advanced by n since the call; keys typed meanwhile
// stay waiting.
void wait_ticks(Machine& m, uint32_t n);
// The notice on the 80 x 25 text screen, the wait, the prompt and its key; back to mode 4.
void show_sign_on(Program& p);
// The notice as written to standard output: exactly text rows 0 to 23.
std::string sign_on_notice();

}  // namespace qg
