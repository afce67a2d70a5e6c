/*
 * Runs the drawing file commands. SaveDRW encodes the drawing with encode_drw and writes it in one
 * piece. GetDRW passes the name to open_drawing, which uses load_drawing to read and check the
 * file before install_drw replaces the drawing. In GetDRW every failure shows its message and asks
 * again; in SaveDRW only a failed create does.
 */
#include "files/drawing_file.h"

#include <array>
#include <memory>
#include <new>

#include "files/drw_format.h"
#include "files/file_dialog.h"
#include "platform/dos_files.h"
#include "program/program.h"
#include "screen/redraw.h"

namespace qg {
namespace {

// Ok, which is never passed here, falls through to the read message along with ReadError.
const char* message_for(DrwStatus s) {
  switch (s) {
    case DrwStatus::CountError: return "FILE HAS TOO MANY CURVES AND/OR ENDPTS";
    case DrwStatus::FormatError: return "INCORRECT FILE FORMAT";
    default: return "FILE READ ERROR";
  }
}

// Reads the first DrwMaxBytes of a file; a sound file is never longer.
DrwStatus load_file(Program& p, int handle, DrwImage& image) {
  std::array<uint8_t, DrwMaxBytes> bytes;
  // A failed read counts as no bytes, which decode_drw reports as ReadError.
  const int got = dos_read(p.machine, handle, bytes.data(), DrwMaxBytes);
  return decode_drw(bytes.data(), static_cast<size_t>(got < 0 ? 0 : got), image);
}

}  // namespace

void SaveDRW(Program& p) {
  const Drawing& d = p.drawing;
  // The renumbered copy of the links' curve indices; the drawing itself is never renumbered.
  const std::unique_ptr<int16_t[]> link_curves(new (std::nothrow) int16_t[LinkCapacity]);
  if (!link_curves) {
    show_problem(p, "OUT OF MEMORY - FILE NOT SAVED");
    return;
  }
  char name[FileNameLength + 2];
  for (;;) {
    if (ask_save_name(p, "Enter filespec for DRW save", name) < 0) return;
    const int handle = dos_create(p.machine, name, false);
    if (handle < 0) {
      show_problem(p, "FILE CANNOT BE OPENED");
      continue;
    }
    std::array<uint8_t, DrwMaxBytes> bytes;
    const int size = encode_drw(d, link_curves.get(), bytes.data());
    // A short write goes to dos_discard instead of dos_close. Either way the command ends after
    // this one attempt.
    if (dos_write(p.machine, handle, bytes.data(), size) != size) {
      dos_discard(p.machine, handle);
      show_problem(p, "FILE WRITE ERROR - FILE NOT SAVED");
    } else if (dos_close(p.machine, handle) != 0) {
      show_problem(p, "FILE WRITE ERROR - FILE NOT SAVED");
    }
    return;
  }
}

const char* load_drawing(Program& p, const char* name) {
  const int handle = dos_open_read(p.machine, name);
  if (handle < 0) return "FILE CANNOT BE OPENED";
  // The image is scratch until every check passes; p.drawing changes only through install_drw.
  const auto image = std::make_unique<DrwImage>();
  const DrwStatus s = load_file(p, handle, *image);
  dos_close(p.machine, handle);
  if (s != DrwStatus::Ok) return message_for(s);
  install_drw(*image, p.drawing);
  return nullptr;
}

const char* open_drawing(Program& p, const char* name) {
  if (const char* problem = load_drawing(p, name)) return problem;
  p.edit.new_curve = 1;
  redraw_screen(p, CursorCare::KeepOnTop);
  return nullptr;
}

int GetDRW(Program& p) {
  char name[FileNameLength + 2];
  for (;;) {
    // Enter alone ends the command with 0, just as Esc does.
    if (ask_file_name(p, "Enter filespec for DRW retrieval", name) <= 0) return 0;
    if (const char* problem = open_drawing(p, name)) {
      show_problem(p, problem);
      continue;
    }
    return 1;
  }
}

}  // namespace qg
