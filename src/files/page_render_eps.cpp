// The page renderer of a build without cairo (the web page): EPS only. A name asking for SVG,
// PDF or PNG fails as a render would, so the export says its write error and writes nothing.
#include "files/page_render.h"

namespace qg {

bool render_page(const std::string& eps, PageFormat format, int, std::string& bytes) {
  if (format != PageFormat::Eps) return false;
  bytes = eps;
  return true;
}

}  // namespace qg
