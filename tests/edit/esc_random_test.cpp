// Random edits on a small, crowded drawing, each given up with Esc: whatever was drawn,
// bent, marked, smoothed, highlighted or cut on the way, the screen must come back byte
// for byte.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/script/script.h"
#include "screen/cursor.h"
#include "screen/redraw.h"

namespace qg::test {
namespace {

// A key as a script writes it, so that a failing edit can be typed again.
std::string key_name(uint16_t k) {
  const std::string_view name = script_key_name(k);
  return name.empty() ? std::string(1, static_cast<char>(k & 0xFF)) : std::string(name);
}

struct EscRandomTest : ProgramFixture {
  // The stored curves and where their pixels are recorded, so that an edit that committed
  // something (even the same curve again) is told apart.
  std::string drawing_text() const {
    std::ostringstream out;
    const Drawing& d = p.drawing;
    for (int i = 0; i < d.curve_count; ++i) {
      const Curve& c = d.curves[i];
      if (c.kind == KindDeleted) continue;
      for (Point q : {c.start, c.control1, c.control2, c.end}) out << q.x << ',' << q.y << ' ';
      out << c.kind << ' ' << c.weight << ' ' << c.pixels_begin << ' ' << c.pixels_end << ';';
    }
    return out.str();
  }

  // Types `ks` and runs the program until it is back in Free; false if it never got there.
  // The run ends as soon as the command loop waits for a command in Free after the edit
  // began, so that keys typed ahead reach the edit as a person's would, and the Esc keys
  // left over never reach the quit question.
  bool run_edit(const std::vector<uint16_t>& ks) {
    bool began = false;
    queue.on_key_read = [&](Machine& m) {
      if (began && m.awaiting_command && p.edit.edit_mode == Free) throw ProgramEnd{0, true};
      began = true;
    };
    queue.keys.assign(ks.begin(), ks.end());
    try {
      command_loop(p);
    } catch (const ProgramEnd&) {
    }
    queue.on_key_read = nullptr;
    queue.keys.clear();
    return p.edit.edit_mode == Free;
  }

  // Four curves within a few pixels of the middle of the view at the seed's zoom, over a
  // template of random bytes when asked, then thirty edits. Returns what went wrong, or
  // nothing.
  std::string run_seed(unsigned seed, bool construction, bool over_template) {
    std::mt19937 random(seed);
    const char zoom_key[3] = {0, '+', '-'};
    if (zoom_key[seed % 3] != 0) press({key_for_char(zoom_key[seed % 3])});
    if (construction) p.settings.line_weight = -100;
    if (over_template) {
      for (uint8_t& b : p.template_image) b = static_cast<uint8_t>(random());
      p.settings.template_present = 1;
      p.settings.template_shown = 1;
      redraw_screen(p, CursorCare::KeepOnTop);
    }
    const int unit = p.view.zoom;
    const int cx = 480 / unit * unit, cy = 300 / unit * unit;
    auto around = [&](int x, int y, int spread) {
      std::uniform_int_distribution<int> offset(-spread, spread);
      const int dx = offset(random), dy = offset(random);
      return Point{static_cast<int16_t>(x + unit * dx), static_cast<int16_t>(y + unit * dy)};
    };
    for (int i = 0; i < 4; ++i) {
      p.view.cursor = around(cx, cy, 6);
      draw_cursor(p, CursorMove);
      press({keys::F1});
      p.view.cursor = around(cx, cy, 8);
      draw_cursor(p, CursorMove);
      press({keys::F1, keys::F2, keys::Up, keys::Right, keys::F3});
    }
    if (p.drawing.curve_count != 4) return "the drawing was not made";

    // Moves come often; F3 now and then commits, and a committed edit is not compared.
    const std::vector<uint16_t> pool = {
        keys::Up,          keys::Down,        keys::Left,        keys::Right,
        keys::Home,        keys::End,         keys::PgUp,        keys::PgDn,
        keys::Up,          keys::Down,        keys::Left,        keys::Right,
        keys::F1,          keys::F2,          keys::F2,          keys::F3,
        key_for_char('S'), key_for_char('<'), key_for_char('>'), key_for_char('<'),
        key_for_char('>'), keys::Del,         key_for_char('e'), key_for_char('a'),
        keys::Ins,         keys::Space,       keys::Enter,       key_for_char('/')};
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> length(1, 30);
    std::uniform_int_distribution<int> kind(0, 4);
    for (int edit = 0; edit < 30; ++edit) {
      // A new curve starts on a stored endpoint, a pixel or two beside one, or anywhere
      // near; a change (F4 C) and a cut (F5) start on an endpoint.
      std::uniform_int_distribution<int> which(0, p.drawing.endpoint_count - 1);
      const Endpoint& e = p.drawing.endpoints[static_cast<size_t>(which(random))];
      std::vector<uint16_t> ks = {keys::F1};
      switch (kind(random)) {
        case 0: p.view.cursor = Point{e.x, e.y}; break;
        case 1: p.view.cursor = around(e.x, e.y, 2); break;
        case 2: p.view.cursor = around(cx, cy, 8); break;
        case 3:
          p.view.cursor = Point{e.x, e.y};
          ks = {keys::F4, keys::Enter, key_for_char('c')};
          break;
        default:
          p.view.cursor = Point{e.x, e.y};
          ks = {keys::F5, keys::Enter};
          break;
      }
      if (e.x < 0) continue;  // deleted by a committed cut
      draw_cursor(p, CursorMove);
      const auto before = screen_without_cursor();
      const std::string drawing_before = drawing_text();
      for (int n = length(random); n > 0; --n) ks.push_back(pool[pick(random)]);
      std::string typed;
      for (uint16_t k : ks) typed += key_name(k) + " ";
      for (int n = 0; n < 12; ++n) ks.push_back(keys::Esc);
      if (!run_edit(ks)) return "not back in Free after " + typed;
      // Committed: the screen as it is now is where the next edit starts.
      if (drawing_text() != drawing_before) continue;
      if (screen_without_cursor() != before) {
        return "seed " + std::to_string(seed) + ", edit " + std::to_string(edit) + ": " + typed;
      }
    }
    return "";
  }
};

struct EscRandomSeeds : EscRandomTest, ::testing::WithParamInterface<unsigned> {};

// Seeds take turns at each zoom; every other three draw construction curves, whose dots
// depend on the dot phase when they were drawn and must survive being highlighted; every
// other six draw over a template, so that what lies under marks and rings varies.
TEST_P(EscRandomSeeds, EveryEditGivenUpLeavesTheScreenAsItWas) {
  start();
  const bool construction = GetParam() / 3 % 2 == 1;
  const bool over_template = GetParam() / 6 % 2 == 1;
  EXPECT_EQ(run_seed(GetParam(), construction, over_template), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, EscRandomSeeds, ::testing::Range(1u, 241u));

}  // namespace
}  // namespace qg::test
