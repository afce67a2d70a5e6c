#include "platform/machine.h"

namespace qg {
namespace {
// Placeholder until the real glyph table lands: a hollow box for every code but the blank.
constexpr uint8_t Box[8] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
constexpr uint8_t Blank[8] = {};
}  // namespace

const uint8_t* glyph_rows(uint8_t ch) { return ch == ' ' ? Blank : Box; }

}  // namespace qg
