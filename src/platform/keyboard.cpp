#include "platform/keyboard.h"

#include <string_view>

namespace qg {
namespace {

struct KeyRow {
  std::string_view plain;    // characters without Shift
  std::string_view shifted;  // the same keys with Shift
  int first_scan;            // scan code of the row's first key
};

// Rows of the US layout whose keys have consecutive scan codes.
constexpr KeyRow Rows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

}  // namespace

uint16_t key_for_char(char c) {
  const int code = static_cast<unsigned char>(c);
  switch (code) {
    case ' ': return keys::Space;
    case char_codes::Backspace: return keys::Backspace;
    case char_codes::Tab: return keys::Tab;
    case char_codes::Enter: return keys::Enter;
    case char_codes::Esc: return keys::Esc;
    default: break;
  }
  for (const KeyRow& row : Rows) {
    for (std::string_view s : {row.plain, row.shifted}) {
      const auto at = s.find(c);
      if (at != std::string_view::npos)
        return make_key(row.first_scan + static_cast<int>(at), code);
    }
  }
  return make_key(0, code);
}

uint16_t ctrl_key_for_letter(char letter) {
  const char upper =
      letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  if (upper < 'A' || upper > 'Z') return 0;
  return make_key(key_scan(key_for_char(upper)), upper - 'A' + 1);
}

}  // namespace qg
