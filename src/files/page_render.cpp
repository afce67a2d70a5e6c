#include "files/page_render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace qg {
namespace {

constexpr double PointsPerInch = 72.0;
constexpr int FirstTwoDigitYear = 1980;  // DOS dates begin here

// The header comments the export writes, the texts that become metadata.
struct PageTexts {
  std::string creator, title, date;
};

struct BoundingBox {
  double llx = 0, lly = 0, urx = 0, ury = 0;
  bool found = false;
  double width() const { return urx - llx; }
  double height() const { return ury - lly; }
};

std::string after(const std::string& line, const char* prefix) {
  return line.rfind(prefix, 0) == 0 ? line.substr(std::string(prefix).size()) : std::string();
}

// The comment lines before %%EndComments.
void read_comments(const std::string& eps, BoundingBox& box, PageTexts& texts) {
  std::istringstream in(eps);
  std::string line;
  while (std::getline(in, line) && line != "%%EndComments") {
    if (line.rfind("%%BoundingBox:", 0) == 0) {
      std::istringstream numbers(after(line, "%%BoundingBox:"));
      box.found = static_cast<bool>(numbers >> box.llx >> box.lly >> box.urx >> box.ury);
    }
    if (line.rfind("%%Creator: ", 0) == 0) texts.creator = after(line, "%%Creator: ");
    if (line.rfind("%%Title: ", 0) == 0) texts.title = after(line, "%%Title: ");
    if (line.rfind("%%CreationDate: ", 0) == 0) texts.date = after(line, "%%CreationDate: ");
  }
}

// Replays the operators the export writes after its comments, with the very numbers it wrote,
// so both pictures share one geometry. Cairo, like PostScript, strokes with the pen as the
// transform stands at the stroke, so skewed weights stay skewed.
void replay(cairo_t* cr, const std::string& eps) {
  // From the line itself: a header text may hold the same words.
  std::istringstream in(eps.substr(eps.find("\n%%EndComments\n") + 1));
  std::string word;
  std::vector<double> stack;
  auto arg = [&stack](size_t i) { return stack[stack.size() - i]; };
  while (in >> word) {
    if (word[0] == '%') continue;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && *end == '\0') {
      stack.push_back(v);
      continue;
    }
    if (word == "rotate" && !stack.empty()) cairo_rotate(cr, arg(1) * M_PI / 180.0);
    if (word == "translate" && stack.size() >= 2) cairo_translate(cr, arg(2), arg(1));
    if (word == "scale" && stack.size() >= 2) cairo_scale(cr, arg(2), arg(1));
    if (word == "setlinewidth" && !stack.empty()) cairo_set_line_width(cr, arg(1));
    if (word == "moveto" && stack.size() >= 2) cairo_move_to(cr, arg(2), arg(1));
    if (word == "lineto" && stack.size() >= 2) cairo_line_to(cr, arg(2), arg(1));
    if (word == "curveto" && stack.size() >= 6) {
      cairo_curve_to(cr, arg(6), arg(5), arg(4), arg(3), arg(2), arg(1));
    }
    if (word == "stroke") cairo_stroke(cr);
    stack.clear();
  }
}

// Draws the page on `cr` whose units are points with y down and the box's top left at 0, 0.
void draw_page(cairo_t* cr, const std::string& eps, const BoundingBox& box) {
  cairo_translate(cr, -box.llx, box.ury);
  cairo_scale(cr, 1.0, -1.0);  // PostScript's y runs up
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  replay(cr, eps);
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The text as XML character data. Control characters have no place in XML and are left out;
// other bytes pass as they are.
std::string xml_escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < ' ' && c != '\t') continue;
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

