// The keys that move the cursor and the window on the sheet: cursor keys, scroll digits, zoom.
#pragma once

namespace qg {

struct Program;

// '+' magnifies (zoom 6 to 3 to 1), '-' demagnifies.
enum class ZoomStep { In, Out };

// Key handlers: a cursor key (a scan code of the keypad's cursor block, scan_codes::Home to
// PgDn), a scroll digit '1'..'9', '+' or '-'.
void move_cursor(Program& p, int scan_code);
void scroll_view(Program& p, char digit);
void zoom_view(Program& p, ZoomStep step);

}  // namespace qg
