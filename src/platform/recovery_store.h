// Where a run keeps its drawing between changes, so that a run that never got to quit (killed,
// or the machine stopped) leaves it behind for the next one. Each running program holds a slot
// of its own in the directory, locked for as long as it runs, so that two programs open at
// once never write over each other's file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qg {

// The directory a window run keeps its recovery file in: $XDG_STATE_HOME/quillograph, or
// ~/.local/state/quillograph; empty when neither can be told.
std::string default_recovery_directory();

class RecoveryStore {
 public:
  RecoveryStore() = default;
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  // Creates `directory` as needed (private to the user) and takes a free slot in it,
  // preferring one whose run ended without quitting. False, with `error` one line, when the
  // directory cannot be used.
  bool open(const std::string& directory, std::string& error);

  // The file this run keeps; it exists on open when a run before this one left it behind.
  const std::string& path() const { return path_; }
  bool left_behind() const { return left_behind_; }

  // Replaces this run's file by `bytes`, as safely as a save. False when it could not.
  bool keep(const uint8_t* bytes, size_t size);
  // Removes this run's file (nothing left to recover).
  void forget();
  // Moves the file left behind out of the slot's way under a name of its own, never
  // deleting it. False when it could not be moved: it then stays where it is, and this run
  // keeps no file, so as not to write over it.
  bool set_aside();

  // Which change of the drawing (DrawingHistory::changes) the file holds now.
  uint64_t changes_kept = 0;

 private:
  std::string path_;
  int lock_ = -1;
  bool left_behind_ = false;
  bool warned_ = false;
};

struct Machine;

// Opens `store` in `directory` and gives it to the machine; when the directory cannot be used
// the run goes on without one, and says so on standard error.
void attach_recovery_store(Machine& m, RecoveryStore& store, const std::string& directory);

}  // namespace qg
