// Endpoint markers (rings of eight pixels that keep what they cover) and the tangent lines
// of smoothing, both taken off in the reverse order in which they went on.
#pragma once

namespace qg {

struct Program;

// Rings every live endpoint in colour 3, refilling each marker_under; returns the number of
// endpoint slots scanned. The cursor marker is left alone.
int draw_endpoint_markers(Program& p);
// Puts back what endpoint slot `endpoint`'s ring covered, the cursor marker taken off around it.
void erase_endpoint_marker(Program& p, int endpoint);
// Sets active_end[end].endpoint for the cursor (slot, -1 new, -2 closing on the start) and,
// for a new one, keeps its ring in active_end[end].marker_under and marks it.
void mark_endpoint(Program& p, int end);
// Marks the cursor's point as a new endpoint would be, keeping nothing.
void mark_cursor_point(Program& p);
// Puts back what active_end[end]'s new-endpoint ring covered.
void remove_new_endpoint_marker(Program& p, int end);
// Re-plots active_end[end]'s recorded tangent pixels in colour 3; the record is kept.
void draw_tangent(Program& p, int end);
// Restores the screen under active_end[end]'s tangent, last pixel first.
void erase_tangent(Program& p, int end);

}  // namespace qg
