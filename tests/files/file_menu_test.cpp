#include <string>

#include "files/drw_format.h"
#include "files/picture_support.h"
#include "files_support.h"
#include "screen/cga.h"

namespace qg::test {
namespace {

using FileMenuTest = FilesFixture;

TEST_F(FileMenuTest, ShowsTheFourCommandsWithTheirInitials) {
  start();
  press({keys::F10});
  const Machine& m = p.machine;
  EXPECT_TRUE(row_shows(m, 1, 1, "T", 3));
  EXPECT_TRUE(row_shows(m, 1, 2, "MPget ", 1));
  EXPECT_TRUE(row_shows(m, 1, 8, "G", 3));
  EXPECT_TRUE(row_shows(m, 1, 9, "etDRW ", 1));
  EXPECT_TRUE(row_shows(m, 1, 15, "S", 3));
  EXPECT_TRUE(row_shows(m, 1, 16, "aveDRW ", 1));
  EXPECT_TRUE(row_shows(m, 1, 23, "E", 3));
  EXPECT_TRUE(row_shows(m, 1, 24, "PSsave", 1));
}

TEST_F(FileMenuTest, EscRestoresTheScreen) {
  start();
  const auto before = p.machine.vram;
  press({keys::F10, keys::Esc});
  EXPECT_EQ(p.machine.vram, before);
}

TEST_F(FileMenuTest, OtherKeysAreRefusedAndTheMenuStays) {
  start();
  const auto before = p.machine.vram;
  const uint64_t beeps = p.machine.beeps;
  press({keys::F10, "X", keys::F1, keys::Esc});
  EXPECT_EQ(p.machine.beeps, beeps + 2);
  EXPECT_EQ(p.machine.vram, before);
}

TEST_F(FileMenuTest, LowerCaseChoosesLikeCapitals) {
  struct Case {
    char key;
    const char* question;
  };
  const Case cases[] = {
      {'t', "Enter filespec for TMP retrieval"},
      {'g', "Enter filespec for DRW retrieval"},
      {'s', "Enter filespec for DRW save"},
      {'e', "Do you want landscape orientation?"},
  };
  start();
  const auto before = p.machine.vram;
  for (const Case& c : cases) {
    queue.screens.clear();
    // 'n' answers the orientation question of the export; Esc then ends every dialog.
    if (c.key == 'e') {
      press({keys::F10, key_for_char(c.key), "n", keys::Esc});
    } else {
      press({keys::F10, key_for_char(c.key), keys::Esc});
    }
    EXPECT_TRUE(was_shown(c.question, 1)) << c.key;
    EXPECT_EQ(p.machine.vram, before) << c.key;
  }
}

TEST_F(FileMenuTest, RefusedWhileACurveIsUnderConstruction) {
  start();
  p.edit.edit_mode = CurveStraight;
  const auto before = p.machine.vram;
  const uint64_t beeps = p.machine.beeps;
  press({keys::F10});
  EXPECT_EQ(p.machine.beeps, beeps + 1);
  EXPECT_EQ(p.machine.vram, before);
}

TEST_F(FileMenuTest, ASuccessfulLoadRedrawsInsteadOfRestoring) {
  start();
  add_curve(p.drawing, KindStraight, {10, 10}, {20, 20}, 100);
  press({keys::F10, "s", "a.drw", keys::Enter});
  // Something on the screen that a restore of the panel would bring back.
  p.machine.vram[85] = 0xFF;  // row 2, x 20..23: blank after a redraw
  clear_drawing(p.drawing);
  press({keys::F10, "g", "a.drw", keys::Enter});
  EXPECT_EQ(p.drawing.curve_count, 1);
  EXPECT_EQ(p.machine.vram[85], 0);
}

// ---- Template files ----

struct TemplateTest : FilesFixture {
  Bytes picture(size_t size, uint8_t fill) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(fill + i % 7);
    return b;
  }
};

TEST_F(TemplateTest, LoadsTheFirst16192BytesAndShowsTheTemplate) {
  start();
  p.settings.template_shown = 0;
  const Bytes file = picture(16200, 1);
  write_bytes("pic.tmp", file);
  press({keys::F10, "T", "pic.tmp", keys::Enter});
  EXPECT_TRUE(std::equal(p.template_image.begin(), p.template_image.end(), file.begin()));
  EXPECT_EQ(p.settings.template_present, 1);
  EXPECT_EQ(p.settings.template_shown, 1);
}

TEST_F(TemplateTest, AShortFileKeepsTheTemplateAndItsFlags) {
  start();
  write_bytes("full.tmp", picture(16192, 3));
  press({keys::F10, "t", "full.tmp", keys::Enter});
  const auto loaded = p.template_image;
  p.settings.template_shown = 0;
  write_bytes("short.tmp", picture(16191, 9));
  const auto screen = p.machine.vram;
  press({keys::F10, "t", "short.tmp", keys::Enter, keys::Space, "nothere.tmp", keys::Enter,
         keys::Space, keys::Esc});
  EXPECT_TRUE(was_shown("FILE READ ERROR"));
  EXPECT_TRUE(was_shown("FILE CANNOT BE OPENED"));
  EXPECT_EQ(p.template_image, loaded);
  EXPECT_EQ(p.settings.template_present, 1);
  EXPECT_EQ(p.settings.template_shown, 0);
  EXPECT_EQ(p.machine.vram, screen);
}

// Templates whose first bytes look like the start of a picture are still templates.
TEST_F(TemplateTest, ATemplateStartingLikeAPictureLoadsExactly) {
  start();
  const struct {
    const char* name;
    Bytes start;
    size_t size;
  } cases[] = {
      {"bm.tmp", {'B', 'M'}, 16200},            // no bitmap's header follows
      {"jpeg.tmp", {0xff, 0xd8, 0xff}, 16192},  // does not decode, and a template's size
      {"png.tmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, 16192},
  };
  for (const auto& c : cases) {
    Bytes file = picture(c.size, 5);
    std::copy(c.start.begin(), c.start.end(), file.begin());
    write_bytes(c.name, file);
    p.template_image.fill(0);
    press({keys::F10, "t", c.name, keys::Enter});
    EXPECT_TRUE(std::equal(p.template_image.begin(), p.template_image.end(), file.begin()))
        << c.name;
  }
  EXPECT_FALSE(was_shown("FILE READ ERROR"));
}

// Template pixels as the screen's own pixel reader sees them once copied to video memory.
int template_colour(const Program& p, int x, int y) {
  Machine m;
  std::copy(p.template_image.begin(), p.template_image.end(), m.vram.begin());
  return get_pixel_unchecked(m, x, y);
}

// A PNG of a disc loads by its content whatever its name: ink in the middle, paper around.
TEST_F(TemplateTest, APictureLoadsAsATemplate) {
  start();
  p.settings.template_shown = 0;
  write_bytes("disc.tmp", png_bytes(disc_picture(400, 300, 200, 150, 100)));
  press({keys::F10, "t", "disc.tmp", keys::Enter});
  EXPECT_FALSE(was_shown("FILE READ ERROR"));
  EXPECT_EQ(template_colour(p, 160, 100), 1);
  EXPECT_EQ(template_colour(p, 100, 100), 1);  // the disc reaches 80 columns either side
  EXPECT_EQ(template_colour(p, 70, 100), 0);
  EXPECT_EQ(template_colour(p, 160, 45), 1);  // and 66.7 rows up and down
  EXPECT_EQ(template_colour(p, 160, 25), 0);
  EXPECT_EQ(template_colour(p, 0, 0), 0);
  EXPECT_EQ(p.settings.template_present, 1);
  EXPECT_EQ(p.settings.template_shown, 1);
}

// A damaged picture long enough to pass for a template, and a truncated one, are refused:
// the template loaded before stays, flags and screen too.
TEST_F(TemplateTest, DamagedAndTruncatedPicturesKeepTheTemplate) {
  start();
  write_bytes("full.tmp", picture(16192, 3));
  press({keys::F10, "t", "full.tmp", keys::Enter});
  const auto loaded = p.template_image;
  p.settings.template_shown = 0;
  Bytes png = png_bytes(disc_picture(400, 300, 200, 150, 100));
  Bytes damaged = png;
  damaged.resize(std::max<size_t>(damaged.size(), 20000), 0x55);
  for (size_t i = 33; i < damaged.size(); i += 5) damaged[i] ^= 0xa5;
  write_bytes("damaged.png", damaged);
  write_bytes("cut.png", Bytes(png.begin(), png.begin() + png.size() / 2));
  const auto screen = p.machine.vram;
  press({keys::F10, "t", "damaged.png", keys::Enter, keys::Space, "cut.png", keys::Enter,
         keys::Space, keys::Esc});
  EXPECT_TRUE(was_shown("FILE READ ERROR"));
  EXPECT_EQ(p.template_image, loaded);
  EXPECT_EQ(p.settings.template_present, 1);
  EXPECT_EQ(p.settings.template_shown, 0);
  EXPECT_EQ(p.machine.vram, screen);
}

}  // namespace
}  // namespace qg::test
