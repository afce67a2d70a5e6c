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
inline int select_curve_at_endpoint(Program& p, int e, ChoiceFor purpose);
// The same with the offer as numbers: on_screen 1 as for cutting, closed_twice 1 as for
// smoothing.
int select_curve_at_endpoint(Program& p, int e, int on_screen, int closed_twice);
// The "Select: ENTER / Next: SPACE" panel of a choice, opened away from the cursor.
inline void open_selection_panel(Program& p);
inline void close_selection_panel(Program& p);
// Both in one: open 1 opens, 0 closes.
void selection_panel(Program& p, int open);
void start_change(Program& p, int curve);
void delete_curve(Program& p, int curve);

inline int select_curve_at_endpoint(Program& p, int e, ChoiceFor purpose) {
  return select_curve_at_endpoint(p, e, purpose == ChoiceFor::Cutting ? 1 : 0,
                                  purpose == ChoiceFor::Smoothing ? 1 : 0);
}

inline void open_selection_panel(Program& p) { selection_panel(p, 1); }
inline void close_selection_panel(Program& p) { selection_panel(p, 0); }

}  // namespace qg
