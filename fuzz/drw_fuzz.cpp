// libFuzzer target for the drawing-file reader: any bytes must be refused or accepted without
// reading or writing outside a table, and whatever is accepted must survive a save and load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "files/drw_format.h"
#include "model/drawing.h"

namespace {

bool same_records(const qg::DrwImage& a, const qg::DrwImage& b) {
  if (a.endpoint_count != b.endpoint_count || a.link_count != b.link_count ||
      a.curve_count != b.curve_count) {
    return false;
  }
  for (int i = 0; i < a.endpoint_count; ++i) {
    if (!(a.endpoints[i].at == b.endpoints[i].at) || a.endpoints[i].links != b.endpoints[i].links) {
      return false;
    }
  }
  for (int i = 0; i < a.link_count; ++i) {
    if (a.links[i].curve != b.links[i].curve || a.links[i].next != b.links[i].next) return false;
  }
  for (int j = 0; j < a.curve_count; ++j) {
    const qg::Curve &x = a.curves[j], &y = b.curves[j];
    if (x.kind != y.kind || !(x.start == y.start) || !(x.end == y.end) ||
        !(x.control1 == y.control1) || !(x.control2 == y.control2) || x.weight != y.weight) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto image = std::make_unique<qg::DrwImage>();
  static auto again = std::make_unique<qg::DrwImage>();
  static auto drawing = std::make_unique<qg::Drawing>();
  if (qg::decode_drw(data, size, *image) != qg::DrwStatus::Ok) return 0;
  // A drawing that loads is a sound one: written back by our own writer it loads the same.
  qg::install_drw(*image, *drawing);
  static int16_t link_curves[qg::LinkCapacity];
  static uint8_t bytes[qg::DrwMaxBytes];
  const int n = qg::encode_drw(*drawing, link_curves, bytes);
  if (qg::decode_drw(bytes, static_cast<size_t>(n), *again) != qg::DrwStatus::Ok) std::abort();
  if (!same_records(*image, *again)) std::abort();
  return 0;
}
