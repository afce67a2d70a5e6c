/*
 * Runs the start-up show. The title picture is read from its data file into the template buffer
 * and shown as a template in Viewscreen. After a timed wait the template and drawing are cleared,
 * and the sign-on notice is written in 80-column text mode, followed by a second wait and a key
 * prompt. The screen then returns to graphics mode 4. Waits are counted in BIOS clock ticks across
 * the midnight wrap, and the notice lines are built to exactly 80 characters, so the text screen
 * wraps them without newlines.
 */
#include "shell/title.h"

#include <string_view>
#include <utility>

#include "files/template_file.h"
#include "model/drawing.h"
#include "platform/data_files.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "program/program.h"
#include "screen/panels.h"
#include "screen/redraw.h"

namespace qg {
namespace {

// load_title requires both marks, and show_title_picture then overwrites them with TitleMarkShown
// before the picture is drawn.
constexpr uint8_t TitleMark = 0xFF;       // the first two bytes of a title picture
constexpr uint8_t TitleMarkShown = 0x55;  // shown instead: the first 8 pixels in colour 1
// The BIOS tick count goes back to 0 at midnight, after this many ticks.
constexpr uint32_t TicksPerDay = 0x1800B0;
constexpr int SignOnMode = 2;
constexpr int PromptIndent = 54;
constexpr int NoticeWidth = TextColumns;
constexpr int NoticeInside = NoticeWidth - 2;

uint32_t ticks_between(uint32_t t0, uint32_t now) {
  // Past midnight the count restarts at 0. For example, t0 = TicksPerDay - 10 and now = 5 give 5 +
  // 10 = 15 ticks.
  if (now >= t0 || t0 >= TicksPerDay) return now - t0;
  return now + (TicksPerDay - t0);  // passed midnight
}

// Reads the title picture into the Template buffer; ends the program when it is unusable.
void load_title(Program& p, const std::string& path) {
  Machine& m = p.machine;
  const int handle = dos_open_read(m, path.c_str());
  // A message with true is the fatal path the header describes.
  if (handle < 0) show_message(p, "CAN'T FIND QGST.OVR", true);
  const int read = read_template(p, handle);
  dos_close(m, handle);
  // The read must succeed (0) and the first two bytes must both be the title mark.
  if (read != 0 || p.template_image[0] != TitleMark || p.template_image[1] != TitleMark) {
    show_message(p, "QGST.OVR CORRUPT", true);
  }
}

// A line of the notice: exactly 80 characters, so the screen wraps it without a newline.
std::string framed(std::string_view text, int indent = 2) {
  std::string line = "|" + std::string(indent, ' ') + std::string(text);
  // Pads, or truncates, to 79 characters, so the closing bar lands in column 80. For example,
  // framed("") gives "|", 78 spaces and "|".
  line.resize(NoticeWidth - 1, ' ');
  return line + "|";
}

// Two keys with what they do, in columns.
std::string keys_line(std::string_view key1, std::string_view what1, std::string_view key2,
                      std::string_view what2) {
  std::string text;
  // The columns total 8 + 32 + 8 + 28 = 76 characters, which with the bar and the two-space indent
  // fill exactly 79.
  for (auto [part, width] : {std::pair{key1, 8}, {what1, 32}, {key2, 8}, {what2, 28}}) {
    std::string column(part);
    column.resize(static_cast<size_t>(width), ' ');
    text += column;
  }
  return framed(text);
}

// One plus sign, 78 fill characters and another plus sign make 80.
std::string rule(char c) { return "+" + std::string(NoticeInside, c) + "+"; }

std::string centred(std::string_view text) {
  // The indent is (78 - length) / 2. The 21-character title gets (78 - 21) / 2 = 28.
  return framed(text, (NoticeInside - static_cast<int>(text.size())) / 2);
}

}  // namespace

void wait_ticks(Machine& m, uint32_t n) {
  const uint32_t t0 = clock_ticks(m);
  // A busy wait that only reads the clock, so keys typed meanwhile are not consumed.
  while (ticks_between(t0, clock_ticks(m)) < n) {
  }
}

std::string sign_on_notice() {
  const std::string version = std::string("version ") + QG_VERSION;
  std::string s;
  // There are 23 lines of 80 characters, for rows 0 to 22, and the closing sentence with its
  // newline takes row 23.
  s += rule('=');
  s += framed("");
  s += centred("Q U I L L O G R A P H");
  s += centred("line art in cubic Bezier curves");
  s += centred(version);
  s += framed("");
  s += rule('-');
  s += framed("");
  s += keys_line("/ or ?", "help on the keys of the moment", "F4", "erase, change or re-weight");
  s += keys_line("F1", "start a curve, F1 to end it", "F5", "cut a curve in two");
  s += keys_line("F2", "the other control point", "Del", "jump to an endpoint");
  s += keys_line("F3", "keep the curve", "+ -", "zoom in and out");
  s += keys_line("S", "smooth where curves meet", "1 to 9", "scroll");
  s += keys_line("F9", "palette", "V", "view the whole drawing");
  s += keys_line("F10", "files: drawings, EPS, template", "Esc", "stop a command; FREE: quit");
  s += keys_line("Ctrl-Z", "undo a change", "Ctrl-Y", "redo it");
  s += framed("");
  s += rule('-');
  s += framed("Copyright (c) 2026 The Quillograph developers.");
  s += framed("Free software under the MIT License: use, copy, change and share it,");
  s += framed("with no warranty of any kind. The full terms are in the file LICENSE.");
  s += framed("");
  s += rule('=');
  s += "  The notice stays for about twenty seconds; a key typed meanwhile is kept.\n";
  return s;
}

void show_sign_on(Program& p) {
  Machine& m = p.machine;
  bios_set_mode(m, SignOnMode);
  dos_write_stdout(m, sign_on_notice());
  wait_ticks(m, SignOnTicks);
  // 79 characters on the last row, so the screen does not scroll.
  dos_write_stdout(m, std::string(PromptIndent, ' ') + "PRESS ANY KEY TO CONTINUE");
  // The key that ends the prompt is taken here, after the wait, so any key typed during the wait
  // answers the prompt.
  dos_direct_input(m);
  // The same graphics mode, background and palette that start_up sets.
  bios_set_mode(m, 4);
  bios_set_background(m, 0);
  bios_set_palette(m, 1);
}

void show_title_picture(Program& p, const std::string& path) {
  // Viewscreen is set before the redraw so the title appears in the viewscreen view, and the
  // template flags make redraw_screen show it.
  p.edit.edit_mode = Viewscreen;
  load_title(p, path);
  p.template_image[0] = TitleMarkShown;
  p.template_image[1] = TitleMarkShown;
  p.settings.template_present = 1;
  p.settings.template_shown = 1;
  redraw_screen(p, CursorCare::Ignore);
}

void show_title_and_sign_on(Program& p) {
  show_title_picture(p, find_data_file("qgst.ovr"));
  wait_ticks(p.machine, TitleTicks);
  // Once the wait ends, the template flags and the drawing are cleared, and the mode goes back to
  // Free, so the title leaves nothing behind.
  p.settings.template_present = 0;
  p.settings.template_shown = 0;
  clear_drawing(p.drawing);
  p.edit.edit_mode = Free;
  show_sign_on(p);
}

}  // namespace qg
