// The command line's `export` command: a drawing file converted to EPS, SVG, PDF or PNG with
// the export dialog's answers given as options, no window and no screen.
#pragma once

#include <string>
#include <vector>

namespace qg {

// Runs `quillograph export ...` (`args` from "export" on): 0 when written; 1 when the
// drawing cannot be loaded or the picture not written; 2 for a bad command line or an
// illegal size. Messages go to stderr.
int run_export(const std::vector<std::string>& args);

// The export command's --help text, every line ending in a newline.
std::string export_help_text();

}  // namespace qg
