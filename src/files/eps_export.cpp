#include "files/eps_export.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/file_dialog.h"
#include "files/page_render.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "program/program.h"
#include "screen/line_input.h"
#include "screen/panels.h"

namespace qg {
namespace {

constexpr double PortraitWidth = 8.0;  // inches, the start width
constexpr double LandscapeWidth = 10.5;
constexpr double AspectDivisor = 1.3333333333;  // width / height of the sheet, as written
constexpr double PointsPerInch = 72.0;
constexpr double SheetUnitsWide = 960.0;
constexpr double ScaleRounding = 0.00005;
constexpr double YUnitsPerSheetUnit = 1.2;  // 600 sheet units span 720 units of user space
constexpr int SheetBottom = 599;
constexpr double YRounding = 0.0005;
constexpr double WeightsPerPoint = 100.0;
constexpr int NoWeight = -500;  // pen width before the first path
constexpr int NumberLength = 8;
constexpr int LineLength = 256;
constexpr int PngDotsPerInch = 300;

// One export's page geometry: inches, and the stretch factors of the dialog.
struct EpsLayout {
  bool landscape = false;
  double width = 0.0;          // W
  double height = 0.0;         // H
  double line_factor = 1.0;    // F
  double y_stretch = 1.0;      // G, applied to the y values written
  double scale_stretch = 1.0;  // T, applied by the scale operator
  double width_limit = 0.0;
  double height_limit = 0.0;
};

EpsLayout start_layout(const Settings& s, bool landscape) {
  EpsLayout e;
  e.landscape = landscape;
  e.width = landscape ? LandscapeWidth : PortraitWidth;
  e.height = e.width / AspectDivisor;
  const double across = s.paper_width - 2 * s.paper_margin;
  const double down = s.paper_height - 2 * s.paper_margin;
  e.width_limit = landscape ? down : across;
  e.height_limit = landscape ? across : down;
  return e;
}

// The factor the scale operator gets for a drawing `width` inches wide.
float written_scale(double width) {
  return static_cast<float>(PointsPerInch * width / SheetUnitsWide + ScaleRounding);
}

// Scale factors are written with four decimals. One that reads 0.0000 collapses the picture
// to nothing, and readers refuse the file, so sizes that small are illegal.
bool reads_nonzero(double factor) {
  char text[64];
  std::snprintf(text, sizeof text, "%-.4f", factor);
  return std::strtod(text, nullptr) != 0.0;
}

// Reads a number on row 2 after `shown`: -1 on Esc, 0 on Enter alone, 1 with `v` parsed
// (left at 0 when the text is no number).
int read_number(Program& p, const char* question, const char* format, double current, float& v) {
  char shown[48];
  std::snprintf(shown, sizeof shown, format, current);
  ask(p, question, shown);
  char answer[NumberLength + 1];
  const int n = read_line(p, answer, NumberLength);
  if (n <= 0) return n;
  v = 0.0f;
  parse_float(answer, v);
  return 1;
}

bool legal_width(const EpsLayout& e, float v) {
  return v > 0.0f && v <= e.width_limit && reads_nonzero(written_scale(v));
}

// Skewed weights put the height's ratio into the scale operator's second factor.
bool legal_height(const EpsLayout& e, float v) {
  const double stretched = static_cast<double>(written_scale(e.width)) * (v / e.height);
  return v > 0.0f && v <= e.height_limit && reads_nonzero(stretched);
}

// A legal width `v`: the height follows it, and the weights when `scale_weights`.
void set_width(EpsLayout& e, float v, bool scale_weights) {
  const double r = v / e.width;
  e.height = r * e.height;
  e.width = v;
  e.line_factor = scale_weights ? r : 1.0;
}

// A legal height `v`: its ratio stretches the y values, or the scale when `skew_weights`.
void set_height(EpsLayout& e, float v, bool skew_weights) {
  const double r = v / e.height;
  e.y_stretch = skew_weights ? 1.0 : r;
  e.scale_stretch = skew_weights ? r : 1.0;
  e.height = v;
}

int ask_width(Program& p, EpsLayout& e) {
  float v = 0.0f;
  while (v <= 0.0f) {
    const int n =
        read_number(p, "Enter width of drawing", "(Current width: %-4.2f in.) ", e.width, v);
    if (n < 0) return -1;
    if (n == 0) break;
    if (!legal_width(e, v)) {
      v = 0.0f;
      show_problem(p, "ILLEGAL WIDTH");
      continue;
    }
    ask(p, "Scale linewts with drawing width?", "(y/n) ");
    set_width(e, v, answer_yes(p));
  }
  return 0;
}

int ask_height(Program& p, EpsLayout& e) {
  float v = 0.0f;
  while (v <= 0.0f) {
    const int n = read_number(p, "Enter height for irregular scaling",
                              "(Current height: %-4.2f in.) ", e.height, v);
    if (n < 0) return -1;
    if (n == 0) break;
    if (!legal_height(e, v)) {
      v = 0.0f;
      show_problem(p, "ILLEGAL HEIGHT");
      continue;
    }
    ask(p, "Skew linewts irregularly?", "(y/n) ");
    set_height(e, v, answer_yes(p));
  }
  return 0;
}

// ---- Output ----

// Where the lines go: the open file, or (with `text` set) memory, for the other formats.
struct EpsOut {
  Machine& m;
  int handle;
  bool ok = true;
  std::string* text = nullptr;
};

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void put(EpsOut& out, const char* format, ...) {
  if (!out.ok) return;
  char line[LineLength];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof line - 1, format, args);
  va_end(args);
  const int length = n < 0 ? 0 : std::min(n, LineLength - 2);
  line[length] = '\n';  // the text-mode file writes it as CR LF
  if (out.text) {
    out.text->append(line, length + 1);
    return;
  }
  out.ok = dos_write(out.m, out.handle, line, length + 1) == length + 1;
}

struct PageBox {
  double left, bottom, right, top;  // inches from the page's lower left corner
};

PageBox page_box(const Settings& s, const EpsLayout& e) {
  const double pw = s.paper_width, ph = s.paper_height, pm = s.paper_margin;
  if (e.landscape) return {pw - e.height - pm, pm, pw - pm, pm + e.width};
  return {pm, ph - pm - e.height, pm + e.width, ph - pm};
}

int points(double inches) { return static_cast<int>(inches * PointsPerInch); }

void put_bounding_box(EpsOut& out, const PageBox& b) {
  put(out, "%%%%BoundingBox: %d %d %d %d", points(b.left) - 1, points(b.bottom) - 1,
      points(b.right) + 1, points(b.top) + 1);
}

// Asks one header text (row 2 blank): false on Esc.
bool ask_text(Program& p, const char* question, char* text) {
  ask(p, question, "");
  return read_line(p, text, FileNameLength) >= 0;
}

// False when the user cancelled; a failed write ends the questions early (out.ok tells).
bool put_header_texts(Program& p, EpsOut& out) {
  char text[FileNameLength + 2];
  if (!out.ok) return true;
  if (!ask_text(p, "Created by?", text)) return false;
  put(out, "%%%%Creator: %s", text);
  if (!out.ok) return true;
  if (!ask_text(p, "Title?", text)) return false;
  put(out, "%%%%Title: %s", text);
  if (!out.ok) return true;
  const std::string date = default_date(dos_get_date(p.machine));
  const std::string question = "Date: " + date + " (Press ENTER or revise)";
  const int n = ask_file_name(p, question.c_str(), text);
  if (n < 0) return false;
  put(out, "%%%%CreationDate: %s", n == 0 ? date.c_str() : text);
  return true;
}

void put_prolog(const Settings& s, const EpsLayout& e, const PageBox& b, EpsOut& out) {
  put(out, "%%%%EndComments");
  put(out, "gsave");
  put(out, "1 setlinecap");
  put(out, "1 setlinejoin");
  if (e.landscape) put(out, "90 rotate");
  const double x = s.paper_margin * PointsPerInch;
  const double y = e.landscape ? (s.paper_margin - s.paper_width) * PointsPerInch
                               : static_cast<float>(b.bottom) * PointsPerInch;
  put(out, "%-.3f %-.3f translate", x, y);
}

double y_out(int16_t y, double g) { return g * YUnitsPerSheetUnit * (SheetBottom - y) + YRounding; }

// Curves in slot order; consecutive curves of one weight that meet end to start share a path.
void put_paths(const Drawing& d, double f, double g, EpsOut& out) {
  int pen = NoWeight;
  Point at{-1, -1};
  for (int j = 0; j < d.curve_count; ++j) {
    const Curve& c = d.curves[j];
    if (c.kind == KindDeleted || c.weight < 0) continue;
    if (c.weight != pen || !(c.start == at)) {
      if (j != 0) put(out, "stroke");
      if (c.weight != pen) {
        put(out, "%-.3f setlinewidth", c.weight * f / WeightsPerPoint);
        pen = c.weight;
      }
      put(out, "%d %-.3f moveto", c.start.x, y_out(c.start.y, g));
    }
    if (c.kind == KindStraight) {
      put(out, "%d %-.3f lineto", c.end.x, y_out(c.end.y, g));
    } else {
      put(out, "%d %-.3f %d %-.3f %d %-.3f curveto", c.control1.x, y_out(c.control1.y, g),
          c.control2.x, y_out(c.control2.y, g), c.end.x, y_out(c.end.y, g));
    }
    at = c.end;
  }
}

void put_head(const Program& p, const EpsLayout& e, EpsOut& out) {
  put(out, "%%!PS-Adobe-2.0 EPSF-1.2");
  put_bounding_box(out, page_box(p.settings, e));
}

// Everything after the header texts.
void put_body(const Program& p, const EpsLayout& e, EpsOut& out) {
  const Settings& s = p.settings;
  put_prolog(s, e, page_box(s, e), out);
  const float scale = written_scale(e.width);
  put(out, "%-.4f %-.4f scale", static_cast<double>(scale), scale * e.scale_stretch);
  put_paths(p.drawing, e.line_factor / scale, e.y_stretch, out);
  put(out, "stroke\nshowpage\ngrestore");
}

// Everything after the file is open. False when the user cancelled at a header prompt.
bool write_eps(Program& p, const EpsLayout& e, EpsOut& out) {
  put_head(p, e, out);
  if (!put_header_texts(p, out)) return false;
  put_body(p, e, out);
  return true;
}

// The layout of `a`, or the message the dialog shows for its first illegal size.
const char* answer_layout(const Program& p, const PageAnswers& a, EpsLayout& e) {
  e = start_layout(p.settings, a.landscape);
  if (a.width_given) {
    if (!legal_width(e, a.width)) return "ILLEGAL WIDTH";
    set_width(e, a.width, a.scale_weights);
  }
  if (a.height_given) {
    if (!legal_height(e, a.height)) return "ILLEGAL HEIGHT";
    set_height(e, a.height, a.skew_weights);
  }
  return nullptr;
}

// Asks the header texts into the EPS in memory, then writes it as `format`: false when the user
// cancelled. A failed render or write shows the save's message and leaves the old file.
bool write_page(Program& p, const EpsLayout& e, int handle, PageFormat format) {
  std::string eps;
  EpsOut page{p.machine, -1, true, &eps};
  if (!write_eps(p, e, page)) return false;
  std::string bytes;
  if (!render_page(eps, format, PngDotsPerInch, bytes) ||
      dos_write(p.machine, handle, bytes.data(), static_cast<int>(bytes.size())) !=
          static_cast<int>(bytes.size())) {
    dos_discard(p.machine, handle);
    show_problem(p, "FILE WRITE ERROR - FILE NOT SAVED");
  } else if (dos_close(p.machine, handle) != 0) {
    show_problem(p, "FILE WRITE ERROR - FILE NOT SAVED");
  }
  return true;
}

}  // namespace

