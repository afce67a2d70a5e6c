#include "files/template_file.h"

#include <array>
#include <vector>

#include "files/file_dialog.h"
#include "files/picture_template.h"
#include "platform/dos_files.h"
#include "program/program.h"
#include "screen/redraw.h"

namespace qg {
namespace {

constexpr int ReadChunk = 1 << 16;

}  // namespace

int read_template(Program& p, int handle) {
  // Read into a staging copy so that a short file leaves the loaded picture untouched.
  std::array<uint8_t, TemplateSize> staging;
  if (dos_read(p.machine, handle, staging.data(), TemplateSize) != TemplateSize) return -1;
  p.template_image = staging;
  return 0;
}

bool read_whole_file(Machine& m, int handle, std::vector<uint8_t>& out) {
  out.clear();
  for (;;) {
    const size_t had = out.size();
    // Past the cap there is no picture to decode, and a template needs only its first bytes.
    if (had > MaxPictureBytes) return true;
    out.resize(had + ReadChunk);
    const int got = dos_read(m, handle, out.data() + had, ReadChunk);
    if (got < 0) return false;
    out.resize(had + static_cast<size_t>(got));
    if (got < ReadChunk) return true;
  }
}

bool template_from_bytes(const std::vector<uint8_t>& bytes, TemplateImage& out) {
  if (looks_like_picture(bytes.data(), bytes.size())) {
    Picture picture;
    if (decode_picture(bytes.data(), bytes.size(), picture)) {
      out = picture_to_template(picture, ConvertOptions{});
      return true;
    }
    // Screen bytes can begin like a picture (FF D8 FF is a row of colour 3 pixels): a file of
    // exactly a template's size that does not decode is that template, anything else damaged.
    if (bytes.size() != TemplateSize) return false;
  }
  if (bytes.size() < TemplateSize) return false;
  std::copy(bytes.begin(), bytes.begin() + TemplateSize, out.begin());
  return true;
}

int TMPget(Program& p) {
  char name[FileNameLength + 2];
  for (;;) {
    if (ask_file_name(p, "Enter filespec for TMP retrieval", name) <= 0) return 0;
    const int handle = dos_open_read(p.machine, name);
    if (handle < 0) {
      show_problem(p, "FILE CANNOT BE OPENED");
      continue;
    }
    std::vector<uint8_t> bytes;
    const bool read = read_whole_file(p.machine, handle, bytes);
    dos_close(p.machine, handle);
    // Staged: the loaded template changes only when the whole file made a new one.
    TemplateImage staging;
    if (!read || !template_from_bytes(bytes, staging)) {
      show_problem(p, "FILE READ ERROR");
      continue;
    }
    p.template_image = staging;
    p.settings.template_present = 1;
    p.settings.template_shown = 1;
    redraw_screen(p, CursorCare::KeepOnTop);
    return 1;
  }
}

}  // namespace qg
