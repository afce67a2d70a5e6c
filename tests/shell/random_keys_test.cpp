// Long runs of random keys through the whole program: whatever is typed, the program must not
// crash, write outside a table, or leave the drawing inconsistent when it waits for a command.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "edit/history.h"
#include "fixture.h"
#include "model_invariants.h"
#include "screen_text.h"

namespace qg::test {
namespace {

// Every command key, weighted towards drawing: cursor moves and the editing keys come often.
// 'y' and 'Y' are left out so that the quit question never ends a run early.
std::vector<uint16_t> key_pool() {
  std::vector<uint16_t> pool;
  const uint16_t moves[] = {keys::Left, keys::Right, keys::Up,   keys::Down,
                            keys::Home, keys::End,   keys::PgUp, keys::PgDn};
  for (int i = 0; i < 6; ++i) pool.insert(pool.end(), std::begin(moves), std::end(moves));
  const uint16_t editing[] = {keys::F1, keys::F2, keys::F3, keys::Esc, keys::Space, keys::Enter};
  for (int i = 0; i < 4; ++i) pool.insert(pool.end(), std::begin(editing), std::end(editing));
  const uint16_t rare[] = {keys::F4,
                           keys::F5,
                           keys::Del,
                           keys::Ins,
                           keys::F9,
                           keys::F10,
                           keys::Backspace,
                           ctrl_key_for_letter('Z'),
                           ctrl_key_for_letter('Y')};
  pool.insert(pool.end(), std::begin(rare), std::end(rare));
  // Views and toggles that hide the drawing come once each, so runs spend their keys drawing.
  for (char c : std::string("<<<>>>,.SSSsEaCVRTDHIlPWU+-1234567899/?xn!@#0")) {
    pool.push_back(key_for_char(c));
  }
  return pool;
}

// Keys of drawing alone: curves made, bent, smoothed, cut and abandoned.
std::vector<uint16_t> drawing_pool() {
  std::vector<uint16_t> pool = {keys::Left,  keys::Right, keys::Up,  keys::Down, keys::PgUp,
                                keys::End,   keys::F1,    keys::F1,  keys::F2,   keys::F3,
                                keys::F3,    keys::F5,    keys::Ins, keys::Del,  keys::Space,
                                keys::Enter, keys::Esc};
  for (char c : std::string("<>S")) pool.push_back(key_for_char(c));
  // Undo and redo come as often as a person would use them, and more.
  pool.push_back(ctrl_key_for_letter('Z'));
  pool.push_back(ctrl_key_for_letter('Y'));
  return pool;
}

// Runs the program on keys queued in the fake front end; the drawing is checked every time
// the command loop asks for its next key, and the first broken rule is kept.
struct RandomRun : ProgramFixture {
  void check(const Machine& m) {
    if (!m.awaiting_command || !violation.empty()) return;
    // Between commands the drawing is the state the history holds as now, so that undo and
    // redo always start from the drawing shown.
    const EditMode mode = p.edit.edit_mode;
    const DrawingHistory& h = p.history;
    if ((mode == Free || mode == Viewscreen) &&
        (h.states.empty() || !same_drawing(h.states[h.at], p.drawing))) {
      violation =
          "the drawing is not the history's own before key " + std::to_string(queue.key_reads);
      return;
    }
    const bool ranges =
        p.edit.edit_mode != Viewscreen && p.settings.drawing_shown && !p.render.store_full;
    if (!tables_changed(ranges)) return;
    violation = model_violation(p.drawing, ranges);
    if (!violation.empty()) violation += " before key " + std::to_string(queue.key_reads);
  }

  // The rules read only the counts, the slots in use and pixel_next. Most keys change none
  // of them, and walking the tables after each would make long runs slow.
  bool tables_changed(bool ranges) {
    const Drawing& d = p.drawing;
    std::vector<uint8_t> now;
    const auto add = [&now](const void* from, size_t size) {
      const auto* bytes = static_cast<const uint8_t*>(from);
      now.insert(now.end(), bytes, bytes + size);
    };
    add(&ranges, sizeof ranges);
    add(&d.curve_count, sizeof d.curve_count);
    add(&d.endpoint_count, sizeof d.endpoint_count);
    add(&d.link_count, sizeof d.link_count);
    add(&d.pixel_next, sizeof d.pixel_next);
    // Counts past a capacity are a broken rule of their own; the slots read stop there.
    add(d.curves.data(), std::min<size_t>(d.curve_count, CurveCapacity) * sizeof(Curve));
    add(d.endpoints.data(),
        std::min<size_t>(d.endpoint_count, EndpointCapacity) * sizeof(Endpoint));
    add(d.links.data(), std::min<size_t>(d.link_count, LinkCapacity) * sizeof(CurveLink));
    if (now == last_checked) return false;
    last_checked = std::move(now);
    return true;
  }

