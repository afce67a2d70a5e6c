#include "platform/script/script.h"

#include "platform/keyboard.h"

namespace qg {
namespace {

struct NamedKey {
  std::string_view name;
  uint16_t key;
};

// clang-format off
constexpr NamedKey KeyNames[] = {
    {"Esc", keys::Esc},       {"Enter", keys::Enter}, {"Space", keys::Space},
    {"Tab", keys::Tab},       {"Backspace", keys::Backspace},
    {"F1", keys::F1},         {"F2", keys::F2},       {"F3", keys::F3},
    {"F4", keys::F4},         {"F5", keys::F5},       {"F6", keys::F6},
    {"F7", keys::F7},         {"F8", keys::F8},       {"F9", keys::F9},
    {"F10", keys::F10},       {"Ins", keys::Ins},     {"Del", keys::Del},
    {"Home", keys::Home},     {"Up", keys::Up},       {"PgUp", keys::PgUp},
    {"Left", keys::Left},     {"Right", keys::Right}, {"End", keys::End},
    {"Down", keys::Down},     {"PgDn", keys::PgDn},
};
// Ctrl with each letter, A to Z in order.
constexpr std::string_view CtrlKeyNames[] = {
    "Ctrl-A", "Ctrl-B", "Ctrl-C", "Ctrl-D", "Ctrl-E", "Ctrl-F", "Ctrl-G", "Ctrl-H", "Ctrl-I",
    "Ctrl-J", "Ctrl-K", "Ctrl-L", "Ctrl-M", "Ctrl-N", "Ctrl-O", "Ctrl-P", "Ctrl-Q", "Ctrl-R",
    "Ctrl-S", "Ctrl-T", "Ctrl-U", "Ctrl-V", "Ctrl-W", "Ctrl-X", "Ctrl-Y", "Ctrl-Z",
};
// clang-format on

struct NamedDirective {
  std::string_view name;
  ScriptTokenKind kind;
};

constexpr NamedDirective Directives[] = {
    {"@vram", ScriptTokenKind::DumpVram},
    {"@png", ScriptTokenKind::DumpPng},
    {"@state", ScriptTokenKind::DumpState},
};

// Characters that stand for themselves only inside "text": they begin comments, texts,
// directives and repeat counts.
constexpr std::string_view ReservedCharacters = "#\"@*";

// ASCII only: the locale must not change what a script means.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool is_printable(char c) { return c >= ' ' && c <= '~'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Every kind of white space separates tokens alike; only a line feed also ends a line.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool is_blank(char c) { return c != '\n' && is_space(c); }

// Where the parse stands in the script text, and the script it builds.
struct Lexer {
  std::string_view text;
  Script& script;
  ScriptError& error;
  size_t at = 0;
  int line = 1;

  bool done() const { return at >= text.size(); }
  char peek() const { return text[at]; }

  bool fail(int at_line, std::string_view token, std::string_view message) {
    error.line = at_line;
    error.token = printable_text(token, MaxShownTokenChars);
    error.message = message;
    return false;
  }

