/*
 * Writes dumps of a run for outside tools: the raw video memory, the screen encoded as a PNG, and
 * the program state as JSON text. Every writer ends in write_bytes, which replaces the file
 * through host_replace_with and turns a failure into one line via cannot_write. The JSON is
 * assembled by hand. member appends one `"name": value,` line, and array_member appends arrays, so
 * state_json puts every scalar member first and the arrays last. Each array count is bounded
 * before the drawing's tables are read.
 */
#include "platform/script/dumps.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/cga_colours.h"
#include "platform/host_files.h"
#include "platform/machine.h"
#include "platform/script/script.h"
#include "program/program.h"

namespace qg {
namespace {

// Enough for any real path; a name longer than that is cut in the message.
constexpr size_t MaxShownPathChars = 1024;

// The name as the user gave it, but fit for one line: it may hold any byte.
std::string cannot_write(const std::string& path, const char* reason) {
  // The path is cut at MaxShownPathChars and its bytes outside printable ASCII are escaped, so a
  // name holding a line feed still yields one message line.
  return "cannot write " + printable_text(path, MaxShownPathChars) + ": " + reason;
}

// Through a replacement like every save: a failed dump leaves whatever was there untouched.
bool write_bytes(const std::string& path, const void* data, size_t size, std::string& error) {
  if (host_replace_with(path.c_str(), data, size) != 0) {
    error = cannot_write(path, std::strerror(errno));
    return false;
  }
  return true;
}

// Small pieces of JSON text.
std::string pair(int a, int b) {
  char text[32];
  // 32 bytes hold the widest result, "[-2147483648, -2147483648]", at 26 characters plus the
  // terminator.
  std::snprintf(text, sizeof text, "[%d, %d]", a, b);
  return text;
}
std::string pair(Point pt) { return pair(pt.x, pt.y); }

void member(std::string& out, const char* name, const std::string& value) {
  out += "  \"";
  out += name;
  out += "\": ";
  out += value;
  out += ",\n";
}
void member(std::string& out, const char* name, int value) {
  member(out, name, std::to_string(value));
}

// Elements of a JSON array, one a line, as `"name": [ ... ]` closing with `last_separator`.
void array_member(std::string& out, const char* name, const std::vector<std::string>& items,
                  const char* last_separator) {
  out += "  \"";
  out += name;
  out += "\": [";
  for (size_t i = 0; i < items.size(); ++i) {
    // The first item opens on its own line and later ones follow a comma. Two items give "[\n
    // a,\n    b\n  ]", and no items give "[]".
    out += i ? ",\n    " : "\n    ";
    out += items[i];
  }
  // An empty array closes on the same line, so the text never holds an empty indented line.
  out += items.empty() ? "]" : "\n  ]";
  out += last_separator;
}

std::string curve_json(const Curve& c) {
  return "{\"kind\": " + std::to_string(static_cast<int>(c.kind)) +
         ", \"start\": " + pair(c.start) + ", \"end\": " + pair(c.end) +
         ", \"control1\": " + pair(c.control1) + ", \"control2\": " + pair(c.control2) +
         ", \"weight\": " + std::to_string(c.weight) + ", \"pixels\": [" +
         std::to_string(c.pixels_begin) + ", " + std::to_string(c.pixels_end) + "]}";
}

// The curve indices along an endpoint's list. A damaged list cannot run away: the walk
// stops at a slot outside the counted links and after link_count steps.
std::string endpoint_links_json(const Drawing& d, const Endpoint& e) {
  std::string out = "[";
  int link = e.links;
  // For example, with link_count 3 and a list cycling 0 → 1 → 0, the walk stops after three steps
  // and shows the curves of links 0, 1 and 0.
  for (int steps = 0; link != NoLink && link >= 0 && link < d.link_count && steps < d.link_count;
       ++steps) {
    if (steps) out += ", ";
    out += std::to_string(d.links[link].curve);
    link = d.links[link].next;
  }
  return out + "]";
}

std::vector<std::string> curves_json(const Drawing& d) {
  std::vector<std::string> items;
  // The count is bounded above, and a negative count becomes zero for reserve() and yields no
  // items.
  const int count = std::min<int>(d.curve_count, CurveCapacity + 1);
  items.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) items.push_back(curve_json(d.curves[i]));
  return items;
}

std::vector<std::string> endpoints_json(const Drawing& d) {
  std::vector<std::string> items;
  const int count = std::min<int>(d.endpoint_count, EndpointCapacity);
  for (int i = 0; i < count; ++i) {
    const Endpoint& e = d.endpoints[i];
    items.push_back("{\"x\": " + std::to_string(e.x) + ", \"y\": " + std::to_string(e.y) +
                    ", \"links\": " + endpoint_links_json(d, e) + "}");
  }
  return items;
}

std::vector<std::string> links_json(const Drawing& d) {
  std::vector<std::string> items;
  const int count = std::min<int>(d.link_count, LinkCapacity);
  for (int i = 0; i < count; ++i) {
    const CurveLink& l = d.links[i];
    items.push_back("{\"curve\": " + std::to_string(l.curve) +
                    ", \"next\": " + std::to_string(l.next < 0 ? -1 : l.next) + "}");
  }
  return items;
}

void edit_and_view_members(std::string& out, const Program& p) {
  const Viewport& v = p.view;
  member(out, "edit_mode", static_cast<int>(p.edit.edit_mode));
  member(out, "new_curve", p.edit.new_curve);
  member(out, "selected_end", p.edit.selected_end);
  member(out, "cut_stage", p.edit.cut_stage);
  member(out, "current_curve", p.drawing.current_curve);
  member(out, "cursor", pair(v.cursor));
  member(out, "zoom", v.zoom);
  member(out, "scroll", pair(v.scroll_x, v.scroll_y));
  member(out, "view",
         "[" + std::to_string(v.view_min_x) + ", " + std::to_string(v.view_max_x) + ", " +
             std::to_string(v.view_min_y) + ", " + std::to_string(v.view_max_y) + "]");
  member(out, "increment", v.increment);
  member(out, "unit_increments", v.unit_increments);
  member(out, "cursor_step", v.cursor_step);
}

void settings_members(std::string& out, const Program& p) {
  const Settings& s = p.settings;
  member(out, "line_weight", s.line_weight);
  member(out, "error_signal", s.error_signal);
  member(out, "auto_smooth", s.auto_smooth);
  member(out, "tangents_shown", s.tangents_shown);
  member(out, "drawing_shown", s.drawing_shown);
  member(out, "template_present", s.template_present);
  member(out, "template_shown", s.template_shown);
  member(out, "template_phase", s.template_phase);
  member(out, "position_box_on", p.screen.position_box_on);
  member(out, "status_box_on", p.screen.status_box_on);
  member(out, "memory_box_on", p.screen.memory_box_on);
}

void machine_and_count_members(std::string& out, const Program& p) {
  member(out, "video_mode", p.machine.video_mode);
  member(out, "colour_select", p.machine.colour_select_port);
  member(out, "beeps", std::to_string(p.machine.beeps));
  char date[48];
  // The quotes are part of the text, so the date lands in the JSON as a string. The 48-byte buffer
  // leaves room for out-of-range fields, which snprintf truncates rather than overflows.
  std::snprintf(date, sizeof date, "\"%04d-%02d-%02d\"", p.machine.date.year, p.machine.date.month,
                p.machine.date.day);
  member(out, "date", date);
  member(out, "curve_count", p.drawing.curve_count);
  member(out, "endpoint_count", p.drawing.endpoint_count);
  member(out, "link_count", p.drawing.link_count);
  member(out, "pixel_next", p.drawing.pixel_next);
}

}  // namespace

