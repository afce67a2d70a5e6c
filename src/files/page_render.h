// Pictures other than EPS: replays the EPS export's own page (its bounding box, transform and
// paths) through cairo as SVG, PDF or PNG, in memory. Touches no file.
//
// render_page has two bodies. page_render.cpp draws through cairo itself; the scripted
// program, which starts without cairo's many libraries, links app/page_render_process.cpp
// instead, which hands the page to the quillograph-render helper program and takes back its
// bytes.
#pragma once

#include <string>
#include <string_view>

namespace qg {

enum class PageFormat { Eps, Svg, Pdf, Png };

// The format a file name asks for by its extension, in any case; Eps for any other name.
PageFormat page_format_for(std::string_view file_name);

// Renders the EPS text `eps` (as the export writes it) into `bytes` in `format`, its
// Creator, Title and CreationDate carried into the format's metadata. PNG is `dpi` dots per
// inch. False when the text has no bounding box or cairo fails.
bool render_page(const std::string& eps, PageFormat format, int dpi, std::string& bytes);

}  // namespace qg