  // The rest of the current line from `from`, as the token an error shows.
  std::string_view rest_of_line(size_t from) const {
    const size_t end = text.find('\n', from);
    std::string_view s =
        text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
    while (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return s;
  }

  // Everything up to the next white space.
  std::string_view word() {
    const size_t begin = at;
    while (!done() && !is_space(peek())) ++at;
    return text.substr(begin, at - begin);
  }

  void skip_space_and_comments() {
    while (!done()) {
      if (peek() == '#') {
        while (!done() && peek() != '\n') ++at;
      } else if (is_space(peek())) {
        if (peek() == '\n') ++line;
        ++at;
      } else {
        return;
      }
    }
  }

  // White space short of a line break: a directive's file name stands on the directive's line.
  void skip_blanks() {
    while (!done() && is_blank(peek())) ++at;
  }

  // Adds a step for the `count` keys just put at the end of the key pool, `repeat` times over.
  // Keys delivered once join the step before when it too delivers its keys once, so a long run
  // of plain keys costs no more than its keys.
  void add_keys(uint32_t count, uint32_t repeat, int at_line) {
    if (count == 0) return;
    std::vector<ScriptToken>& tokens = script.tokens;
    if (repeat == 1 && !tokens.empty() && tokens.back().kind == ScriptTokenKind::Keys &&
        tokens.back().repeat == 1) {
      tokens.back().size += count;
      return;
    }
    const auto first = static_cast<uint32_t>(script.keys.size() - count);
    tokens.push_back(ScriptToken{ScriptTokenKind::Keys, repeat, first, count, at_line});
  }
};

// "text" from the opening quote at lx.at to its closing quote, escapes resolved; each character
// goes to `put`.
template <class Put>
bool read_quoted(Lexer& lx, Put put) {
  const size_t begin = lx.at++;
  while (!lx.done() && lx.peek() != '"' && lx.peek() != '\n') {
    char c = lx.text[lx.at++];
    if (c == '\\') {
      if (lx.done() || (lx.peek() != '"' && lx.peek() != '\\')) {
        return lx.fail(lx.line, lx.rest_of_line(begin),
                       "inside quotes a backslash must be followed by \" or \\");
      }
      c = lx.text[lx.at++];
    }
    if (!is_printable(c)) {
      return lx.fail(lx.line, lx.rest_of_line(begin),
                     "only printable ASCII characters can be typed in quotes");
    }
    put(c);
  }
  if (lx.done() || lx.peek() != '"') {
    return lx.fail(lx.line, lx.rest_of_line(begin), "the closing quote is missing on this line");
  }
  ++lx.at;
  return true;
}

// N of a "*N" suffix (the text after the '*').
bool parse_repeat(std::string_view digits, uint32_t& repeat) {
  if (digits.empty() || digits.size() > 10) return false;
  uint64_t value = 0;
  for (char c : digits) {
    if (!is_digit(c)) return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value < 1 || value > MaxScriptRepeat) return false;
  repeat = static_cast<uint32_t>(value);
  return true;
}

// What may follow a key token: nothing, or "*N".
bool read_repeat_suffix(Lexer& lx, std::string_view suffix, std::string_view token, int line,
                        uint32_t& repeat) {
  if (suffix.empty()) return true;
  if (suffix[0] != '*' || !parse_repeat(suffix.substr(1), repeat)) {
    return lx.fail(line, token,
                   "a key may be followed only by *N, a repeat count from 1 to 1000000000");
  }
  return true;
}

bool read_text_token(Lexer& lx) {
  const size_t begin = lx.at;
  const int line = lx.line;
  std::vector<uint16_t>& keys = lx.script.keys;
  const size_t first = keys.size();
  if (!read_quoted(lx, [&keys](char c) { keys.push_back(key_for_char(c)); })) return false;
  const std::string_view suffix = lx.word();
  uint32_t repeat = 1;
  if (!read_repeat_suffix(lx, suffix, lx.text.substr(begin, lx.at - begin), line, repeat))
    return false;
  lx.add_keys(static_cast<uint32_t>(keys.size() - first), repeat, line);
  return true;
}

bool read_directive(Lexer& lx, std::string_view name) {
  const int line = lx.line;
  const NamedDirective* found = nullptr;
  for (const NamedDirective& d : Directives) {
    if (same_name(d.name, name)) found = &d;
  }
  if (!found) return lx.fail(line, name, "unknown directive (there are @vram, @png and @state)");
  lx.skip_blanks();
  if (lx.done() || lx.peek() == '\n' || lx.peek() == '#') {
    return lx.fail(line, name, "the file name is missing (it follows on the same line)");
  }
  std::string& files = lx.script.files;
  const size_t first = files.size();
  if (lx.peek() == '"') {
    const size_t begin = lx.at;
    if (!read_quoted(lx, [&files](char c) { files += c; })) return false;
    if (!lx.done() && !is_space(lx.peek())) {
      return lx.fail(line, lx.rest_of_line(begin), "a space must follow the quoted file name");
    }
    if (files.size() == first) return lx.fail(line, name, "the file name is empty");
  } else {
    files += lx.word();  // not empty: white space and the line's end were skipped or refused above
  }
  lx.script.tokens.push_back(ScriptToken{found->kind, 1, static_cast<uint32_t>(first),
                                         static_cast<uint32_t>(files.size() - first), line});
  return true;
}

bool read_key_token(Lexer& lx, std::string_view word) {
  const size_t star = word.find('*');
  const std::string_view name = word.substr(0, star);
  const uint16_t key = name.empty() ? 0 : script_key(name);
  if (key == 0) {
    return lx.fail(
        lx.line, word,
        name.empty() ? "a repeat count must follow a key, as in Right*10" : "unknown key");
  }
  uint32_t repeat = 1;
  if (star != std::string_view::npos &&
      !read_repeat_suffix(lx, word.substr(star), word, lx.line, repeat)) {
    return false;
  }
  lx.script.keys.push_back(key);
  lx.add_keys(1, repeat, lx.line);
  return true;
}

}  // namespace

uint16_t script_key(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (!is_printable(c) || c == ' ' || ReservedCharacters.find(c) != std::string_view::npos)
      return 0;
    return key_for_char(c);
  }
  for (const NamedKey& k : KeyNames) {
    if (same_name(k.name, name)) return k.key;
  }
  for (const std::string_view ctrl : CtrlKeyNames) {
    if (same_name(ctrl, name)) return ctrl_key_for_letter(ctrl.back());
  }
  return 0;
}

std::string_view script_key_name(uint16_t key) {
  for (const NamedKey& k : KeyNames) {
    if (k.key == key) return k.name;
  }
  for (const std::string_view ctrl : CtrlKeyNames) {
    if (ctrl_key_for_letter(ctrl.back()) == key) return ctrl;
  }
  return {};
}

bool parse_script(std::string_view text, Script& script, ScriptError& error) {
  script = Script{};
  if (text.size() > MaxScriptBytes) {
    error = ScriptError{
        1, "",
        "the script is larger than the " + std::string(MaxScriptSize) + " a script may have"};
    return false;
  }
  Lexer lx{text, script, error};
  for (lx.skip_space_and_comments(); !lx.done(); lx.skip_space_and_comments()) {
    bool ok = false;
    if (lx.peek() == '"') {
      ok = read_text_token(lx);
    } else {
      const std::string_view word = lx.word();
      ok = word[0] == '@' ? read_directive(lx, word) : read_key_token(lx, word);
    }
    if (!ok) {
      script = Script{};
      return false;
    }
  }
  return true;
}

std::string printable_text(std::string_view raw, size_t max_chars) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = byte >= 0x20 && byte < 0x7F;
    if (max_chars != 0 && out.size() + (plain ? 1 : 4) > max_chars) return out + "...";
    if (plain) {
      out += c;
    } else {
      const char escaped[] = {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
      out.append(escaped, sizeof escaped);
    }
  }
  return out;
}

std::string script_error_line(std::string_view name, const ScriptError& error) {
  std::string line = printable_text(name) + ":" + std::to_string(error.line) + ": " + error.message;
  if (!error.token.empty()) line += ": " + error.token;
  return line;
}

std::vector<uint16_t> script_keys(const Script& script) {
  std::vector<uint16_t> keys;
  for (const ScriptToken& t : script.tokens) {
    if (t.kind != ScriptTokenKind::Keys) continue;
    const std::span<const uint16_t> round = script.keys_of(t);
    for (uint32_t i = 0; i < t.repeat; ++i) keys.insert(keys.end(), round.begin(), round.end());
  }
  return keys;
}

}  // namespace qg
