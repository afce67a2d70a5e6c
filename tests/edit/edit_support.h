// Shared by the curve modification, smoothing and walking tests: a look into the program
// each time it reads a key, the text on a screen row, curves' recorded looks, drawings
// laid into the tables directly, and a check of the drawing model's invariants.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "model/drawing.h"
#include "model/redraw.h"
#include "screen/cga.h"
#include "shell/program.h"

namespace qg::test {

// Runs `hook` just before every key the program reads, then hands the key over from the
// fixture's queue.
class SnoopQueue : public FrontEnd {
 public:
  explicit SnoopQueue(KeyQueue& inner) : inner_(inner) {}
  uint16_t read_key(Machine& m) override {
    if (hook) hook();
    return inner_.read_key(m);
  }
  bool key_ready(Machine& m) override { return inner_.key_ready(m); }
  uint32_t ticks(Machine& m) override { return inner_.ticks(m); }
  void bell(Machine& m) override { inner_.bell(m); }
  std::function<void()> hook;

 private:
  KeyQueue& inner_;
};

// The characters of text row `row` inside a full-width panel (columns 1 to 38), each cell
// matched against the glyphs of printable ASCII ('~' where none matches); trailing blanks
// dropped.
inline std::string row_text(const Machine& m, int row) {
  std::string out;
  for (int col = 1; col < GraphicsTextColumns - 1; ++col) {
    char found = '~';
    for (int ch = ' '; ch <= '}'; ++ch) {
      const uint8_t* g = glyph_rows(static_cast<uint8_t>(ch));
      bool same = true;
      for (int y = 0; y < 8 && same; ++y) {
        for (int x = 0; x < 8 && same; ++x) {
          const bool ink = get_pixel_unchecked(m, col * 8 + x, row * 8 + y) != 0;
          same = ink == ((g[y] >> (7 - x) & 1) != 0);
        }
      }
      if (same) {
        found = static_cast<char>(ch);
        break;
      }
    }
    out += found;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The pixels where two screens differ, "(x,y) a/b" each, the first eight at most; empty
// when the screens are the same byte for byte.
inline std::string screen_diff(const std::array<uint8_t, VramSize>& a,
                               const std::array<uint8_t, VramSize>& b) {
  std::string out;
  int shown = 0;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const int ca = a[pixel_offset(x, y)] >> pixel_shift(x) & 3;
      const int cb = b[pixel_offset(x, y)] >> pixel_shift(x) & 3;
      if (ca == cb || shown++ >= 8) continue;
      out += "(" + std::to_string(x) + "," + std::to_string(y) + ") " + std::to_string(ca) + "/" +
             std::to_string(cb) + " ";
    }
  }
  if (out.empty() && a != b) out = "bytes outside the picture differ";
  return out;
}

enum class Look { Normal, Dashed, Dotted, Other };

// How curve c's recorded pixels stand on the screen now.
inline Look curve_look(const Program& p, int c) {
  const Curve& curve = p.drawing.curves[c];
  bool normal = true, dashed = true, dotted = true;
  for (int k = 0; k < curve.pixels_end - curve.pixels_begin; ++k) {
    const PixelEntry& e = p.drawing.pixel_store[curve.pixels_begin + k];
    const int colour = get_pixel_unchecked(p.machine, e.x, e.y);
    normal = normal && colour == 3;
    dashed = dashed && colour == (k % 4 < 2 ? 3 : 0);
    dotted = dotted && colour == (k % 2 == 0 ? 3 : 0);
  }
  if (normal) return Look::Normal;
  if (dashed) return Look::Dashed;
  return dotted ? Look::Dotted : Look::Other;
}

// Looks of curves 0 .. n-1 as a string: N normal, D dashed, d dotted, x deleted, ? other.
inline std::string looks(const Program& p, int n) {
  std::string s;
  for (int c = 0; c < n; ++c) {
    if (p.drawing.curves[c].kind == KindDeleted) {
      s += 'x';
      continue;
    }
    switch (curve_look(p, c)) {
      case Look::Normal: s += 'N'; break;
      case Look::Dashed: s += 'D'; break;
      case Look::Dotted: s += 'd'; break;
      default: s += '?'; break;
    }
  }
  return s;
}

// Lays curves into the tables the way committing them would: endpoints found or added by
// position, one link per end (a closed curve once), appended at the tail.
struct DrawingBuilder {
  Drawing& d;

