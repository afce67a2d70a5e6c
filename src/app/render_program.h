// The helper program that draws export pages through cairo for the scripted program: its name
// and how a format is named on its command line.
#pragma once

#include <string>

#include "files/page_render.h"

namespace qg {

inline constexpr char RenderProgramName[] = "quillograph-render";

inline std::string render_format_name(PageFormat format) {
  switch (format) {
    case PageFormat::Svg: return "svg";
    case PageFormat::Pdf: return "pdf";
    case PageFormat::Png: return "png";
    case PageFormat::Eps: break;
  }
  return "eps";
}

}  // namespace qg
