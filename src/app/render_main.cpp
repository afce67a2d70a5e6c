// quillograph-render FORMAT DPI: the page text of an EPS export on standard input, the same
// page as FORMAT (svg, pdf or png, at DPI dots per inch) on standard output. Exit status 0 when
// drawn, 1 when the page could not be drawn, 2 for bad arguments. Started by the scripted
// program for the exports it does not draw itself.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include "app/render_program.h"
#include "files/page_render.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string name = argv[1];
  qg::PageFormat format = qg::PageFormat::Eps;
  for (const qg::PageFormat f : {qg::PageFormat::Svg, qg::PageFormat::Pdf, qg::PageFormat::Png}) {
    if (name == qg::render_format_name(f)) format = f;
  }
  char* end = nullptr;
  const long dpi = std::strtol(argv[2], &end, 10);
  if (format == qg::PageFormat::Eps || *end != '\0' || dpi < 1 || dpi > 100000) return 2;
  std::ios::sync_with_stdio(false);
  const std::string eps((std::istreambuf_iterator<char>(std::cin)),
                        std::istreambuf_iterator<char>());
  std::string bytes;
  if (!qg::render_page(eps, format, static_cast<int>(dpi), bytes)) return 1;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return 1;
  return std::fflush(stdout) == 0 ? 0 : 1;
}
