// Drawings made by editing, saved and read back: the reader's checks must accept every drawing
// the editor can make.
#include <memory>
#include <random>
#include <vector>

#include "files/drw_format.h"
#include "files_support.h"

namespace qg::test {
namespace {

struct EditedDrawingTest : FilesFixture, ::testing::WithParamInterface<unsigned> {};

// Curves drawn, bent, smoothed, changed, cut, deleted and abandoned at random.
std::vector<uint16_t> editing_keys() {
  std::vector<uint16_t> pool = {keys::Left, keys::Right, keys::Up,    keys::Down,
                                keys::PgUp, keys::End,   keys::F1,    keys::F1,
                                keys::F2,   keys::F3,    keys::F3,    keys::F4,
                                keys::F5,   keys::Space, keys::Enter, keys::Esc};
  for (char c : std::string("<>SLl")) pool.push_back(key_for_char(c));
  return pool;
}

TEST_P(EditedDrawingTest, EveryEditedDrawingReadsBack) {
  start();
  std::mt19937 random(GetParam());
  const std::vector<uint16_t> pool = editing_keys();
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  for (int i = 0; i < 6000; ++i) queue.keys.push_back(pool[pick(random)]);
  press({});
  const Drawing& d = p.drawing;
  std::vector<int16_t> link_curves(LinkCapacity);
  std::vector<uint8_t> bytes(DrwMaxBytes);
  const int n = encode_drw(d, link_curves.data(), bytes.data());
  const auto image = std::make_unique<DrwImage>();
  ASSERT_EQ(decode_drw(bytes.data(), static_cast<size_t>(n), *image), DrwStatus::Ok);
  int live = 0;
  for (int j = 0; j < d.curve_count; ++j) live += d.curves[j].kind != KindDeleted;
  EXPECT_EQ(image->curve_count, live);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditedDrawingTest, ::testing::Range(1u, 5u));

}  // namespace
}  // namespace qg::test
