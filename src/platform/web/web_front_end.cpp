// The web front end. The program keeps its blocking shape: a key read or a clock wait unwinds
// it to the browser (the compiler's asynchronous unwinding) and the page resumes it when a key
// comes, the size changes or the wait is over. Between waits it presents a frame when the
// screen changed, so a key's effect is on the canvas before the browser paints again. It does
// not show the text-mode cursor, emulate the keyboard's repeat rate (the browser's is used) or
// deliver Alt combinations, and closing the tab asks no quit question.
#include "platform/web/web_front_end.h"

#include <emscripten.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/cga_colours.h"
#include "platform/data_files.h"
#include "platform/desk_keys.h"
#include "platform/frame.h"
#include "platform/frame_layout.h"
#include "platform/front_end.h"
#include "platform/host_date.h"
#include "platform/host_files.h"
#include "platform/program_end.h"
#include "platform/web/web_keys.h"
#include "program/program.h"
#include "shell/startup.h"

// What the page (web/quillograph-page.js) provides. The asynchronous ones suspend the program
// until the page answers.
// clang-format off
EM_ASYNC_JS(void, page_wait, (int ms), {
  await Module.quillographPage.wait(ms);
});
EM_ASYNC_JS(int, page_keep_file, (const char* temporary, const char* target), {
  return await Module.quillographPage.keepFile(UTF8ToString(temporary), UTF8ToString(target));
});
EM_JS(int, page_output_width, (), { return Module.quillographPage.outputWidth(); });
EM_JS(int, page_output_height, (), { return Module.quillographPage.outputHeight(); });
EM_JS(void, page_show_frame, (const uint32_t* pixels, int width, int height, int border,
                              int x, int y, int w, int h, int enlarged_w, int enlarged_h), {
  Module.quillographPage.showFrame(pixels, width, height, border, x, y, w, h, enlarged_w,
                                   enlarged_h);
});
EM_JS(void, page_program_started, (), { Module.quillographPage.programStarted(); });
EM_JS(void, page_bell, (), { Module.quillographPage.bell(); });
EM_JS(void, page_program_ended, (const char* message), {
  Module.quillographPage.programEnded(UTF8ToString(message));
});
// clang-format on

