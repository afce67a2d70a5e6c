// The window front end: the emulated PC in a resizable desktop window through SDL2. Keys come
// from the keyboard (and the close button), time from a real clock, the bell from the speaker,
// and a frame is presented whenever the screen changed, at most once a refresh. It does not
// show the text-mode cursor, emulate the keyboard's own repeat rate (the desktop's is used) or
// deliver Alt and Ctrl combinations other than Ctrl-C.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/cga_colours.h"
#include "platform/desk_keys.h"
#include "platform/frame.h"
#include "platform/frame_layout.h"
#include "platform/front_end.h"
#include "platform/host_date.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "platform/recovery_store.h"
#include "platform/window/sdl_speaker.h"
#include "platform/window/window.h"
#include "program/program.h"
#include "shell/startup.h"

namespace qg {
namespace {

constexpr int BaseWidth = 800;  // scale 1: each screen pixel 2.5 x 3
constexpr int BaseHeight = 600;
constexpr int DefaultRefreshHertz = 60;
constexpr Uint32 IdleWaitMs = 1000;       // longest sleep while nothing is owed
constexpr uint64_t TicksPerHour = 65536;  // the BIOS clock: about 18.2 ticks a second
constexpr uint64_t MsPerHour = 3600000;
constexpr char WindowTitle[] = "Quillograph";

struct SdlKeyRow {
  SDL_Scancode scancode;  // physical keys, so the keypad stays the keypad whatever NumLock says
  DeskKey key;
};

constexpr SdlKeyRow SdlKeys[] = {
    {SDL_SCANCODE_F1, DeskKey::F1},
    {SDL_SCANCODE_F2, DeskKey::F2},
    {SDL_SCANCODE_F3, DeskKey::F3},
    {SDL_SCANCODE_F4, DeskKey::F4},
    {SDL_SCANCODE_F5, DeskKey::F5},
    {SDL_SCANCODE_F6, DeskKey::F6},
    {SDL_SCANCODE_F7, DeskKey::F7},
    {SDL_SCANCODE_F8, DeskKey::F8},
    {SDL_SCANCODE_F9, DeskKey::F9},
    {SDL_SCANCODE_F10, DeskKey::F10},
    {SDL_SCANCODE_INSERT, DeskKey::Insert},
    {SDL_SCANCODE_DELETE, DeskKey::Delete},
    {SDL_SCANCODE_HOME, DeskKey::Home},
    {SDL_SCANCODE_END, DeskKey::End},
    {SDL_SCANCODE_PAGEUP, DeskKey::PageUp},
    {SDL_SCANCODE_PAGEDOWN, DeskKey::PageDown},
    {SDL_SCANCODE_UP, DeskKey::Up},
    {SDL_SCANCODE_DOWN, DeskKey::Down},
    {SDL_SCANCODE_LEFT, DeskKey::Left},
    {SDL_SCANCODE_RIGHT, DeskKey::Right},
    {SDL_SCANCODE_KP_0, DeskKey::Kp0},
    {SDL_SCANCODE_KP_1, DeskKey::Kp1},
    {SDL_SCANCODE_KP_2, DeskKey::Kp2},
    {SDL_SCANCODE_KP_3, DeskKey::Kp3},
    {SDL_SCANCODE_KP_4, DeskKey::Kp4},
    {SDL_SCANCODE_KP_5, DeskKey::Kp5},
    {SDL_SCANCODE_KP_6, DeskKey::Kp6},
    {SDL_SCANCODE_KP_7, DeskKey::Kp7},
    {SDL_SCANCODE_KP_8, DeskKey::Kp8},
    {SDL_SCANCODE_KP_9, DeskKey::Kp9},
    {SDL_SCANCODE_KP_PERIOD, DeskKey::KpPeriod},
    {SDL_SCANCODE_KP_PLUS, DeskKey::KpPlus},
    {SDL_SCANCODE_KP_MINUS, DeskKey::KpMinus},
    {SDL_SCANCODE_KP_MULTIPLY, DeskKey::KpMultiply},
    {SDL_SCANCODE_KP_DIVIDE, DeskKey::KpDivide},
    {SDL_SCANCODE_KP_ENTER, DeskKey::KpEnter},
    {SDL_SCANCODE_ESCAPE, DeskKey::Escape},
    {SDL_SCANCODE_RETURN, DeskKey::Return},
    {SDL_SCANCODE_BACKSPACE, DeskKey::Backspace},
    {SDL_SCANCODE_TAB, DeskKey::Tab},
    {SDL_SCANCODE_SPACE, DeskKey::Space},
    {SDL_SCANCODE_PAUSE, DeskKey::Pause},
};

DeskPress desk_press(const SDL_Keysym& k) {
  DeskPress press;
  // The letter follows the layout, so Ctrl-Z is where the key shows a Z; a layout without
  // Latin letters falls back on the key's place.
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) {
    press.key = static_cast<DeskKey>(static_cast<int>(DeskKey::LetterA) + (k.sym - SDLK_a));
  } else if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z) {
    press.key =
        static_cast<DeskKey>(static_cast<int>(DeskKey::LetterA) + (k.scancode - SDL_SCANCODE_A));
  }
  for (const SdlKeyRow& row : SdlKeys) {
    if (row.scancode == k.scancode) press.key = row.key;
  }
  press.shift = (k.mod & KMOD_SHIFT) != 0;
  press.ctrl = (k.mod & KMOD_CTRL) != 0;
  press.alt = (k.mod & KMOD_ALT) != 0;
  press.num_lock = (k.mod & KMOD_NUM) != 0;
  return press;
}

