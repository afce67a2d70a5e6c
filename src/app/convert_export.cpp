/*
 * Runs the `export` command: the arguments become one ExportRequest, and one drawing is written
 * with them. parse_export walks the arguments once. An argument longer than one character that
 * starts with '-' goes to take_option, which either sets a Switch flag or hands the next argument
 * to take_value. Every other argument is a file name, and exactly two are needed unless --help was
 * given. run_export then puts in today's date when --date was absent, loads the drawing into a new
 * Program, and passes the answers and dpi to export_page.
 */
#include "app/convert_export.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "files/drawing_file.h"
#include "files/eps_export.h"
#include "platform/host_date.h"
#include "platform/script/script_run.h"
#include "program/program.h"
#include "screen/line_input.h"

namespace qg {
namespace {

constexpr int DefaultDpi = 300;
constexpr int MaxDpi = 2400;      // a letter page is then some 20,000 pixels across
constexpr size_t SizeLength = 8;  // the dialog reads sizes of at most this many characters

struct ExportRequest {
  std::string drawing, output;
  PageAnswers answers;
  // Set by --date even when its value is empty, so that an empty date is kept and not replaced by
  // today's.
  bool date_given = false;
  int dpi = DefaultDpi;
  bool help = false;
};

// A size as the dialog reads it: its first characters, 0 when they are no number.
float size_answer(const std::string& text) {
  float v = 0.0f;
  // The text is cut before parsing, so a longer value such as "10.1234567" is read as its first
  // eight characters, "10.12345".
  parse_float(text.substr(0, SizeLength).c_str(), v);
  return v;
}

bool parse_dpi(const std::string& text, int& dpi) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // An empty text, trailing characters ("300dpi" stops at 'd') and values outside 1 to 2400 all
  // fail and leave `dpi` as it was. Leading spaces or a '+' are accepted by strtol, so " +300"
  // gives 300.
  if (text.empty() || *end != '\0' || v < 1 || v > MaxDpi) return false;
  dpi = static_cast<int>(v);
  return true;
}

// The options that stand alone, each the Y of one question (or --help).
struct Switch {
  const char* name;
  // In each entry exactly one of the two member pointers is set: `request` for a flag of the
  // request itself, `answer` for a PageAnswers flag. take_option tests `request` first.
  bool ExportRequest::*request;
  bool PageAnswers::*answer;
};

constexpr Switch Switches[] = {
    {"--landscape", nullptr, &PageAnswers::landscape},
    {"--scale-weights", nullptr, &PageAnswers::scale_weights},
    {"--skew-weights", nullptr, &PageAnswers::skew_weights},
    {"--help", &ExportRequest::help, nullptr},
};

// Option `name` with its `value`; false when it is no such option or the value is bad.
bool take_value(const std::string& name, const std::string& value, ExportRequest& r) {
  PageAnswers& a = r.answers;
  if (name == "--width") {
    a.width = size_answer(value);
    a.width_given = true;
  } else if (name == "--height") {
    a.height = size_answer(value);
    a.height_given = true;
  } else if (name == "--date") {
    a.date = value;
    r.date_given = true;
  } else if (name == "--creator") {
    a.creator = value;
  } else if (name == "--title") {
    a.title = value;
  } else if (name == "--dpi") {
    return parse_dpi(value, r.dpi);
  } else {
    return false;
  }
  return true;
}

// The option at args[i], and its value after it; false with `error` set when it is wrong.
bool take_option(const std::vector<std::string>& args, size_t& i, ExportRequest& r,
                 std::string& error) {
  const std::string& name = args[i];
  // Switches take no value, so giving one twice only sets it again.
  for (const Switch& s : Switches) {
    if (name != s.name) continue;
    (s.request ? r.*s.request : r.answers.*s.answer) = true;
    return true;
  }
  // When the option is the last argument, take_value runs on a throwaway request with a made-up
  // "1" only to tell the two errors apart. "--width" at the end gives "needs a value", and
  // "--wdth" gives "unknown option". `r` stays unchanged either way.
  if (i + 1 >= args.size()) {
    ExportRequest scratch;
    error = take_value(name, "1", scratch) ? "export: option " + name + " needs a value"
                                           : "export: unknown option " + name;
    return false;
  }
  // Advancing `i` here makes parse_export's loop skip the value. A value that starts with '-' is
  // still taken, so "--title -x" gives the title "-x".
  const std::string& value = args[++i];
  if (take_value(name, value, r)) return true;
  // --dpi is the only known option whose value can be refused, because the others accept any text.
  // Every other failure must therefore be an unknown name.
  error = name == "--dpi" ? "export: --dpi needs a whole number from 1 to " + std::to_string(MaxDpi)
                          : "export: unknown option " + name;
  return false;
}

bool parse_export(const std::vector<std::string>& args, ExportRequest& r, std::string& error) {
  std::vector<std::string> files;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i].size() > 1 && args[i][0] == '-') {
      if (!take_option(args, i, r, error)) return false;
    } else {
      files.push_back(args[i]);
    }
  }
  // Every argument has been checked by now, so "--help" next to a bad option still fails. Help
  // alone needs no file names.
  if (r.help) return true;
  if (files.size() != 2) {
    error = "export needs a drawing file and an output file";
    return false;
  }
  r.drawing = files[0];
  r.output = files[1];
  return true;
}

}  // namespace

int run_export(const std::vector<std::string>& args) {
  ExportRequest r;
  std::string error;
  if (!parse_export(args, r, error)) {
    report_line(error);
    return ExitBadCommandLine;
  }
  if (r.help) {
    std::fputs(export_help_text().c_str(), stdout);
    return 0;
  }
  if (!r.date_given) r.answers.date = default_date(host_local_date());
  const auto program = std::make_unique<Program>();
  if (const char* problem = load_drawing(*program, r.drawing.c_str())) {
    report_line(r.drawing + ": " + problem);
    return 1;
  }
  const char* problem = export_page(*program, r.answers, r.output.c_str(), r.dpi);
  if (!problem) return 0;
  const std::string text = problem;
  // Width and height refusals count as command-line faults (exit 2) and are printed bare. Any
  // other problem is prefixed with the output name and exits 1.
  if (text == "ILLEGAL WIDTH" || text == "ILLEGAL HEIGHT") {
    report_line(text);
    return ExitBadCommandLine;
  }
  report_line(r.output + ": " + text);
  return 1;
}

std::string export_help_text() {
  return "usage: quillograph export DRAWING OUTPUT [--landscape] [--width IN] [--height IN]\n"
         "                          [--scale-weights] [--skew-weights] [--creator TEXT]\n"
         "                          [--title TEXT] [--date TEXT] [--dpi N]\n"
         "\n"
         "Writes the drawing as the export command does, the answers given as options.\n"
         "OUTPUT ending in .svg, .pdf or .png (any case) writes that format; any other name EPS.\n"
         "  --landscape        landscape orientation\n"
         "  --width IN         drawing width in inches (default 8, landscape 10.5)\n"
         "  --scale-weights    line weights scale with the width\n"
         "  --height IN        height in inches, for irregular scaling\n"
         "  --skew-weights     line weights skew with the height\n"
         "  --creator TEXT     the creator, --title TEXT the title\n"
         "  --date TEXT        the creation date (default: today as M-D-YY)\n"
         "  --dpi N            PNG resolution, 1 to 2400 (default 300)\n"
         "\n"
         "Exit status: 0 when written; 1 when the drawing cannot be loaded or the output not\n"
         "written; 2 for a bad command line or an illegal width or height.\n";
}

}  // namespace qg
