// The `template` subcommand: converts a picture into a template file with no program running.
// Its own command line, separate from the program's (app/command_line.h).
#pragma once

#include <string>
#include <vector>

namespace qg {

// Runs `template PICTURE OUTPUT.TMP [--invert] [--threshold N]`: 0 when the template file was
// written, 1 when the picture could not be read or the file not written (nothing written),
// 2 for bad arguments; each failure says one line on stderr.
int run_template_command(const std::vector<std::string>& args);
// The converter's part of the --help text, every line ending in a newline.
std::string template_help_text();

}  // namespace qg
