/*
 * Turns the arguments after the program name into a CommandLine, checking all of them before
 * anything runs. parse_command_line walks the arguments with one Parse record, which holds the
 * output, the error string, the current index and flags for options already seen. take_option
 * handles one argument at a time and may move the index past a value through take_value. Help or
 * version ends the walk at once; otherwise check_combination picks the run kind from the flags and
 * refuses options that belong to the other kind. Every failure goes through Parse::fail, which
 * stores one message.
 */
#include "app/command_line.h"

#include <cctype>

namespace qg {
namespace {

// February has 28 days here; parse_date adds the leap day itself.
constexpr int DaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// In the DOS range, 2000 is a leap year because it divides by 400, even though it also divides by
// 100.
bool is_leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The digits of text[at, at + n) as a number, or -1 when any is not a digit.
int digits_at(std::string_view text, size_t at, size_t n) {
  // Callers must keep at + n within text, because nothing here checks bounds. A sign is not a
  // digit, so "-1" gives -1, which every caller's range check refuses.
  int value = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool parse_scale(std::string_view text, int& scale) {
  // Allowing at most two characters caps the value at 99 before the range check. "08" is taken as
  // 8, and "9" is refused.
  if (text.empty() || text.size() > 2) return false;
  const int value = digits_at(text, 0, text.size());
  if (value < MinWindowScale || value > MaxWindowScale) return false;
  scale = value;
  return true;
}

// The state of a parse: the arguments, where it stands, which options were seen.
struct Parse {
  // These are references, so a Parse must not outlive the arguments, the output or the error
  // string.
  const std::vector<std::string>& args;
  size_t at = 0;
  CommandLine& out;
  std::string& error;
  bool window_option = false;
  bool scale_given = false;
  bool fullscreen_given = false;
  bool pixels_given = false;
  bool script_given = false;
  bool recovery_given = false;
  bool options_ended = false;  // after "--" every argument is a name

  // It always returns false, so `return p.fail(...)` ends the caller with the error set.
  bool fail(std::string text) {
    error = std::move(text);
    return false;
  }
};

// The value after option `name`, into `value`; an option may be given only once.
bool take_value(Parse& p, const std::string& name, std::string& value, bool& given) {
  // Repetition is checked before the missing-value test.
  if (given) return p.fail("option " + name + " is given more than once");
  if (p.at + 1 >= p.args.size()) return p.fail("option " + name + " needs a value");
  // The pre-increment leaves p.at on the value, so the loop's ++p.at steps past it. A value that
  // begins with - is taken as it stands: "--script --help" names a file called --help.
  value = p.args[++p.at];
  given = true;
  return true;
}

bool take_out_file(Parse& p, const std::string& name, std::string& file) {
  // There is no separate flag. An empty name fails at once below, so a non-empty file can only
  // mean the option came earlier.
  bool given = !file.empty();
  if (!take_value(p, name, file, given)) return false;
  if (file.empty()) return p.fail("option " + name + " needs a file name");
  return true;
}

// The one drawing the command line may name.
bool take_drawing(Parse& p, const std::string& name) {
  if (!p.out.drawing.empty()) {
    return p.fail("unexpected argument \"" + name + "\": one drawing at most (see --help)");
  }
  p.out.drawing = name;
  return true;
}

// One option, or the drawing, at p.at. Returns false on an error.
bool take_option(Parse& p) {
  const std::string& arg = p.args[p.at];
  CommandLine& out = p.out;
  // After --, any non-empty argument is a drawing, even a second "--". An empty argument is never
  // a drawing and reaches the final error.
  if (!arg.empty() && (p.options_ended || arg[0] != '-')) return take_drawing(p, arg);
  if (arg == "--" && !p.options_ended) {
    p.options_ended = true;
    return true;
  }
  std::string value;
  if (arg == "--scale") {
    p.window_option = true;
    if (!take_value(p, arg, value, p.scale_given)) return false;
    if (!parse_scale(value, out.window.scale)) {
      return p.fail("--scale takes a whole number from 1 to 8, not \"" + value + "\"");
    }
    return true;
  }
  if (arg == "--fullscreen") {
    if (p.fullscreen_given) return p.fail("option --fullscreen is given more than once");
    // --fullscreen takes no value, so it checks repetition itself instead of through take_value.
    p.window_option = p.fullscreen_given = out.window.fullscreen = true;
    return true;
  }
  if (arg == "--pixels") {
    p.window_option = true;
    if (!take_value(p, arg, value, p.pixels_given)) return false;
    if (value == "sharp") {
      out.window.pixels = PixelScaling::Sharp;
    } else if (value == "nearest") {
      out.window.pixels = PixelScaling::Nearest;
    } else {
      return p.fail("--pixels takes sharp or nearest, not \"" + value + "\"");
    }
    return true;
  }
  if (arg == "--script") {
    if (!take_value(p, arg, out.script.file, p.script_given)) return false;
    if (out.script.file.empty()) return p.fail("option --script needs a file name");
    return true;
  }
  if (arg == "--date") {
    // The --date flag lives in the script options, and check_combination reads it to refuse --date
    // without --script.
    if (!take_value(p, arg, value, out.script.date_given)) return false;
    if (!parse_date(value, out.script.date)) {
      return p.fail("--date takes a real day as YYYY-MM-DD (years 1980 to 2099), not \"" + value +
                    "\"");
    }
    return true;
  }
  if (arg == "--recovery-dir") {
    if (!take_value(p, arg, out.script.recovery_dir, p.recovery_given)) return false;
    if (out.script.recovery_dir.empty()) return p.fail("option --recovery-dir needs a directory");
    // The directory is copied into both option sets, because this option is allowed in either kind
    // of run.
    out.window.recovery_dir = out.script.recovery_dir;
    return true;
  }
  if (arg == "--out-vram") return take_out_file(p, arg, out.script.out_vram);
  if (arg == "--out-png") return take_out_file(p, arg, out.script.out_png);
  if (arg == "--out-state") return take_out_file(p, arg, out.script.out_state);
  // A lone "-" ends up here as an unknown option.
  if (!arg.empty() && arg[0] == '-') return p.fail("unknown option " + arg + " (see --help)");
  return p.fail("unexpected argument \"" + arg + "\" (see --help)");
}

// Options that belong to one kind of run only.
bool check_combination(Parse& p) {
  const CommandLine& out = p.out;
  // This runs only after every argument has been taken, so the order of options on the command
  // line does not matter.
  if (p.script_given) {
    if (p.window_option) {
      return p.fail("--scale, --fullscreen and --pixels are for the window, not for --script");
    }
    p.out.kind = RunKind::Script;
    // The drawing is copied into the option set that the chosen run kind uses.
    p.out.script.drawing = out.drawing;
    return true;
  }
  if (out.script.date_given) return p.fail("--date needs --script");
  if (!out.script.out_vram.empty() || !out.script.out_png.empty() ||
      !out.script.out_state.empty()) {
    return p.fail("--out-vram, --out-png and --out-state need --script");
  }
  p.out.kind = RunKind::Window;
  p.out.window.drawing = out.drawing;
  return true;
}

}  // namespace

bool parse_date(std::string_view text, DosDate& date) {
  // Only the exact layout passes: "2024-2-29" and "2024-02-29x" both fail the size test.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const int year = digits_at(text, 0, 4);
  const int month = digits_at(text, 5, 2);
  const int day = digits_at(text, 8, 2);
  if (year < MinDosYear || year > MaxDosYear || month < 1 || month > 12 || day < 1) return false;
  // For example, "2024-02-29" gives 28 + 1 = 29 days and is accepted, while "2023-02-29" gives 28
  // and is refused.
  const int days = DaysInMonth[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
  if (day > days) return false;
  date = DosDate{year, month, day};
  return true;
}

bool parse_command_line(const std::vector<std::string>& args, CommandLine& out,
                        std::string& error) {
  // The output is reset first, so nothing from an earlier call survives into this result.
  out = CommandLine{};
  Parse p{args, 0, out, error};
  for (; p.at < args.size(); ++p.at) {
    // Help and version win at once and skip the later arguments and the combination rules. An
    // error in an earlier argument has already returned, though, and a --help taken as an option's
    // value never reaches this test.
    if (!p.options_ended && (args[p.at] == "--help" || args[p.at] == "--version")) {
      out.kind = args[p.at] == "--help" ? RunKind::Help : RunKind::Version;
      return true;
    }
    if (!take_option(p)) return false;
  }
  return check_combination(p);
}

std::string help_text() {
  // The limits in this text, such as scale 1 to 8, are written as literals and must be kept in
  // step with MinWindowScale, MaxWindowScale and the error messages above.
  return "usage: quillograph [--scale N] [--fullscreen] [--pixels sharp|nearest]\n"
         "                   [--recovery-dir DIR] [DRAWING]\n"
         "       quillograph --script FILE [--date YYYY-MM-DD] [--recovery-dir DIR]\n"
         "                   [--out-vram FILE] [--out-png FILE] [--out-state FILE] [DRAWING]\n"
         "       quillograph export DRAWING OUTPUT [options]  (quillograph export --help)\n"
         "       quillograph template PICTURE OUTPUT.TMP [--invert] [--threshold N]\n"
         "       quillograph --help | --version\n"
         "\n"
         "Without --script the program runs in a window.\n"
         "  --scale N          window size in multiples of 800 x 600, N from 1 to 8 (default 1)\n"
         "  --fullscreen       start in fullscreen\n"
         "  --pixels MODE      sharp (default): every screen pixel the same size, edges smoothed;\n"
         "                     nearest: plain nearest-pixel scaling\n"
         "  --recovery-dir DIR keep the drawing safe in DIR after every change, and offer it at\n"
         "                     the next start if the program did not quit (the window's default:\n"
         "                     $XDG_STATE_HOME/quillograph or ~/.local/state/quillograph; a\n"
         "                     scripted run keeps none without this option)\n"
         "\n"
         "Scripted run: no window and no sound; keys come from a script.\n"
         "  --script FILE      read the keys from FILE (- for standard input)\n"
         "  --date YYYY-MM-DD  the date the program reads from the system (default: today)\n"
         "  --out-vram FILE    when the run ends, write the 16,384 bytes of video memory\n"
         "  --out-png FILE     when the run ends, write the screen as a PNG\n"
         "  --out-state FILE   when the run ends, write the program state as JSON\n"
         "\n"
         "  DRAWING            a drawing file to open at start, as F10 G opens it; a name that\n"
         "                     begins with - goes after --\n"
         "\n"
         "  --help             print this help and exit\n"
         "  --version          print the version and exit\n"
         "\n"
         "Exit status: the program's own (0) when it or its script ends; 1 when a dump could not\n"
         "be written or no window can be opened; 2 for a bad command line, an unreadable script, "
         "a\n"
         "script over 64 MiB or a script syntax error (or memory running out while reading it);\n"
         "3 when memory runs out later.\n";
}

}  // namespace qg