  int endpoint_at(Point at) {
    const int found = find_endpoint_at(d, at);
    if (found >= 0) return found;
    d.endpoints[d.endpoint_count] = Endpoint{at.x, at.y, NoLink, {}};
    return d.endpoint_count++;
  }
  void link(int endpoint, int curve) {
    const int j = allocate_link(d);
    d.links[j] = CurveLink{static_cast<int16_t>(curve), NoLink};
    int16_t* tail = &d.endpoints[endpoint].links;
    while (*tail != NoLink) tail = &d.links[*tail].next;
    *tail = static_cast<int16_t>(j);
  }
  int add(Point start, Point c1, Point c2, Point end, int16_t kind = KindBezier) {
    const int c = d.curve_count;
    Curve& curve = d.curves[c];
    curve = Curve{kind, start, end, c1, c2, 100, 0, 0};
    ++d.curve_count;
    d.current_curve = static_cast<int16_t>(d.curve_count);
    link(endpoint_at(start), c);
    if (!(start == end)) link(endpoint_at(end), c);
    return c;
  }
  int line(Point start, Point end) { return add(start, start, end, end, KindStraight); }
};

// Every invariant of the drawing model that deleting can break; failures name the slot.
inline void expect_model_invariants(const Drawing& d) {
  std::vector<int> seen(d.link_count, 0);
  for (int j = 0; j < d.endpoint_count; ++j) {
    const Endpoint& ep = d.endpoints[j];
    if (ep.x < 0) continue;
    EXPECT_NE(ep.links, NoLink) << "live endpoint " << j << " has no curve";
    for (int k = j + 1; k < d.endpoint_count; ++k) {
      const Endpoint& other = d.endpoints[k];
      EXPECT_FALSE(other.x >= 0 && other.x == ep.x && other.y == ep.y) << "endpoints " << j << ", " << k;
    }
    int guard = 0;
    for (int l = ep.links; l != NoLink && guard <= LinkCapacity; l = d.links[l].next, ++guard) {
      ASSERT_TRUE(l >= 0 && l < d.link_count) << "endpoint " << j << " link " << l;
      ++seen[l];
      const int c = d.links[l].curve;
      ASSERT_TRUE(c >= 0 && c < d.curve_count) << "link " << l;
      const Curve& curve = d.curves[c];
      EXPECT_NE(curve.kind, KindDeleted) << "link " << l << " names deleted curve " << c;
      const Point at{ep.x, ep.y};
      EXPECT_TRUE(curve.start == at || curve.end == at) << "curve " << c << " not at endpoint " << j;
    }
  }
  for (int l = 0; l < d.link_count; ++l) {
    EXPECT_LE(seen[l], 1) << "link " << l << " in two lists";
    if (seen[l] == 0) {
      EXPECT_EQ(d.links[l].curve, -1) << "link " << l << " unreachable but not free";
      EXPECT_EQ(d.links[l].next, NoLink) << "free link " << l;
    }
  }
  for (int c = 0; c < d.curve_count; ++c) {
    const Curve& curve = d.curves[c];
    if (curve.kind == KindDeleted) continue;
    const int ends = curve.start == curve.end ? 1 : 2;
    for (int end = 0; end < ends; ++end) {
      const int j = find_endpoint_at(d, end == 0 ? curve.start : curve.end);
      ASSERT_GE(j, 0) << "curve " << c << " end " << end << " has no endpoint";
      int links_to_c = 0;
      for (int l = d.endpoints[j].links; l != NoLink; l = d.links[l].next) {
        links_to_c += d.links[l].curve == c ? 1 : 0;
      }
      EXPECT_EQ(links_to_c, 1) << "curve " << c << " at endpoint " << j;
    }
  }
}

}  // namespace qg::test