// The DOS date as month-day-year with the year's last two digits: 7-5-88.
std::string default_date(const DosDate& d) {
  char year[16];
  std::snprintf(year, sizeof year, "%04d", d.year);
  char text[48];
  std::snprintf(text, sizeof text, "%d-%d-%s", d.month, d.day, year + 2);
  return text;
}

const char* export_page(Program& p, const PageAnswers& a, const char* name, int dpi) {
  EpsLayout layout;
  if (const char* problem = answer_layout(p, a, layout)) return problem;
  std::string eps;
  EpsOut text{p.machine, -1, true, &eps};
  put_head(p, layout, text);
  put(text, "%%%%Creator: %s", a.creator.c_str());
  put(text, "%%%%Title: %s", a.title.c_str());
  put(text, "%%%%CreationDate: %s", a.date.c_str());
  put_body(p, layout, text);
  const PageFormat format = page_format_for(name);
  std::string bytes;
  if (!render_page(eps, format, dpi, bytes)) return "FILE WRITE ERROR - FILE NOT SAVED";
  const int handle = dos_create(p.machine, name, format == PageFormat::Eps);
  if (handle < 0) return "FILE CANNOT BE OPENED";
  const int size = static_cast<int>(bytes.size());
  if (dos_write(p.machine, handle, bytes.data(), size) != size) {
    dos_discard(p.machine, handle);
    return "FILE WRITE ERROR - FILE NOT SAVED";
  }
  return dos_close(p.machine, handle) == 0 ? nullptr : "FILE WRITE ERROR - FILE NOT SAVED";
}

void EPSsave(Program& p) {
  ask(p, "Do you want landscape orientation?", "(y/n) ");
  EpsLayout layout = start_layout(p.settings, answer_yes(p));
  if (ask_width(p, layout) < 0 || ask_height(p, layout) < 0) return;
  char name[FileNameLength + 2];
  for (;;) {
    if (ask_save_name(p, "Enter filespec for EPS save", name) < 0) return;
    const PageFormat format = page_format_for(name);
    const int handle = dos_create(p.machine, name, format == PageFormat::Eps);
    if (handle < 0) {
      show_problem(p, "FILE CANNOT BE OPENED");
      continue;
    }
    if (format != PageFormat::Eps) {
      if (!write_page(p, layout, handle, format)) dos_discard(p.machine, handle);
      return;
    }
    EpsOut out{p.machine, handle};
    if (!write_eps(p, layout, out)) {
      dos_discard(p.machine, handle);
      return;
    }
    if (!out.ok) {
      dos_discard(p.machine, handle);
      show_problem(p, "FILE WRITE ERROR - FILE NOT SAVED");
    } else if (dos_close(p.machine, handle) != 0) {
      show_problem(p, "FILE WRITE ERROR - FILE NOT SAVED");
    }
    return;
  }
}

}  // namespace qg