bool finish(cairo_surface_t* surface, cairo_t* cr) {
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

bool render_svg(const std::string& eps, const BoundingBox& box, const PageTexts& texts,
                std::string& bytes) {
  std::string svg;
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(append, &svg, box.width(), box.height());
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
  cairo_t* cr = cairo_create(surface);
  draw_page(cr, eps, box);
  if (!finish(surface, cr)) return false;
  // Cairo writes no title: ours goes first inside the svg element.
  const size_t open = svg.find("<svg");
  const size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos) return false;
  // The texts again as Dublin Core, the vocabulary SVG readers look for in metadata.
  const std::string meta =
      "\n<title>" + xml_escaped(texts.title) +
      "</title>\n<metadata>\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<rdf:Description>\n<dc:title>" +
      xml_escaped(texts.title) + "</dc:title>\n<dc:creator>" + xml_escaped(texts.creator) +
      "</dc:creator>\n<dc:date>" + xml_escaped(texts.date) +
      "</dc:date>\n</rdf:Description>\n</rdf:RDF>\n</metadata>";
  bytes = svg.insert(close + 1, meta);
  return true;
}

// The export's date form, month-day-year (two digits years from 1980 to 2079), as
// YYYY-MM-DD; empty for any other text.
std::string iso_date(const std::string& text) {
  int month = 0, day = 0, year = 0, used = 0;
  if (std::sscanf(text.c_str(), "%2d-%2d-%4d%n", &month, &day, &year, &used) != 3 ||
      used != static_cast<int>(text.size()) || month < 1 || month > 12 || day < 1 || day > 31) {
    return {};
  }
  if (year < 100) year += year >= FirstTwoDigitYear % 100 ? 1900 : 2000;
  char iso[32];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
  return iso;
}

bool render_pdf(const std::string& eps, const BoundingBox& box, const PageTexts& texts,
                std::string& bytes) {
  bytes.clear();
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(append, &bytes, box.width(), box.height());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, texts.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, texts.creator.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, texts.creator.c_str());
  // The date as typed need not be one a PDF reader parses: the subject keeps it verbatim, and
  // the creation date is set only when the text reads as the export's own form.
  const std::string iso = iso_date(texts.date);
  if (!iso.empty()) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, iso.c_str());
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT,
                                 ("Created " + texts.date).c_str());
  cairo_t* cr = cairo_create(surface);
  draw_page(cr, eps, box);
  return finish(surface, cr);
}

void png_append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

void png_no_flush(png_structp) {}

// Writes the RGB24 picture as an 8-bit grey PNG with the texts as tEXt chunks.
bool encode_png(cairo_surface_t* image, const PageTexts& texts, std::string& bytes) {
  const int w = cairo_image_surface_get_width(image);
  const int h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<unsigned char> row(static_cast<size_t>(w));
  bytes.clear();
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, png_append, png_no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::string keys[3] = {"Title", "Author", "Creation Time"};
  std::string values[3] = {texts.title, texts.creator, texts.date};
  png_text text[3] = {};
  for (int i = 0; i < 3; ++i) {
    text[i].compression = PNG_TEXT_COMPRESSION_NONE;
    text[i].key = keys[i].data();
    text[i].text = values[i].data();
  }
  png_set_text(png, info, text, 3);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const auto* pixels =
        reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x)
      row[x] = static_cast<unsigned char>(pixels[x] & 0xff);  // grey: blue = red
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool render_png(const std::string& eps, const BoundingBox& box, const PageTexts& texts, int dpi,
                std::string& bytes) {
  const double pixels_per_point = dpi / PointsPerInch;
  const int w = static_cast<int>(std::lround(box.width() * pixels_per_point));
  const int h = static_cast<int>(std::lround(box.height() * pixels_per_point));
  if (w <= 0 || h <= 0) return false;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, pixels_per_point, pixels_per_point);
  draw_page(cr, eps, box);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  const bool ok =
      cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && encode_png(image, texts, bytes);
  cairo_surface_destroy(image);
  return ok;
}

}  // namespace

bool render_page(const std::string& eps, PageFormat format, int dpi, std::string& bytes) {
  BoundingBox box;
  PageTexts texts;
  read_comments(eps, box, texts);
  if (!box.found || box.width() <= 0 || box.height() <= 0) return false;
  switch (format) {
    case PageFormat::Svg: return render_svg(eps, box, texts, bytes);
    case PageFormat::Pdf: return render_pdf(eps, box, texts, bytes);
    case PageFormat::Png: return render_png(eps, box, texts, dpi, bytes);
    case PageFormat::Eps: bytes = eps; return true;
  }
  return false;
}

}  // namespace qg
