#include "platform/script/script.h"

#include <cctype>

#include "platform/keyboard.h"

namespace qg {
namespace {

struct NamedKey {
  std::string_view name;
  uint16_t key;
};

constexpr NamedKey KeyNames[] = {
    {"Esc", keys::Esc},       {"Enter", keys::Enter}, {"Space", keys::Space},
    {"Tab", keys::Tab},       {"Backspace", keys::Backspace},
    {"F1", keys::F1},         {"F2", keys::F2},       {"F3", keys::F3},
    {"F4", keys::F4},         {"F5", keys::F5},       {"F6", keys::F6},
    {"F7", keys::F7},         {"F8", keys::F8},       {"F9", keys::F9},
    {"F10", keys::F10},       {"Ins", keys::Ins},     {"Del", keys::Del},
    {"Home", keys::Home},     {"Up", keys::Up},       {"PgUp", keys::PgUp},
    {"Left", keys::Left},     {"Right", keys::Right}, {"End", keys::End},
    {"Down", keys::Down},     {"PgDn", keys::PgDn},   {"Ctrl-C", keys::CtrlC},
};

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

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool is_printable(char c) { return c >= ' ' && c <= '~'; }

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Where the parse stands in the script text.
struct Lexer {
  std::string_view text;
  size_t at = 0;
  int line = 1;
  ScriptError& error;

  bool done() const { return at >= text.size(); }
  char peek() const { return text[at]; }

  bool fail(int at_line, std::string_view token, std::string message) {
    error = ScriptError{at_line, std::string(token), std::move(message)};
    return false;
  }

  // The rest of the current line from `from`, as the token an error shows.
  std::string_view rest_of_line(size_t from) const {
    const size_t end = text.find('\n', from);
    std::string_view s = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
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

  // Spaces and tabs only: a directive's file name stands on the directive's line.
  void skip_blanks() {
    while (!done() && (peek() == ' ' || peek() == '\t' || peek() == '\r')) ++at;
  }
};

// "text" from the opening quote at lx.at to its closing quote, escapes resolved.
bool read_quoted(Lexer& lx, std::string& out) {
  const size_t begin = lx.at++;
  while (!lx.done() && lx.peek() != '"' && lx.peek() != '\n') {
    char c = lx.text[lx.at++];
    if (c == '\\') {
      if (lx.done() || (lx.peek() != '"' && lx.peek() != '\\')) {
        return lx.fail(lx.line, lx.rest_of_line(begin), "inside quotes a backslash must be followed by \" or \\");
      }
      c = lx.text[lx.at++];
    }
    if (!is_printable(c)) {
      return lx.fail(lx.line, lx.rest_of_line(begin), "only printable ASCII characters can be typed in quotes");
    }
    out += c;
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
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value < 1 || value > MaxScriptRepeat) return false;
  repeat = static_cast<uint32_t>(value);
  return true;
}

// What may follow a key token: nothing, or "*N".
bool read_repeat_suffix(Lexer& lx, std::string_view suffix, std::string_view token, ScriptToken& t) {
  if (suffix.empty()) return true;
  if (suffix[0] != '*' || !parse_repeat(suffix.substr(1), t.repeat)) {
    return lx.fail(t.line, token, "a key may be followed only by *N, a repeat count from 1 to 1000000000");
  }
  return true;
}

bool read_text_token(Lexer& lx, std::vector<ScriptToken>& tokens) {
  const size_t begin = lx.at;
  ScriptToken t;
  t.line = lx.line;
  std::string text;
  if (!read_quoted(lx, text)) return false;
  const std::string_view suffix = lx.word();
  if (!read_repeat_suffix(lx, suffix, lx.text.substr(begin, lx.at - begin), t)) return false;
  for (char c : text) t.keys.push_back(key_for_char(c));
  if (!t.keys.empty()) tokens.push_back(std::move(t));
  return true;
}

bool read_directive(Lexer& lx, std::string_view name, std::vector<ScriptToken>& tokens) {
  ScriptToken t;
  t.line = lx.line;
  const NamedDirective* found = nullptr;
  for (const NamedDirective& d : Directives) {
    if (same_name(d.name, name)) found = &d;
  }
  if (!found) return lx.fail(t.line, name, "unknown directive (there are @vram, @png and @state)");
  t.kind = found->kind;
  lx.skip_blanks();
  if (lx.done() || lx.peek() == '\n' || lx.peek() == '#') {
    return lx.fail(t.line, name, "the file name is missing (it follows on the same line)");
  }
  if (lx.peek() == '"') {
    const size_t begin = lx.at;
    if (!read_quoted(lx, t.file)) return false;
    if (!lx.done() && !is_space(lx.peek())) {
      return lx.fail(t.line, lx.rest_of_line(begin), "a space must follow the quoted file name");
    }
    if (t.file.empty()) return lx.fail(t.line, name, "the file name is empty");
  } else {
    t.file = std::string(lx.word());
  }
  tokens.push_back(std::move(t));
  return true;
}

bool read_key_token(Lexer& lx, std::string_view word, std::vector<ScriptToken>& tokens) {
  ScriptToken t;
  t.line = lx.line;
  const size_t star = word.find('*');
  const std::string_view name = word.substr(0, star);
  const uint16_t key = name.empty() ? 0 : script_key(name);
  if (key == 0) {
    return lx.fail(t.line, word, name.empty() ? "a repeat count must follow a key, as in Right*10" : "unknown key");
  }
  if (star != std::string_view::npos && !read_repeat_suffix(lx, word.substr(star), word, t)) return false;
  t.keys.push_back(key);
  tokens.push_back(std::move(t));
  return true;
}

}  // namespace

uint16_t script_key(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (!is_printable(c) || c == ' ' || ReservedCharacters.find(c) != std::string_view::npos) return 0;
    return key_for_char(c);
  }
  for (const NamedKey& k : KeyNames) {
    if (same_name(k.name, name)) return k.key;
  }
  return 0;
}

std::string_view script_key_name(uint16_t key) {
  for (const NamedKey& k : KeyNames) {
    if (k.key == key) return k.name;
  }
  return {};
}

bool parse_script(std::string_view text, std::vector<ScriptToken>& tokens, ScriptError& error) {
  tokens.clear();
  Lexer lx{text, 0, 1, error};
  for (lx.skip_space_and_comments(); !lx.done(); lx.skip_space_and_comments()) {
    bool ok = false;
    if (lx.peek() == '"') {
      ok = read_text_token(lx, tokens);
    } else {
      const std::string_view word = lx.word();
      ok = word[0] == '@' ? read_directive(lx, word, tokens) : read_key_token(lx, word, tokens);
    }
    if (!ok) return false;
  }
  return true;
}

std::vector<uint16_t> script_keys(const std::vector<ScriptToken>& tokens) {
  std::vector<uint16_t> keys;
  for (const ScriptToken& t : tokens) {
    for (uint32_t i = 0; i < t.repeat; ++i) keys.insert(keys.end(), t.keys.begin(), t.keys.end());
  }
  return keys;
}

}  // namespace qg