// The desktop objects the window owns; destroyed in reverse order.
struct Desktop {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* graphics = nullptr;  // 320 x 200 XRGB, modes 4 and 5
  SDL_Texture* text = nullptr;      // 640 x 200 XRGB, modes 2 and 3
  // Sharp scaling's whole-number enlargement of the frame, scaled smoothly to the picture;
  // null with nearest scaling, or where the renderer cannot draw into textures.
  SDL_Texture* enlarged = nullptr;
  int enlarged_w = 0, enlarged_h = 0;
  PixelScaling pixels = PixelScaling::Sharp;
  Speaker speaker;

  Desktop() = default;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  ~Desktop() {
    close_speaker(speaker);
    if (enlarged) SDL_DestroyTexture(enlarged);
    if (text) SDL_DestroyTexture(text);
    if (graphics) SDL_DestroyTexture(graphics);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

class WindowFrontEnd : public FrontEnd {
 public:
  WindowFrontEnd(const Machine& machine, Desktop& desktop);

  uint16_t read_key(Machine& m) override;
  bool key_ready(Machine& m) override;
  uint32_t ticks(Machine& m) override;
  void bell(Machine& m) override;
  void present(const Machine& m);

 private:
  void pump();
  void handle(const SDL_Event& e);
  void on_key(const SDL_KeyboardEvent& e);
  void on_text(const char* text);
  void on_close();
  void toggle_fullscreen();
  // Presents when the screen changed and a refresh has passed; the ms until it may, or
  // IdleWaitMs when nothing is owed.
  Uint32 present_if_due(const Machine& m);
  uint32_t now_ticks() const;
  void wait_event(Uint32 ms);

  const Machine* machine_;  // read only for whether a close may ask the quit question
  Desktop& desktop_;
  KeyBuffer buffer_;
  char pending_echo_ = 0;  // character of the last key press, whose text input is dropped once
  bool stale_ = true;      // the window needs repainting though the screen did not change
  ShownScreen shown_;
  FrameTable frame_table_;  // four pixels a video byte, rebuilt when the colours change
  Uint64 last_present_ms_ = 0;
  Uint32 frame_ms_ = 1000 / DefaultRefreshHertz;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  uint32_t last_ticks_ = 0;
};

WindowFrontEnd::WindowFrontEnd(const Machine& machine, Desktop& desktop)
    : machine_(&machine), desktop_(desktop) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(desktop.window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    frame_ms_ = static_cast<Uint32>(1000 / mode.refresh_rate);
  }
}

uint16_t WindowFrontEnd::read_key(Machine& m) {
  for (;;) {
    pump();
    if (buffer_.count > 0) return take_key(buffer_);
    wait_event(present_if_due(m));
  }
}

bool WindowFrontEnd::key_ready(Machine& m) {
  pump();
  present_if_due(m);
  return buffer_.count > 0;
}

uint32_t WindowFrontEnd::ticks(Machine& m) {
  pump();
  uint32_t now = now_ticks();
  // A caller polling the clock sleeps here until the next tick (or an event) instead of spinning.
  while (now == last_ticks_) {
    const Uint32 frame_wait = present_if_due(m);
    const Uint32 tick_wait = static_cast<Uint32>(MsPerHour / TicksPerHour + 1);
    wait_event(frame_wait < tick_wait ? frame_wait : tick_wait);
    pump();
    now = now_ticks();
  }
  last_ticks_ = now;
  return now;
}

void WindowFrontEnd::bell(Machine&) { ring_bell(desktop_.speaker); }

uint32_t WindowFrontEnd::now_ticks() const {
  // Counted from the start of the window, so no wait ever sees the midnight wrap.
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms) * TicksPerHour / MsPerHour);
}