  // Runs until no key is left, calling `also` after the check at every key read.
  void run(const std::function<void(Machine&)>& also) {
    queue.on_key_read = [&](Machine& m) {
      check(m);
      if (also) also(m);
    };
    try {
      command_loop(p);
    } catch (const ProgramEnd&) {
    }
    queue.on_key_read = nullptr;
  }

  std::string violation;
  std::vector<uint8_t> last_checked;  // the tables as the last check found them
};

struct RandomKeysTest : RandomRun, ::testing::WithParamInterface<unsigned> {
  // Runs `count` keys drawn from `pool` and reports the first broken rule, if any.
  std::string run_random(const std::vector<uint16_t>& pool, int count) {
    start();
    std::mt19937 random(GetParam());
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    for (int i = 0; i < count; ++i) queue.keys.push_back(pool[pick(random)]);
    run(nullptr);
    return violation;
  }
};

TEST_P(RandomKeysTest, EveryCommandKeepsTheDrawingConsistent) {
  EXPECT_EQ(run_random(key_pool(), 4000), "");
}

using RandomDrawingKeysTest = RandomKeysTest;

// Drawing keys picked evenly make short curves, often given up: a run stores some 140 of the
// 250 curves. The strokes further down fill the tables.
TEST_P(RandomDrawingKeysTest, DrawingKeysKeepTheDrawingConsistent) {
  EXPECT_EQ(run_random(drawing_pool(), 9000), "");
  EXPECT_LE(p.drawing.curve_count, CurveCapacity);
  EXPECT_LE(p.drawing.endpoint_count, EndpointCapacity);
  EXPECT_LE(p.drawing.pixel_next, PixelCapacity);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeysTest, ::testing::Range(1u, 13u));
INSTANTIATE_TEST_SUITE_P(Seeds, RandomDrawingKeysTest, ::testing::Range(1u, 7u));

// Random strokes shaped to fill one of the drawing's limits: each begins a curve, places its
// end some steps away, bends it now and then and commits it, with a few random drawing keys
// after. Once the limit is reached, further strokes run into the refusals at capacity.
struct FillCase {
  const char* name;
  int min_steps, max_steps;  // cursor steps from a curve's start to its end; 0: closed
  int chained_percent;       // strokes that start where the last curve ended
  int max_hop;               // the others start up to this many steps away from it
  bool (*full)(const Program&);
  const char* refusal;  // the message that refuses a stroke once the limit is reached
};

const FillCase FillCases[] = {
    // Closed and very short curves, mostly chained: about one new endpoint a curve, so the
    // curve table fills before the endpoint table.
    {"CurveTable", 0, 2, 80, 3,
     [](const Program& p) { return p.drawing.curve_count == CurveCapacity; },
     "MEMORY FULL - NO NEW CURVE"},
    // Short curves apart from each other, most of their ends new endpoints: the endpoint
    // table fills before the curve table.
    {"EndpointTable", 2, 5, 0, 10,
     [](const Program& p) { return p.drawing.endpoint_count == EndpointCapacity; },
     "MEMORY FULL - NO NEW ENDPOINT"},
    // Long curves: a hundred or so use up the store of recorded pixels, and the next one
    // runs to its end.
    {"PixelStore", 40, 120, 50, 3,
     [](const Program& p) {
       return p.drawing.curves[p.drawing.current_curve].pixels_end == PixelCapacity;
     },
     "MEMORY FULL - CURVE NOT STORED"},
};

// For a failing run's parameters: the case's name.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

constexpr int StrokesPastFull = 25;  // strokes that run into the refusals
constexpr int MostStrokes = 600;     // a run that never fills ends here and fails

struct FillTest : RandomRun, ::testing::WithParamInterface<std::tuple<FillCase, unsigned>> {
  // A cursor key; with `inward`, one whose steps lead towards the middle of the sheet more
  // often than not, so that long strokes are not cut short at its edges.
  uint16_t direction(bool inward) {
    // By the sign of the step across and down; standing still is not a step, so Right.
    static constexpr uint16_t Towards[3][3] = {{keys::Home, keys::Up, keys::PgUp},
                                               {keys::Left, keys::Right, keys::Right},
                                               {keys::End, keys::Down, keys::PgDn}};
    std::uniform_int_distribution<int> any(-1, 1);
    std::uniform_int_distribution<int> percent(0, 99);
    const Point at = p.view.cursor;
    const int dx = inward && percent(random) < 75 ? (at.x < 480 ? 1 : -1) : any(random);
    const int dy = inward && percent(random) < 75 ? (at.y < 300 ? 1 : -1) : any(random);
    return Towards[dy + 1][dx + 1];
  }

