// Helpers for tests that read what a run wrote: whole files, a small JSON reader (objects,
// arrays, whole numbers, plain strings) and PNG pixels.
#pragma once

#include <png.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qg::test {

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct Json {
  enum Kind { Null, Number, String, Array, Object } kind = Null;
  long long number = 0;
  std::string text;
  std::vector<Json> items;         // array elements, or object values
  std::vector<std::string> names;  // object member names, beside `items`

  // The member `name`, or a Null value when there is none.
  const Json& operator[](const std::string& name) const {
    static const Json none;
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return items[i];
    }
    return none;
  }
  const Json& operator[](size_t i) const { return items.at(i); }
  bool has(const std::string& name) const {
    for (const std::string& n : names) {
      if (n == name) return true;
    }
    return false;
  }
};

class JsonReader {
 public:
  explicit JsonReader(std::string text) : s_(std::move(text)) {}

  // The whole text as one value; false when it is not well formed.
  bool read(Json& out) {
    if (!value(out)) return false;
    space();
    return at_ == s_.size();
  }

 private:
  void space() {
    while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
  }
  bool eat(char c) {
    space();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool string(std::string& out) {
    if (!eat('"')) return false;
    while (at_ < s_.size() && s_[at_] != '"') {
      if (s_[at_] == '\\') ++at_;
      if (at_ < s_.size()) out += s_[at_++];
    }
    return eat('"');
  }
  bool number(Json& out) {
    const size_t begin = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
    if (at_ == begin || (at_ == begin + 1 && s_[begin] == '-')) return false;
    out.kind = Json::Number;
    out.number = std::stoll(s_.substr(begin, at_ - begin));
    return true;
  }
  bool array(Json& out) {
    out.kind = Json::Array;
    if (eat(']')) return true;
    do {
      out.items.emplace_back();
      if (!value(out.items.back())) return false;
    } while (eat(','));
    return eat(']');
  }
  bool object(Json& out) {
    out.kind = Json::Object;
    if (eat('}')) return true;
    do {
      out.names.emplace_back();
      out.items.emplace_back();
      if (!string(out.names.back()) || !eat(':') || !value(out.items.back())) return false;
    } while (eat(','));
    return eat('}');
  }
  bool value(Json& out) {
    space();
    if (eat('{')) return object(out);
    if (eat('[')) return array(out);
    if (at_ < s_.size() && s_[at_] == '"') {
      out.kind = Json::String;
      return string(out.text);
    }
    return number(out);
  }

  std::string s_;
  size_t at_ = 0;
};

// Reads a JSON file; a parse failure leaves `out` Null.
inline Json read_json_file(const std::string& path) {
  Json out;
  if (!JsonReader(read_file(path)).read(out)) return Json{};
  return out;
}

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // row by row, 3 bytes a pixel
  uint32_t pixel(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return uint32_t{rgb[at]} << 16 | uint32_t{rgb[at + 1]} << 8 | rgb[at + 2];
  }
};

// Reads a PNG back through libpng; false when it is not a readable PNG.
inline bool read_png(const std::string& path, PngPicture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  const bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace qg::test
