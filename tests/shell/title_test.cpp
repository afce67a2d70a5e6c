#include "shell/title.h"

#include <string>
#include <vector>

#include "fixture.h"
#include "platform/keyboard.h"
#include "screen_text.h"

namespace qg::test {
namespace {

// A row of the 80 x 25 text screen.
std::string text_row(const Machine& m, int row) {
  std::string s;
  for (int col = 0; col < TextColumns; ++col) s += static_cast<char>(m.vram[(row * 80 + col) * 2]);
  return s;
}

using TitlePicture = ProgramFixture;

TEST_F(TitlePicture, MissingFileEndsTheProgramAfterAKey) {
  EXPECT_THROW(start_up(p), ProgramEnd);  // no key: the run ends at the message
  EXPECT_EQ(p.machine.video_mode, 4);
  EXPECT_EQ(screen_text(p.machine, 1, 1, 19), "CAN'T FIND QGST.OVR");
  EXPECT_EQ(screen_text(p.machine, 2, 1, 25), "Press any key to continue");
  queue.keys = {keys::Space};
  bios_set_mode(p.machine, 3);  // the mode found at start this time
  try {
    start_up(p);
    FAIL() << "start-up went on without a title picture";
  } catch (const ProgramEnd& end) {
    EXPECT_FALSE(end.script_ended);
    EXPECT_EQ(end.exit_code, 0);
  }
  EXPECT_EQ(p.machine.video_mode, 3);
}

TEST_F(TitlePicture, ShortOrUnmarkedFilesAreCorrupt) {
  std::vector<uint8_t> short_file = minimal_title();
  short_file.pop_back();
  std::vector<std::vector<uint8_t>> files = {short_file, minimal_title(), minimal_title(),
                                             minimal_title()};
  files[1][0] = 0xFE;
  files[2][1] = 0x00;
  files[3][0] = files[3][1] = 0x55;
  for (size_t i = 0; i < files.size(); ++i) {
    write_title(files[i]);
    queue.keys.clear();
    EXPECT_THROW(start_up(p), ProgramEnd);
    EXPECT_EQ(screen_text(p.machine, 1, 1, 17), "QGST.OVR CORRUPT ") << "file " << i;
    queue.keys = {keys::Space};
    bios_set_mode(p.machine, 3);
    try {
      start_up(p);
      ADD_FAILURE() << "file " << i << " was taken as a title picture";
    } catch (const ProgramEnd& end) {
      EXPECT_FALSE(end.script_ended);
    }
    EXPECT_EQ(p.machine.video_mode, 3) << "file " << i;
  }
}

// What the screen showed while the clock was read, in each of the two phases, and when the
// key was taken.
struct StartWatch {
  struct Phase {
    int reads = 0;
    uint32_t first_tick = 0, last_tick = 0;
    std::array<uint8_t, VramSize> screen{};
    int cursor_row = 0, cursor_col = 0;
    int edit_mode = -1;
  };

  void tick_read(const Machine& m, uint32_t t, const Program& p) {
    Phase& phase = m.video_mode == 4 ? title : notice;
    if (phase.reads++ == 0) {
      phase.first_tick = t;
      phase.screen = m.vram;
      phase.cursor_row = m.cursor_row;
      phase.cursor_col = m.cursor_col;
      phase.edit_mode = p.edit.edit_mode;
    }
    phase.last_tick = t;
  }
  void key_read(const Machine& m) {
    key_mode = m.video_mode;
    key_screen = m.vram;
    key_row = m.cursor_row;
    key_col = m.cursor_col;
  }