  // Queues one stroke, after an Esc when the program is anywhere but waiting for a command
  // in Free.
  void queue_stroke(const FillCase& c, const Machine& m) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> few(0, 3);
    std::uniform_int_distribution<int> steps(c.min_steps, c.max_steps);
    std::uniform_int_distribution<int> hop(1, c.max_hop);
    std::uniform_int_distribution<size_t> noise(0, pool.size() - 1);
    if (!m.awaiting_command || p.edit.edit_mode != Free) queue.keys.push_back(keys::Esc);
    if (percent(random) >= c.chained_percent) {
      const uint16_t away = direction(false);
      for (int n = hop(random); n > 0; --n) queue.keys.push_back(away);
    }
    queue.keys.push_back(keys::F1);
    const uint16_t along = direction(c.max_steps > 10);
    for (int n = steps(random); n > 0; --n) queue.keys.push_back(along);
    queue.keys.push_back(keys::F1);
    if (percent(random) < 30) {
      if (percent(random) < 50) queue.keys.push_back(keys::F2);
      for (int n = 1 + few(random); n > 0; --n) queue.keys.push_back(direction(false));
    }
    queue.keys.push_back(keys::F3);
    for (int n = few(random) / 2; n > 0; --n) queue.keys.push_back(pool[noise(random)]);
  }

  // Strokes until the case's limit has been reached and StrokesPastFull more have run.
  void fill(const FillCase& c) {
    start();
    int strokes = 0, past_full = -1;
    run([&](Machine& m) {
      // A message takes a key of its own, so that the stroke goes on as queued.
      const std::string message = waiting_message(m);
      if (!message.empty()) {
        messages.insert(message);
        queue.keys.push_front(keys::Space);
        return;
      }
      if (past_full < 0 && c.full(p)) past_full = 0;
      if (!queue.keys.empty() || past_full >= StrokesPastFull || strokes >= MostStrokes) return;
      ++strokes;
      if (past_full >= 0) ++past_full;
      queue_stroke(c, m);
    });
    reached = past_full >= 0;
  }

  std::mt19937 random{std::get<1>(GetParam())};
  const std::vector<uint16_t> pool = drawing_pool();
  std::set<std::string> messages;  // every message the program waited on
  bool reached = false;
};

TEST_P(FillTest, TheLimitIsReachedAndHolds) {
  const FillCase& c = std::get<0>(GetParam());
  fill(c);
  EXPECT_EQ(violation, "");
  EXPECT_TRUE(reached) << c.name << " never filled";
  EXPECT_TRUE(messages.count("MEMORY ALMOST FULL - SAVE DRAWING SOON"));
  EXPECT_TRUE(messages.count(c.refusal)) << c.refusal;
  EXPECT_LE(p.drawing.curve_count, CurveCapacity);
  EXPECT_LE(p.drawing.endpoint_count, EndpointCapacity);
  EXPECT_LE(p.drawing.pixel_next, PixelCapacity);
}

INSTANTIATE_TEST_SUITE_P(Limits, FillTest,
                         ::testing::Combine(::testing::ValuesIn(FillCases),
                                            ::testing::Values(1u, 2u)),
                         [](const auto& param_info) {
                           return std::string(std::get<0>(param_info.param).name) + "_" +
                                  std::to_string(std::get<1>(param_info.param));
                         });

}  // namespace
}  // namespace qg::test
