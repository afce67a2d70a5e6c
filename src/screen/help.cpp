/*
 * Builds the help screens. show_help saves and blanks the whole screen, then turns a context into
 * a list of section offsets through HelpContexts and HelpLists. It has print_help_section write
 * each section of HelpText in turn, with all sections sharing one HelpCursor, so each one starts
 * on the row after the previous one. Within a section, plain text and key names enclosed in '^' go
 * out as separate runs in colours 1 and 3. Once a key is read, the screen comes back from
 * help_save_under.
 */
#include "screen/help.h"

#include <string_view>

#include "platform/machine.h"
#include "program/program.h"
#include "screen/panels.h"

namespace qg {
namespace {

constexpr PanelRect HelpPanel{0, 0, 320, 199};  // the whole screen
constexpr int HelpWrapColumn = 39;
// A run is cut at 40 characters: plain characters beyond that are dropped, and a highlighted run
// ends early.
constexpr int HelpRunCapacity = 40;
constexpr int PromptRow = 24;
constexpr int PlainColour = 1;
constexpr int KeyColour = 3;
constexpr char SectionEnd = '$';
constexpr char Highlight = '^';

// Section starts in HelpText, by section number.
// clang-format off
enum : int16_t {
  // Each value is the byte offset just past a '$' in HelpText. The first section, "^Esc^ quit
  // Quillograph$", is 23 bytes long, so GoToFree is 23. Any edit to the text shifts every later
  // offset.
  QuitQuillograph = 0, GoToFree = 23, GoToCut = 40, FreeOrStopSmoothing = 56,
  MoveCursor = 91, AlongCurve = 117, AlongTangent = 153, CursorIncrement = 191,
  CursorToEndpoint = 224, Scroll = 254, Magnify = 285, Demagnify = 325,
  DefineEndpoint = 346, OtherControlPoint = 367, DefineCurve = 407, ModificationMenu = 425,
  CutCurve = 454, PaletteMenu = 469, FileMenu = 497, ClearScreen = 524, RedrawScreen = 539,
  RemoveDrawing = 555, TemplateOnOff = 582, ViewscreenOnOff = 600, Toggles = 620,
  Boxes = 738, Smooth = 804, ChooseEndpoint = 813, ChooseCurve = 865, SmoothingTitle = 910,
  ModificationTitle = 921, CuttingTitle = 935, StopChoosing = 1024, MemoryBox = 1044,
};
// clang-format on

// Draws a run at the cursor and moves the cursor past it.
void put_run(Machine& m, HelpCursor& at, std::string_view run, int colour) {
  const int length = static_cast<int>(run.size());
  // The run's length is passed as the limit, and the cursor then moves on by that length, so the
  // next run on the line starts right after it.
  draw_text(m, at.col, at.row, colour, run, HelpWrapColumn, length);
  at.col = static_cast<int16_t>(at.col + length);
}

void end_line(HelpCursor& at) {
  at.col = 0;
  ++at.row;
}

}  // namespace

const char HelpText[HelpTextLength + 1] =
    "^Esc^ quit Quillograph$"
    "^Esc^ go to FREE$"
    "^Esc^ go to CUT$"
    "^Esc^ go to FREE or stop smoothing$"
    "^Cursor Keys^ move cursor$"
    "^<^ and ^>^ move cursor along curve$"
    "^<^ and ^>^ move cursor along tangent$"
    "^Ins^ cursor increment (1 or 10)$"
    "^Del^ move cursor to endpoint$"
    "^Shift^ + ^Cursor Keys^ scroll$"
    "^+^ magnify screen/center for 300% VIEW$"
    "^-^ demagnify screen$"
    "^F1^ define endpoint$"
    "^F2^ move cursor to other control point$"
    "^F3^ define curve$"
    "^F4^ curve modification menu$"
    "^F5^ cut curve$"
    "^F9^ palette selection menu$"
    "^F10^ file operations menu$"
    "^C^lear screen$"
    "re^D^raw screen$"
    "^R^emove/^R^estore drawing$"
    "^T^emplate on/off$"
    "^V^iewscreen on/off$"
    "^A^utomatic smoothing\n"
    "^E^rase tangent lines\n"
    "^H^ear speaker/see error messages\n"
    "^I^ncrements (pixels or internal units)$"
    "^L^ineweight menu\n"
    "^P^osition box\n"
    "^W^hat's happening? (status box)$"
    "^S^mooth$"
    "^Space^ go to next endpoint\n"
    "^Enter^ select endpoint$"
    "^Space^ show next curve\n"
    "^Enter^ select curve$"
    "SMOOTHING\n$"
    "MODIFICATION\n$"
    "CUTTING\n"
    "\n"
    " NOTE: to cut a curve, BOTH endpoints &\n"
    " BOTH control points must be on screen\n$"
    "^Esc^ stop choosing$"
    "Memory ^U^sed box$";

// clang-format off
const std::array<int16_t, HelpListEntries> HelpLists = {
    // 0: Free
    19, QuitQuillograph, MoveCursor, CursorIncrement, CursorToEndpoint, Scroll, Magnify,
    Demagnify, DefineEndpoint, ModificationMenu, CutCurve, PaletteMenu, FileMenu, ClearScreen,
    RedrawScreen, RemoveDrawing, TemplateOnOff, ViewscreenOnOff, Toggles, Boxes,
    // 20: LineFirstEnd, LineFollow
    8, FreeOrStopSmoothing, MoveCursor, CursorIncrement, CursorToEndpoint, DefineEndpoint,
    Smooth, Toggles, Boxes,
    // 29: CurveStraight, CurveShaping
    9, FreeOrStopSmoothing, MoveCursor, AlongTangent, CursorIncrement, OtherControlPoint,
    DefineCurve, Smooth, Toggles, Boxes,
    // 39: CutWalk
    6, GoToFree, AlongCurve, CursorIncrement, DefineEndpoint, Toggles, Boxes,
    // 46: CutFirstCurve
    7, GoToCut, AlongTangent, CursorIncrement, OtherControlPoint, DefineCurve, Toggles, Boxes,
    // 54: Viewscreen
    8, QuitQuillograph, PaletteMenu, FileMenu, RemoveDrawing, TemplateOnOff, ViewscreenOnOff,
    Toggles, MemoryBox,
    // 63: choosing an endpoint
    2, StopChoosing, ChooseEndpoint,
    // 66: choosing a curve to cut
    3, CuttingTitle, StopChoosing, ChooseCurve,
    // 70: choosing a curve to smooth
    3, SmoothingTitle, StopChoosing, ChooseCurve,
    // 74: choosing a curve to modify
    3, ModificationTitle, StopChoosing, ChooseCurve,
};

// One entry per context. Contexts 1 and 2 share the list at entry 20, and contexts 3 and 4 share
// the one at 29.
const std::array<int16_t, HelpContextCount> HelpContexts = {
    0, 20, 20, 29, 29, 39, 46, 54, 63, 66, 70, 74,
};
// clang-format on

void print_help_section(Machine& m, HelpCursor& at, int start) {
  char run[HelpRunCapacity];
  int length = 0;
  for (int i = start; i < HelpTextLength; ++i) {
    const char c = HelpText[i];
    if (c == SectionEnd) break;
    // A '\n' flushes the pending plain run and moves to the next row. A section ending in "\n$",
    // such as "SMOOTHING\n$", therefore leaves one blank row, because the final flush below ends
    // another line.
    if (c == '\n') {
      put_run(m, at, {run, static_cast<size_t>(length)}, PlainColour);
      end_line(at);
      length = 0;
    } else if (c == Highlight) {
      // A highlight first flushes the plain text before it, then copies up to the closing '^'. For
      // "^Esc^ quit", "Esc" goes out in colour 3 at column 0, and " quit" starts at column 3.
      if (length > 0) put_run(m, at, {run, static_cast<size_t>(length)}, PlainColour);
      length = 0;
      // The copy also stops at '$'. It leaves i on the last copied byte, so the loop's next step
      // finds the '$' and ends the section.
      while (HelpText[i + 1] != Highlight && HelpText[i + 1] != SectionEnd &&
             length < HelpRunCapacity) {
        run[length++] = HelpText[++i];
      }
      if (HelpText[i + 1] == Highlight) ++i;  // the closing '^' is not shown
      put_run(m, at, {run, static_cast<size_t>(length)}, KeyColour);
      length = 0;
    } else if (length < HelpRunCapacity) {
      run[length++] = c;
    }
  }
  // Flushes whatever plain text followed the last break, even if there is none, and ends the line,
  // so the next section begins at column 0 of a fresh row.
  put_run(m, at, {run, static_cast<size_t>(length)}, PlainColour);
  end_line(at);
}

void show_help(Program& p, int context) {
  Machine& m = p.machine;
  uint8_t* save = p.screen.help_save_under.data();
  open_panel(m, HelpPanel, 0, NoFrame, save);
  // Any negative context, not only HelpForCurrentMode, stands for the current edit mode.
  if (context < 0) context = p.edit.edit_mode;
  // Out-of-range contexts are clamped, so a context of 12 or more shows context 11's list.
  const int list = HelpContexts[clamp(context, 0, HelpContextCount - 1)];
  HelpCursor at;
  // HelpLists[list] is the count and the offsets follow it, so k runs from 1 to the count
  // inclusive. For context 8, the list at 63 has count 2 and shows StopChoosing, then
  // ChooseEndpoint.
  for (int k = 1; k <= HelpLists[list]; ++k) print_help_section(m, at, HelpLists[list + k]);
  // The prompt is exactly 39 characters, filling the whole wrap width.
  draw_text(m, 0, PromptRow, KeyColour, "PRESS ANY KEY TO RETURN TO YOUR DRAWING", HelpWrapColumn,
            HelpWrapColumn);
  // The key itself is discarded: any key returns to the drawing.
  kbd_read(m);
  close_panel(m, HelpPanel, save);
}

}  // namespace qg
