// Endpoint markers (rings of eight pixels that keep what they cover) and the tangent lines
// of smoothing, both taken off in the reverse order in which they went on.
#pragma once

namespace qg {

struct Program;

int draw_endpoint_markers(Program& p);
void erase_endpoint_marker(Program& p, int endpoint);
void mark_endpoint(Program& p, int end);
void mark_cursor_point(Program& p);
void remove_new_endpoint_marker(Program& p, int end);
void draw_tangent(Program& p, int end);
void erase_tangent(Program& p, int end);

}  // namespace qg
