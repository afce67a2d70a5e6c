// F4: erase, change or re-weight a curve chosen at an endpoint; the curve choice and
// delete_curve serve smoothing and cutting as well.
#pragma once

namespace qg {

struct Program;

void modification_menu(Program& p);

// What a curve is chosen for. Cutting offers only curves whose four points are all in view;
// smoothing offers a closed curve twice, once for each of its ends.
enum class ChoiceFor { Modifying, Smoothing, Cutting };

// Curve index chosen at endpoint e, or -1; the choice is left highlighted.
int select_curve_at_endpoint(Program& p, int e, ChoiceFor purpose);
// The "Select: ENTER / Next: SPACE" panel of a choice, opened away from the cursor.
void open_selection_panel(Program& p);
// Closes it where it opened, wherever the cursor has gone since.
void close_selection_panel(Program& p);
void start_change(Program& p, int curve);
void delete_curve(Program& p, int curve);

}  // namespace qg
