// Shared by the curve modification, smoothing and walking tests: a look into the program
// each time it reads a key, message text, screen differences, curves' recorded looks and
// drawings laid into the tables directly.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fixture.h"
#include "model/drawing.h"
#include "model_invariants.h"
#include "program/program.h"
#include "screen/cga.h"
#include "screen/panels.h"
#include "screen/redraw.h"
#include "screen_text.h"

namespace qg::test {

// A program whose every key read can be watched, with the key helpers the editing tests share.
struct SnoopFixture : ProgramFixture {
  // Queues `k` n times, then runs the queued keys.
  void press_n(uint16_t k, int n) {
    for (int i = 0; i < n; ++i) queue.keys.push_back(k);
    press({});
  }
  // Snapshots `what` each time the program reads a key during `ks`.
  template <typename F>
  auto watch(std::initializer_list<Keys> ks, F what) {
    std::vector<decltype(what())> seen;
    queue.on_key_read = [&](Machine&) { seen.push_back(what()); };
    press(ks);
    queue.on_key_read = nullptr;
    return seen;
  }
};

// The message-line text of row `row` in colour 3, trailing blanks dropped.
inline std::string message_text(const Machine& m, int row) {
  std::string text = read_text(m, 1, row, MessageMaxLength, 3);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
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
  int add(Point start, Point c1, Point c2, Point end, CurveKind kind = KindBezier) {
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

}  // namespace qg::test