namespace qg {
namespace {

constexpr int IdleWaitMs = 1000;          // longest wait while nothing is owed
constexpr double YieldEveryMs = 16;       // a busy program still lets the page paint this often
constexpr uint64_t TicksPerHour = 65536;  // the BIOS clock: about 18.2 ticks a second
constexpr uint64_t MsPerHour = 3600000;

uint32_t packed_rgb(Rgb c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

class WebFrontEnd : public FrontEnd {
 public:
  WebFrontEnd() { frame_table_.packing = PixelPacking::Rgba; }

  uint16_t read_key(Machine& m) override;
  bool key_ready(Machine& m) override;
  uint32_t ticks(Machine& m) override;
  void bell(Machine& m) override;
  void present(const Machine& m);

  // From the page, between waits: a key event (true when it gave a key), a change of size.
  bool on_key(const WebKeyEvent& e);
  void on_resize() { stale_ = true; }

 private:
  void present_if_changed(const Machine& m);
  void wait(int ms);
  uint32_t now_ticks() const;

  KeyBuffer buffer_;
  bool stale_ = true;  // the canvas needs repainting though the screen did not change
  ShownScreen shown_;
  FrameTable frame_table_;
  std::unique_ptr<uint32_t[]> pixels_ =
      std::make_unique<uint32_t[]>(static_cast<size_t>(TextFrameWidth) * FrameHeight);
  double start_ms_ = emscripten_get_now();
  double last_wait_ms_ = start_ms_;
  uint32_t last_ticks_ = 0;
};

WebFrontEnd* active_front = nullptr;  // the one the page's key and size events reach

uint16_t WebFrontEnd::read_key(Machine& m) {
  for (;;) {
    if (buffer_.count > 0) return take_key(buffer_);
    present_if_changed(m);
    wait(IdleWaitMs);
  }
}

bool WebFrontEnd::key_ready(Machine& m) {
  // A program polling for keys is busy: let the page take its keys and paint now and then.
  if (emscripten_get_now() - last_wait_ms_ >= YieldEveryMs) {
    present_if_changed(m);
    wait(0);
  }
  return buffer_.count > 0;
}

uint32_t WebFrontEnd::ticks(Machine& m) {
  uint32_t now = now_ticks();
  // A caller polling the clock waits here until the next tick (or a key) instead of spinning.
  while (now == last_ticks_) {
    present_if_changed(m);
    wait(static_cast<int>(MsPerHour / TicksPerHour + 1));
    now = now_ticks();
  }
  last_ticks_ = now;
  return now;
}

void WebFrontEnd::bell(Machine&) { page_bell(); }

bool WebFrontEnd::on_key(const WebKeyEvent& e) {
  const uint16_t key = bios_key_for_web(e);
  if (key == NoKey) return false;
  buffer_key(buffer_, key);  // a full buffer drops the key, as the PC's does
  return true;
}

uint32_t WebFrontEnd::now_ticks() const {
  // Counted from the start of the page, so no wait ever sees the midnight wrap.
  const double ms = emscripten_get_now() - start_ms_;
  return static_cast<uint32_t>(static_cast<uint64_t>(ms) * TicksPerHour / MsPerHour);
}

void WebFrontEnd::wait(int ms) {
  page_wait(ms);
  last_wait_ms_ = emscripten_get_now();
}

void WebFrontEnd::present_if_changed(const Machine& m) {
  if (stale_ || screen_changed(m, shown_)) present(m);
}

void WebFrontEnd::present(const Machine& m) {
  const int width = frame_width(m);
  write_frame(m, frame_table_, pixels_.get(), width * static_cast<int>(sizeof(uint32_t)));
  const PictureRect r = picture_rect(page_output_width(), page_output_height());
  page_show_frame(pixels_.get(), width, FrameHeight,
                  static_cast<int>(packed_rgb(CgaColours[border_colour(m)])), r.x, r.y, r.w, r.h,
                  width * prescale_factor(r.w, width),
                  FrameHeight * prescale_factor(r.h, FrameHeight));
  remember_screen(m, shown_);
  stale_ = false;
}

// Every completed save reaches the browser's storage before it takes its name, under the
// absolute path the page restores it to on the next visit.
int keep_in_page(const char* temporary, const char* target) {
  std::error_code ec;
  const std::filesystem::path where = std::filesystem::absolute(target, ec).lexically_normal();
  if (ec || page_keep_file(temporary, where.c_str()) != 0) {
    errno = EIO;
    return -1;
  }
  return 0;
}

}  // namespace

int run_web() {
  // The page has put the kept files back under their paths; the program works among them.
  std::error_code ec;
  std::filesystem::create_directories(WebWorkingDirectory, ec);
  std::filesystem::current_path(WebWorkingDirectory, ec);
  set_program_path(WebProgramPath);
  set_host_keep_hook(keep_in_page);
  auto program = std::make_unique<Program>();
  WebFrontEnd front;
  active_front = &front;
  page_program_started();
  const ProgramEnd end = run_program(*program, front, host_local_date());
  front.present(program->machine);
  active_front = nullptr;
  page_program_ended(end.fatal_message.c_str());
  return end.exit_code;
}

}  // namespace qg

// Called by the page while the program waits. Modifier bits: 1 Shift, 2 Ctrl, 4 Alt, 8 AltGr,
// 16 NumLock. Returns 1 when the event gave the program a key (the page then keeps the
// browser's own action for it from happening).
extern "C" EMSCRIPTEN_KEEPALIVE int quillograph_key(const char* code, const char* key,
                                                    int modifiers) {
  if (!qg::active_front) return 0;
  qg::WebKeyEvent e;
  e.code = code;
  e.key = key;
  e.shift = (modifiers & 1) != 0;
  e.ctrl = (modifiers & 2) != 0;
  e.alt = (modifiers & 4) != 0;
  e.alt_graph = (modifiers & 8) != 0;
  e.num_lock = (modifiers & 16) != 0;
  return qg::active_front->on_key(e) ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void quillograph_resized() {
  if (qg::active_front) qg::active_front->on_resize();
}
