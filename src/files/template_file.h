// Template pictures: an image of the whole screen shown behind the drawing to trace over.
#pragma once

#include <cstdint>
#include <vector>

#include "files/picture_template.h"

namespace qg {

struct Machine;
struct Program;

// Reads 16192 bytes from an open file into the Template buffer: 0 when all were read, -1
// when fewer were (the buffer then keeps the picture it had).
int read_template(Program& p, int handle);
// Reads an open file to its end (or a little past MaxPictureBytes); false on a read error.
bool read_whole_file(Machine& m, int handle, std::vector<uint8_t>& out);
// A file's bytes as a template: a PNG, JPEG, BMP or GIF picture converted (by content, not
// name), otherwise the first TemplateSize bytes of a template file. False when neither, and
// for a file that begins like a picture, fails to decode and is not exactly TemplateSize long.
bool template_from_bytes(const std::vector<uint8_t>& bytes, TemplateImage& out);
// The file menu's template command: 1 when a template was loaded and the screen redrawn,
// 0 when the user cancelled.
int TMPget(Program& p);

}  // namespace qg