// Each member line ends with a comma. Only the last array, closed with "\n", ends the object
// without one, which keeps the text valid JSON.
std::string state_json(const Program& p) {
  std::string out = "{\n";
  edit_and_view_members(out, p);
  settings_members(out, p);
  machine_and_count_members(out, p);
  // The arrays are built in full as strings before they are appended to the text.
  array_member(out, "curves", curves_json(p.drawing), ",\n");
  array_member(out, "endpoints", endpoints_json(p.drawing), ",\n");
  array_member(out, "links", links_json(p.drawing), "\n");
  return out + "}\n";
}

bool write_vram_dump(const Machine& m, const std::string& path, std::string& error) {
  // The whole video memory is written byte for byte, with no header.
  return write_bytes(path, m.vram.data(), m.vram.size(), error);
}

bool write_state_dump(const Program& p, const std::string& path, std::string& error) {
  const std::string text = state_json(p);
  return write_bytes(path, text.data(), text.size(), error);
}

bool write_png_dump(const Machine& m, const std::string& path, std::string& error) {
  std::vector<uint8_t> rgb;
  int width = 0;
  int height = 0;
  // render_screen fills rgb with three bytes a pixel and reports the size it drew.
  render_screen(m, rgb, width, height);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Encoded in memory and written by us: the library's own file writer removes its file by
  // name when writing fails, which would take a device or somebody else's file with it.
  png_alloc_size_t size = 0;
  // This first call is given no buffer, so it only stores the encoded size in `size`. The second
  // call below encodes into a buffer of exactly that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    error = cannot_write(path, image.message);
    // On failure the image is freed here, because the library may still hold memory for it.
    png_image_free(&image);
    return false;
  }
  std::vector<uint8_t> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
    error = cannot_write(path, image.message);
    png_image_free(&image);
    return false;
  }
  // `size` now holds the byte count the second call actually wrote, so no unused tail of the
  // buffer reaches the file.
  return write_bytes(path, encoded.data(), size, error);
}

}  // namespace qg