void WindowFrontEnd::wait_event(Uint32 ms) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) handle(e);
}

void WindowFrontEnd::pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void WindowFrontEnd::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: on_key(e.key); break;
    case SDL_TEXTINPUT: on_text(e.text.text); break;
    case SDL_QUIT: on_close(); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        stale_ = true;
      }
      break;
    default: break;
  }
}

void WindowFrontEnd::on_key(const SDL_KeyboardEvent& e) {
  const DeskPress press = desk_press(e.keysym);
  if (press.alt && (press.key == DeskKey::Return || press.key == DeskKey::KpEnter)) {
    if (!e.repeat) toggle_fullscreen();
    pending_echo_ = 0;
    return;
  }
  const uint16_t key = bios_key_for_press(press);
  const char ch = static_cast<char>(key_char(key));
  pending_echo_ = ch >= ' ' && ch <= '~' ? ch : 0;
  if (key != NoKey) buffer_key(buffer_, key);
}

void WindowFrontEnd::on_text(const char* text) {
  // One event per typed character; anything beyond ASCII is not on the PC's keyboard.
  for (const char* c = text; *c != 0; ++c) {
    if (*c == pending_echo_) {
      pending_echo_ = 0;
      continue;
    }
    const uint16_t key = bios_key_for_text(static_cast<unsigned char>(*c));
    if (key != NoKey) buffer_key(buffer_, key);
  }
}

void WindowFrontEnd::on_close() {
  if (machine_->close_asks_quit) {
    buffer_key(buffer_, keys::Esc);  // the program asks its own quit question
  } else {
    ring_bell(desktop_.speaker);  // an edit or dialog is under way: nothing is lost
  }
}

void WindowFrontEnd::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(desktop_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                    SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(desktop_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stale_ = true;
}

Uint32 WindowFrontEnd::present_if_due(const Machine& m) {
  if (!stale_ && !screen_changed(m, shown_)) return IdleWaitMs;
  const Uint64 since = SDL_GetTicks64() - last_present_ms_;
  if (since < frame_ms_) return static_cast<Uint32>(frame_ms_ - since);
  present(m);
  return IdleWaitMs;
}

// With sharp scaling, the frame enlarged by whole numbers into a texture of its own (made
// again when the picture's size calls for other factors), which the renderer then scales
// smoothly; otherwise the frame itself, scaled with nearest sampling.
SDL_Texture* enlarge(Desktop& d, SDL_Texture* frame, int frame_w, const PictureRect& r) {
  if (d.pixels != PixelScaling::Sharp) return frame;
  const int w = frame_w * prescale_factor(r.w, frame_w);
  const int h = FrameHeight * prescale_factor(r.h, FrameHeight);
  if (!d.enlarged || d.enlarged_w != w || d.enlarged_h != h) {
    if (d.enlarged) SDL_DestroyTexture(d.enlarged);
    d.enlarged =
        SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!d.enlarged) {
      d.pixels = PixelScaling::Nearest;  // no texture targets here: plain nearest scaling
      return frame;
    }
    SDL_SetTextureScaleMode(d.enlarged, SDL_ScaleModeLinear);
    d.enlarged_w = w;
    d.enlarged_h = h;
  }
  if (SDL_SetRenderTarget(d.renderer, d.enlarged) != 0) return frame;
  SDL_RenderCopy(d.renderer, frame, nullptr, nullptr);
  SDL_SetRenderTarget(d.renderer, nullptr);
  return d.enlarged;
}

