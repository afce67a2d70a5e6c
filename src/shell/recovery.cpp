/*
 * Keeps a copy of the drawing in the machine's recovery store, if it has one, so that a run that
 * did not quit on purpose can be resumed. offer_recovery runs once at start-up and either loads
 * what was left or sets it aside. keep_recovery runs after each key and writes only when the
 * history's change count differs from the count the store last kept. forget_recovery drops the
 * file on a deliberate quit.
 */
#include "shell/recovery.h"

#include <array>
#include <cctype>
#include <memory>

#include "edit/history.h"
#include "files/drawing_file.h"
#include "files/drw_format.h"
#include "platform/keyboard.h"
#include "platform/recovery_store.h"
#include "program/program.h"
#include "screen/panels.h"
#include "screen/redraw.h"

namespace qg {
namespace {

// The question stands where the message line does, as the clear question does.
constexpr PanelRect RecoverPromptPanel{0, 0, 256, 17};
constexpr char RecoverPrompt[] = "RECOVER UNSAVED DRAWING? (y/n)";

// A drawing counts as empty only with neither curves nor endpoints.
bool is_empty(const Drawing& d) { return d.curve_count == 0 && d.endpoint_count == 0; }

}  // namespace

void offer_recovery(Program& p) {
  RecoveryStore* store = p.machine.recovery;
  if (!store || !store->left_behind()) return;
  uint8_t* save = p.screen.message_save_under.data();
  open_panel(p.machine, RecoverPromptPanel, 0, 3, save);
  // The length passed excludes the string's terminating null.
  draw_text(p.machine, 1, 1, 3, RecoverPrompt, MessageWrapColumn, sizeof RecoverPrompt - 1);
  const int answer = std::toupper(key_char(kbd_read(p.machine)));
  // The panel is closed before either answer is acted on, so a message or a redraw that follows
  // starts from the screen as it was.
  close_panel(p.machine, RecoverPromptPanel, save);
  if (answer != 'Y') {
    store->set_aside();
    return;
  }
  // load_drawing gives a message on failure and null on success.
  if (const char* problem = load_drawing(p, store->path().c_str())) {
    show_message(p, problem);
    store->set_aside();
    return;
  }
  // The recovered drawing is where this run begins; its file stays this run's own.
  start_history(p);
  // The store takes the fresh history's count, so keep_recovery writes nothing until the next
  // change.
  store->changes_kept = p.history.changes;
  redraw_screen(p, CursorCare::KeepOnTop);
}

void keep_recovery(Program& p) {
  RecoveryStore* store = p.machine.recovery;
  // The test is inequality, so any change to the count, including one made by an undo, causes a
  // write.
  if (!store || store->changes_kept == p.history.changes) return;
  store->changes_kept = p.history.changes;
  if (is_empty(p.drawing)) {
    store->forget();
    return;
  }
  // Both buffers are allocated at full capacity on the heap; encode_drw returns the number of
  // bytes it actually used.
  const auto link_curves = std::make_unique<int16_t[]>(LinkCapacity);
  const auto bytes = std::make_unique<std::array<uint8_t, DrwMaxBytes>>();
  const int size = encode_drw(p.drawing, link_curves.get(), bytes->data());
  store->keep(bytes->data(), static_cast<size_t>(size));
}

void forget_recovery(Program& p) {
  if (RecoveryStore* store = p.machine.recovery) store->forget();
}

}  // namespace qg
