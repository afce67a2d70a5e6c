// The emulated PC under the program: CGA video memory, the video, keyboard and clock BIOS,
// the colour-select register and DOS. The core reaches hardware and the outside world only
// through the functions declared here; the front end behind `Machine::front` supplies keys,
// time and sound.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host_files.h"

namespace qg {

class FrontEnd;
class RecoveryStore;

inline constexpr int VramSize = 0x4000;        // 16 KiB at segment B800h
inline constexpr int ScreenImageSize = 16192;  // bytes 0..3F3Fh: the whole mode-4 picture
inline constexpr int OddBankOffset = 0x2000;   // odd scan lines of the graphics modes
inline constexpr int BytesPerGraphicsRow = 80;
inline constexpr int TextColumns = 80;  // text modes 2 and 3
inline constexpr int TextRows = 25;
inline constexpr int GraphicsTextColumns = 40;  // BIOS character grid of modes 4 and 5
inline constexpr int GraphicsTextRows = 25;
inline constexpr int StartVideoModeDefault = 3;  // 80 x 25 colour text, as DOS leaves it

// Byte offset in video memory of scan line y (0..199) of the graphics modes: the lines are
// interlaced, even ones in the bank at 0, odd ones in the bank at OddBankOffset. Everything
// that finds a graphics row in video memory or in a picture of it goes through here.
inline constexpr int row_offset(int y) {
  return (y & 1 ? OddBankOffset : 0) + (y >> 1) * BytesPerGraphicsRow;
}

struct DosDate {
  int year = 2026;
  int month = 1;
  int day = 1;
};

// A file opened through DOS. A file being written collects its bytes in `pending` and hands
// them to its replacement in large pieces; it takes the target's place only when closed whole.
struct MachineFile {
  bool open = false;
  int fd = -1;          // a file opened for reading
  HostReplacement out;  // a file created for writing
  bool text = false;    // LF goes out as CR LF
  bool failed = false;  // a write fell short
  std::string pending;
};
inline constexpr int MaxOpenFiles = 8;

struct Machine {
  std::array<uint8_t, VramSize> vram{};
  int video_mode = StartVideoModeDefault;
  int cursor_row = 0;  // BIOS text cursor of page 0
  int cursor_col = 0;
  uint8_t colour_select_port = 0x30;  // last value written to port 3D9h
  uint8_t bios_colour_select = 0x30;  // BIOS data byte 0040:0066
  int dos_major = 6;                  // reported DOS version
  int dos_minor = 22;
  DosDate date;
  uint64_t beeps = 0;             // bells rung through DOS since start; never wraps
  bool awaiting_command = false;  // the command loop is waiting for its next key
  // Closing the window now may become the program's own quit question: the command loop waits
  // in a state where Esc asks it. During an edit or a dialog a close is refused instead.
  bool close_asks_quit = false;
  std::array<MachineFile, MaxOpenFiles> files{};
  FrontEnd* front = nullptr;
  // Where the host keeps the drawing between runs; none unless the front end gives one.
  RecoveryStore* recovery = nullptr;
  // The file named on the command line, as DOS hands a program its command tail: one drawing
  // to open at start, a host path taken whole. Empty when none was named.
  std::string start_file;
};

// Video BIOS (interrupt 10h).
void bios_set_mode(Machine& m, int mode);            // fn 00h: modes 2, 3, 4, 5; clears the screen
int bios_get_mode(const Machine& m);                 // fn 0Fh
void bios_set_cursor(Machine& m, int row, int col);  // fn 02h, page 0
void bios_get_cursor(const Machine& m, int& row, int& col);  // fn 03h, page 0
// fn 09h: `count` copies of `ch` from the cursor on, in `colour`; the cursor does not move.
// In the graphics modes each cell is painted whole: the glyph in `colour` on colour 0.
void bios_write_char_attr(Machine& m, uint8_t ch, uint8_t colour, int count);
// fn 0Ah: as fn 09h; in text modes the cell attributes are kept.
void bios_write_char(Machine& m, uint8_t ch, uint8_t colour, int count);
void bios_set_background(Machine& m, uint8_t colour);  // fn 0Bh, BH 0: border / background
void bios_set_palette(Machine& m, uint8_t palette);    // fn 0Bh, BH 1: palette 0 or 1
// Teletype output (fn 0Eh) as DOS standard output uses it: CR, LF, BS and BEL act, the
// line wraps after the last column and the screen scrolls at the bottom.
void bios_teletype(Machine& m, uint8_t ch);

// CGA colour-select register (port 3D9h) and its BIOS copy at 0040:0066.
void port_write_colour_select(Machine& m, uint16_t value);
uint8_t bios_data_colour_select(const Machine& m);
void bios_data_set_colour_select(Machine& m, uint8_t value);

// Keyboard BIOS (interrupt 16h). Keys are scan code << 8 | character code.
uint16_t kbd_read(Machine& m);  // fn 00h: waits for a key and removes it
bool kbd_ready(Machine& m);     // fn 01h: whether a key is waiting; removes nothing

// Clock BIOS (interrupt 1Ah, fn 00h): ticks since midnight, about 18.2 a second.
uint32_t clock_ticks(Machine& m);

// DOS (interrupt 21h).
void dos_version(const Machine& m, int& major, int& minor);  // fn 30h
void dos_bell(Machine& m);                                   // fn 02h with character 7
uint8_t dos_direct_input(Machine& m);  // fn 07h: one key, no echo, character code
void dos_write_stdout(Machine& m, std::string_view text);  // onto the current screen
DosDate dos_get_date(const Machine& m);                    // fn 2Ah

// The 8 x 8 glyph of a character: 8 rows top to bottom, bit 7 the leftmost pixel.
const uint8_t* glyph_rows(uint8_t ch);

}  // namespace qg
