// Template pictures: an image of the whole screen shown behind the drawing to trace over.
#pragma once

namespace qg {

struct Program;

// Reads 16192 bytes from an open file into the Template buffer: 0 when all were read, -1
// when fewer were (the buffer then keeps the picture it had).
int read_template(Program& p, int handle);
// The file menu's template command: 1 when a template was loaded and the screen redrawn,
// 0 when the user cancelled.
int TMPget(Program& p);

}  // namespace qg