void WindowFrontEnd::present(const Machine& m) {
  SDL_Texture* texture = frame_width(m) == GraphicsFrameWidth ? desktop_.graphics : desktop_.text;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    write_frame(m, frame_table_, static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(texture);
  }
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(desktop_.renderer, &out_w, &out_h);
  const PictureRect r = picture_rect(out_w, out_h);
  SDL_Texture* shown = enlarge(desktop_, texture, frame_width(m), r);
  const Rgb border = CgaColours[border_colour(m)];
  SDL_SetRenderDrawColor(desktop_.renderer, border.r, border.g, border.b, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(desktop_.renderer);
  const SDL_Rect dest{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(desktop_.renderer, shown, nullptr, &dest);
  SDL_RenderPresent(desktop_.renderer);
  remember_screen(m, shown_);
  last_present_ms_ = SDL_GetTicks64();
  stale_ = false;
}

SDL_Texture* screen_texture(SDL_Renderer* renderer, int width) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, FrameHeight);
  if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

// The video drivers to try unless the user named some: every real display, leaving out the
// invisible ones SDL would fall back to, and Wayland when no compositor announced itself (its
// client library complains on the terminal otherwise).
bool invisible_driver(const std::string& name) { return name == "offscreen" || name == "dummy"; }

std::string display_drivers() {
  std::string list;
  const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (invisible_driver(name) || (name == "wayland" && !wayland)) continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

// Opens the window, its renderer and textures; false when there is no display.
bool open_desktop(Desktop& d, const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl-C in the terminal still ends the process
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    const std::string drivers = display_drivers();
    if (drivers.empty()) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  d.pixels = options.pixels;
  const int scale = options.scale < 1 ? 1 : options.scale;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  d.window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              BaseWidth * scale, BaseHeight * scale, flags);
  if (!d.window) return false;
  SDL_SetWindowMinimumSize(d.window, GraphicsFrameWidth,
                           GraphicsFrameWidth * PictureAspectHeight / PictureAspectWidth);
  d.renderer = SDL_CreateRenderer(d.window, -1, 0);
  if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
  if (!d.renderer) return false;
  d.graphics = screen_texture(d.renderer, GraphicsFrameWidth);
  d.text = screen_texture(d.renderer, TextFrameWidth);
  if (!d.graphics || !d.text) return false;
  open_speaker(d.speaker);
  SDL_StartTextInput();
  return true;
}

}  // namespace

int run_window(const WindowOptions& options) {
  Desktop desktop;
  if (!open_desktop(desktop, options)) {
    std::fprintf(stderr,
                 "quillograph: no display available; use --script FILE to run without a window\n");
    return 1;
  }
  auto program = std::make_unique<Program>();
  WindowFrontEnd front(program->machine, desktop);
  RecoveryStore recovery;
  attach_recovery_store(
      program->machine, recovery,
      options.recovery_dir.empty() ? default_recovery_directory() : options.recovery_dir);
  program->machine.start_file = options.drawing;
  const ProgramEnd end = run_program(*program, front, host_local_date());
  front.present(program->machine);
  if (!end.fatal_message.empty()) {
    std::fprintf(stderr, "quillograph: %s\n", end.fatal_message.c_str());
  }
  return end.exit_code;
}

}  // namespace qg
