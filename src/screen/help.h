// Help screens: the keys of each edit mode and of each selection dialog, cut from one help
// text by a small index. The only code that reads the help text.
#pragma once

#include <array>
#include <cstdint>

namespace qg {

struct Machine;
struct Program;

// 34 sections, each ended by '$'; '\n' ends a line and a pair of '^' encloses a run shown in
// colour 3. No line shows more than 39 characters.
inline constexpr int HelpTextLength = 1062;
extern const char HelpText[HelpTextLength + 1];

// For each distinct section list: its length, then the byte offsets of its sections in
// HelpText. HelpContexts gives, for contexts 0 to 11, the entry where its list starts.
inline constexpr int HelpListEntries = 78;
inline constexpr int HelpContextCount = 12;
extern const std::array<int16_t, HelpListEntries> HelpLists;
extern const std::array<int16_t, HelpContextCount> HelpContexts;

// The text cell where the next run of a help screen goes.
struct HelpCursor {
  int16_t row = 0;
  int16_t col = 0;
};

// Help contexts besides the edit modes, which are contexts 0 to 7 by their EditMode numbers.
inline constexpr int HelpForCurrentMode = -1;
inline constexpr int HelpChoosingEndpoint = 8;
inline constexpr int HelpChoosingCutCurve = 9;
inline constexpr int HelpChoosingSmoothCurve = 10;
inline constexpr int HelpChoosingModifyCurve = 11;

// Shows the keys of `context`; any negative one, as HelpForCurrentMode, those of the edit mode
// now. Saves and clears the whole screen, waits for one key, and gives every byte back.
void show_help(Program& p, int context);
// Writes the section starting at byte `start` of HelpText at `at`, leaving `at` at column 0
// of the row after the section's last line.
void print_help_section(Machine& m, HelpCursor& at, int start);

}  // namespace qg
