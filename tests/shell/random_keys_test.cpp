// Long runs of random keys through the whole program: whatever is typed, the program must not
// crash, write outside a table, or leave the drawing inconsistent when it waits for a command.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fixture.h"
#include "model_invariants.h"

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
  const uint16_t rare[] = {keys::F4, keys::F5,  keys::Del,      keys::Ins,
                           keys::F9, keys::F10, keys::Backspace};
  pool.insert(pool.end(), std::begin(rare), std::end(rare));
  // Views and toggles that hide the drawing come once each, so runs spend their keys drawing.
  for (char c : std::string("<<<>>>,.SSSsEaCVRTDHIlPWU+-1234567899/?xn!@#0")) {
    pool.push_back(key_for_char(c));
  }
  return pool;
}

// Keys of drawing alone: curves made, bent, smoothed, cut and abandoned, so runs fill tables.
std::vector<uint16_t> drawing_pool() {
  std::vector<uint16_t> pool = {keys::Left,  keys::Right, keys::Up,  keys::Down, keys::PgUp,
                                keys::End,   keys::F1,    keys::F1,  keys::F2,   keys::F3,
                                keys::F3,    keys::F5,    keys::Ins, keys::Del,  keys::Space,
                                keys::Enter, keys::Esc};
  for (char c : std::string("<>S")) pool.push_back(key_for_char(c));
  return pool;
}

struct RandomKeysTest : ProgramFixture, ::testing::WithParamInterface<unsigned> {
  // Runs `count` keys drawn from `pool` and reports the first broken rule, if any: the
  // drawing is checked every time the command loop asks for its next key.
  std::string run_random(const std::vector<uint16_t>& pool, int count) {
    start();
    std::string violation;
    queue.on_key_read = [&](Machine& m) {
      if (!m.awaiting_command || !violation.empty()) return;
      const bool ranges =
          p.edit.edit_mode != Viewscreen && p.settings.drawing_shown && !p.render.store_full;
      violation = model_violation(p.drawing, ranges);
      if (!violation.empty()) violation += " before key " + std::to_string(queue.key_reads);
    };
    std::mt19937 random(GetParam());
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    for (int i = 0; i < count; ++i) queue.keys.push_back(pool[pick(random)]);
    try {
      command_loop(p);
    } catch (const ProgramEnd&) {
    }
    queue.on_key_read = nullptr;
    return violation;
  }
};

TEST_P(RandomKeysTest, EveryCommandKeepsTheDrawingConsistent) {
  EXPECT_EQ(run_random(key_pool(), 4000), "");
}

using RandomDrawingKeysTest = RandomKeysTest;

TEST_P(RandomDrawingKeysTest, DrawingKeysKeepTheDrawingConsistent) {
  // Enough keys to fill the curve table, so the refusals at capacity are reached too.
  EXPECT_EQ(run_random(drawing_pool(), 9000), "");
  EXPECT_LE(p.drawing.curve_count, CurveCapacity);
  EXPECT_LE(p.drawing.endpoint_count, EndpointCapacity);
  EXPECT_LE(p.drawing.pixel_next, PixelCapacity);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeysTest, ::testing::Range(1u, 13u));
INSTANTIATE_TEST_SUITE_P(Seeds, RandomDrawingKeysTest, ::testing::Range(1u, 7u));

}  // namespace
}  // namespace qg::test
