// F4: erase, change or re-weight a curve chosen at an endpoint; the curve choice and
// delete_curve serve smoothing and cutting as well.
#pragma once

namespace qg {

struct Program;

void modification_menu(Program& p);
// Curve index chosen at endpoint e, or -1; the choice is left highlighted.
int select_curve_at_endpoint(Program& p, int e, int on_screen, int closed_twice);
void selection_panel(Program& p, int open);
void start_change(Program& p, int curve);
void delete_curve(Program& p, int curve);

}  // namespace qg