  Phase title, notice;
  int key_mode = 0;
  std::array<uint8_t, VramSize> key_screen{};
  int key_row = 0, key_col = 0;
};

TEST_F(TitlePicture, ShownThenTheNoticeAnsweredByAKeyTypedEarly) {
  std::vector<uint8_t> picture = minimal_title();
  picture[2] = 0xE4;                    // pixels 8..11 of scan line 0: colours 3, 2, 1, 0
  picture[8192 + 80 * 99 + 79] = 0x1B;  // the last byte of scan line 199
  write_title(picture);
  StartWatch watch;
  queue.on_tick_read = [&](Machine& m, uint32_t t) { watch.tick_read(m, t, p); };
  queue.on_key_read = [&](Machine& m) {
    watch.key_read(m);
    p.screen.colour_select = 0x2A;  // must survive: start-up reads it only once
  };
  queue.keys = {key_for_char('k')};  // typed before the picture is even shown
  start_up(p);

  // The picture, its first eight pixels in colour 1, for the full 54 ticks.
  EXPECT_EQ(watch.title.edit_mode, Viewscreen);
  EXPECT_EQ(watch.title.screen[0], 0x55);
  EXPECT_EQ(watch.title.screen[1], 0x55);
  EXPECT_EQ(watch.title.screen[2], 0xE4);
  EXPECT_EQ(watch.title.screen[0x2000 + 80 * 99 + 79], 0x1B);
  EXPECT_EQ(watch.title.last_tick - watch.title.first_tick, TitleTicks);

  // The notice fills rows 0 to 23 and leaves the cursor at the start of row 24.
  EXPECT_EQ(watch.notice.cursor_row, 24);
  EXPECT_EQ(watch.notice.cursor_col, 0);
  EXPECT_EQ(watch.notice.last_tick - watch.notice.first_tick, SignOnTicks);

  // The early key answers the prompt; nothing scrolled.
  EXPECT_EQ(queue.key_reads, 1);
  EXPECT_EQ(watch.key_mode, 2);
  EXPECT_EQ(watch.key_row, 24);
  EXPECT_EQ(watch.key_col, 79);
  Machine at_key;
  at_key.vram = watch.key_screen;
  EXPECT_EQ(text_row(at_key, 24), std::string(54, ' ') + "PRESS ANY KEY TO CONTINUE ");
  std::string notice;
  for (int row = 0; row < 24; ++row) notice += text_row(at_key, row) + "\n";
  for (const char* words :
       {"Q U I L L O G R A P H", QG_VERSION, "MIT", "F1", "F10", "Esc", "/ or ?"}) {
    EXPECT_NE(notice.find(words), std::string::npos) << words;
  }
  EXPECT_EQ(text_row(at_key, 0).substr(0, 2), "+=");  // the first line is still on row 0
  EXPECT_EQ(text_row(at_key, 23).substr(0, 2), "  ");

  // Back in graphics with the picture gone.
  EXPECT_EQ(p.machine.video_mode, 4);
  EXPECT_EQ(p.edit.edit_mode, Free);
  EXPECT_EQ(p.settings.template_present, 0);
  EXPECT_EQ(p.settings.template_shown, 0);
  EXPECT_EQ(p.drawing.curve_count, 0);
  EXPECT_EQ(p.screen.colour_select, 0x2A);
  EXPECT_EQ(p.machine.colour_select_port, 0x20);
}

TEST(WaitTicks, LastsItsFullLengthAcrossAWrap) {
  struct Case {
    uint32_t start;
    uint32_t wrap;  // where the count goes back to 0, as at midnight; 0: nowhere
    uint32_t last;  // the tick count read when the wait ends
  };
  const Case cases[] = {
      {100, 0, 154},
      {0xFFF0, 0, 0x10026},           // the low 16 bits wrap during the wait
      {0x1800B0 - 10, 0x1800B0, 44},  // midnight: the count starts again at 0
  };
  for (const Case& c : cases) {
    FakeFrontEnd clock;
    clock.next_tick = c.start;
    clock.midnight = c.wrap;
    uint32_t last = 0;
    clock.on_tick_read = [&](Machine&, uint32_t t) { last = t; };
    Machine m;
    m.front = &clock;
    wait_ticks(m, 54);
    EXPECT_EQ(last, c.last) << c.start;
    EXPECT_EQ(clock.tick_reads, 55) << c.start;
  }
}

}  // namespace
}  // namespace qg::test
