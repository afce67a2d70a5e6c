// Which format a file name asks for: shared by every build, with or without the renderer.
#include <cctype>

#include "files/page_render.h"

namespace qg {
namespace {

bool ends_with(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  const std::string_view tail = name.substr(name.size() - extension.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(tail[i])) != extension[i]) return false;
  }
  return true;
}

}  // namespace

PageFormat page_format_for(std::string_view file_name) {
  if (ends_with(file_name, ".SVG")) return PageFormat::Svg;
  if (ends_with(file_name, ".PDF")) return PageFormat::Pdf;
  if (ends_with(file_name, ".PNG")) return PageFormat::Png;
  return PageFormat::Eps;
}

}  // namespace qg
