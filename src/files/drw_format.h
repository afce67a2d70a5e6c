// The bytes of a drawing file (DRW): the only code that packs or unpacks them. Numbers are
// little-endian 16-bit words, but for the two 32-bit pixel-store values of a curve; links
// are named by references B + 4 x index, 0 for none. Knows nothing of dialogs or files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/drawing.h"

namespace qg {

inline constexpr uint16_t DrwFormat = 2;
inline constexpr uint16_t DrwLinkBase = 4;  // reference of link 0 in the files we write
inline constexpr int DrwEndpointBytes = 6;
inline constexpr int DrwLinkBytes = 4;
inline constexpr int DrwCurveBytes = 28;
inline constexpr int DrwFixedBytes = 12;  // format, E, link base, L, N
inline constexpr int DrwMaxBytes = DrwFixedBytes + DrwEndpointBytes * EndpointCapacity +
                                   DrwLinkBytes * LinkCapacity + DrwCurveBytes * CurveCapacity;

enum class DrwStatus { Ok, ReadError, CountError, FormatError };

struct DrwEndpoint {
  Point at;
  int16_t links = NoLink;  // link index
};

// A drawing read from a file and found sound, ready to replace the one in memory. Link
// references are already link indices.
struct DrwImage {
  uint16_t endpoint_count = 0;
  uint16_t link_count = 0;
  uint16_t curve_count = 0;
  std::array<DrwEndpoint, EndpointCapacity> endpoints{};
  std::array<CurveLink, LinkCapacity> links{};
  std::array<Curve, CurveCapacity> curves{};
};

// Encodes the live records of `d` into `out` (DrwMaxBytes long). `link_curves` (one entry
// per link) is the scratch copy in which the links' curve indices are renumbered, so that
// `d` itself never changes. Returns the number of bytes.
int encode_drw(const Drawing& d, int16_t* link_curves, uint8_t* out);
// Reads and checks the bytes of a whole file; `image` holds the drawing only when the result
// is Ok (otherwise it is scratch). Bytes after the last curve record are ignored.
DrwStatus decode_drw(const uint8_t* data, size_t size, DrwImage& image);
// Replaces the drawing by `image`: its counts and records, CurrentCurve slot N, no pixels
// recorded. The markers' saved pixels stay.
void install_drw(const DrwImage& image, Drawing& d);

}  // namespace qg
