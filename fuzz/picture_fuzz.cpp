// libFuzzer target for the picture reader: any bytes must be refused or decoded within the
// limits, and whatever decodes must convert to a template of ink and paper only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "files/picture_template.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qg::Picture picture;
  if (!qg::decode_picture(data, size, picture)) return 0;
  if (picture.width <= 0 || picture.height <= 0 ||
      static_cast<size_t>(picture.width) * picture.height > qg::MaxPicturePixels ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
    std::abort();
  }
  const qg::TemplateImage image = qg::picture_to_template(picture, {});
  // Colours 2 and 3 never appear: no pixel pair of bits may have its high bit set.
  for (const uint8_t byte : image) {
    if ((byte & 0xaa) != 0) std::abort();
  }
  return 0;
}
