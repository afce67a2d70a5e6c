// Support for the file tests: a fresh program whose screens at key reads are kept, files
// as byte strings, screen cells, and drawings built by hand under the model's rules.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/drw_format.h"
#include "fixture.h"
#include "model/drawing.h"
#include "platform/machine.h"
#include "screen/cga.h"

namespace qg::test {

using Bytes = std::vector<uint8_t>;

// The bytes a save of `d` writes, as a string, to compare with a file read whole.
inline std::string saved_drawing(const Drawing& d) {
  std::vector<int16_t> link_curves(LinkCapacity);
  std::string bytes(DrwMaxBytes, '\0');
  bytes.resize(static_cast<size_t>(
      encode_drw(d, link_curves.data(), reinterpret_cast<uint8_t*>(bytes.data()))));
  return bytes;
}

inline Bytes read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_text(const std::filesystem::path& path) {
  const Bytes b = read_bytes(path);
  return std::string(b.begin(), b.end());
}

// The 16 bytes of text cell (row, col) in mode 4, scan line by scan line.
inline std::array<uint8_t, 16> cell_bytes(const Machine& m, int row, int col) {
  std::array<uint8_t, 16> out{};
  for (int line = 0; line < 8; ++line) {
    const int offset = row_offset(row * 8 + line) + col * 2;
    out[line * 2] = m.vram[offset];
    out[line * 2 + 1] = m.vram[offset + 1];
  }
  return out;
}

// How the video BIOS paints `ch` in `colour` on a cell of its own.
inline std::array<uint8_t, 16> painted_cell(uint8_t ch, uint8_t colour) {
  Machine m;
  bios_set_mode(m, 4);
  bios_set_cursor(m, 0, 0);
  bios_write_char_attr(m, ch, colour, 1);
  return cell_bytes(m, 0, 0);
}

// Whether row `row` shows `text` from column `col` in `colour`.
inline bool row_shows(const Machine& m, int row, int col, std::string_view text, uint8_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (cell_bytes(m, row, col + static_cast<int>(i)) !=
        painted_cell(static_cast<uint8_t>(text[i]), colour)) {
      return false;
    }
  }
  return true;
}

// A program whose screens at every key read are kept, for the messages its dialogs show.
struct FilesFixture : ProgramFixture {
  FilesFixture() { queue.record_screens = true; }

  // Whether some screen seen at a key read showed `text` at row 1, column 1 in `colour`.
  bool was_shown(std::string_view text, uint8_t colour = 3) const {
    for (const auto& screen : queue.screens) {
      Machine m;
      m.vram = screen;
      if (row_shows(m, 1, 1, text, colour)) return true;
    }
    return false;
  }

  // Names in the directory, sorted: a failed save must leave no temporary file behind.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch.path())) {
      const std::string name = e.path().filename().string();
      if (name != "qgst.ovr") names.push_back(name);  // start-up's title picture
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Commits a curve as the curve definition does: a link for each end (one for a closed
// curve), a new endpoint where none is, the link at the tail of an existing list.
inline void add_curve(Drawing& d, CurveKind kind, Point start, Point end, int16_t weight,
                      Point c1 = {}, Point c2 = {}) {
  const int slot = d.curve_count;
  Curve& c = d.curves[slot];
  c = Curve{};
  c.kind = kind;
  c.start = start;
  c.end = end;
  c.control1 = kind == KindBezier ? c1 : start;
  c.control2 = kind == KindBezier ? c2 : end;
  c.weight = weight;
  const Point ends[2] = {start, end};
  for (int k = 0; k < (start == end ? 1 : 2); ++k) {
    const int link = allocate_link(d);
    d.links[link] = CurveLink{static_cast<int16_t>(slot), NoLink};
    const int e = find_endpoint_at(d, ends[k]);
    if (e < 0) {
      Endpoint& ep = d.endpoints[d.endpoint_count++];
      ep.x = ends[k].x;
      ep.y = ends[k].y;
      ep.links = static_cast<int16_t>(link);
      continue;
    }
    int16_t* tail = &d.endpoints[e].links;
    while (*tail != NoLink) tail = &d.links[*tail].next;
    *tail = static_cast<int16_t>(link);
  }
  ++d.curve_count;
  d.current_curve = static_cast<int16_t>(d.curve_count);
}

// Deletes a curve as the modification command does: kind 0, its links unlinked and freed,
// an endpoint whose list empties deleted.
inline void remove_curve(Drawing& d, int slot) {
  Curve& c = d.curves[slot];
  const Point ends[2] = {c.start, c.end};
  for (int k = 0; k < (c.start == c.end ? 1 : 2); ++k) {
    Endpoint& ep = d.endpoints[find_endpoint_at(d, ends[k])];
    for (int16_t* at = &ep.links; *at != NoLink; at = &d.links[*at].next) {
      if (d.links[*at].curve != slot) continue;
      const int16_t freed = *at;
      *at = d.links[freed].next;
      d.links[freed] = CurveLink{};
      break;
    }
    if (ep.links == NoLink) ep.x = -1;
  }
  c.kind = KindDeleted;
}

// The curve indices of an endpoint's list, in list order.
inline std::vector<int> list_of(const Drawing& d, int endpoint) {
  std::vector<int> out;
  for (int16_t l = d.endpoints[endpoint].links; l != NoLink && out.size() < 1000;
       l = d.links[l].next) {
    out.push_back(d.links[l].curve);
  }
  return out;
}

}  // namespace qg::test
