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
  bool date_given = false;
  int dpi = DefaultDpi;
  bool help = false;
};

// A size as the dialog reads it: its first characters, 0 when they are no number.
float size_answer(const std::string& text) {
  float v = 0.0f;
  parse_float(text.substr(0, SizeLength).c_str(), v);
  return v;
}

bool parse_dpi(const std::string& text, int& dpi) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < 1 || v > MaxDpi) return false;
  dpi = static_cast<int>(v);
  return true;
}

// One option with its value at args[i]; false with `error` set when it is wrong.
bool take_option(const std::vector<std::string>& args, size_t& i, ExportRequest& r,
                 std::string& error) {
  const std::string& name = args[i];
  PageAnswers& a = r.answers;
  if (name == "--landscape") return a.landscape = true;
  if (name == "--scale-weights") return a.scale_weights = true;
  if (name == "--skew-weights") return a.skew_weights = true;
  if (name == "--help") return r.help = true;
  const bool takes_value = name == "--width" || name == "--height" || name == "--creator" ||
                           name == "--title" || name == "--date" || name == "--dpi";
  if (!takes_value) {
    error = "export: unknown option " + name;
    return false;
  }
  if (i + 1 >= args.size()) {
    error = "export: option " + name + " needs a value";
    return false;
  }
  const std::string& value = args[++i];
  if (name == "--width") a.width = size_answer(value), a.width_given = true;
  if (name == "--height") a.height = size_answer(value), a.height_given = true;
  if (name == "--creator") a.creator = value;
  if (name == "--title") a.title = value;
  if (name == "--date") a.date = value, r.date_given = true;
  if (name == "--dpi" && !parse_dpi(value, r.dpi)) {
    error = "export: --dpi needs a whole number from 1 to " + std::to_string(MaxDpi);
    return false;
  }
  return true;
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
