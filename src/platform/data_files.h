// Where the program's own data files (the title picture) are found: the current directory
// first, then the program's data directory.
#pragma once

#include <string>

namespace qg {

// Called once from main with argv[0]: the program's data directory is its own directory in a
// build tree, or ../share/quillograph beside an installed bin/ (../../share/quillograph from
// the window program in libexec/quillograph/).
void set_program_path(const char* argv0);
// The path under which `name` can be opened: `name` itself when it exists in the current
// directory, else the copy in the data directory if there is one, else `name`.
std::string find_data_file(const std::string& name);
// The absolute path of the program's own helper executable `name`: beside the program in a
// build tree, or in ../libexec/quillograph beside an installed bin/. Never the current
// directory. Empty when there is none.
std::string find_helper_program(const std::string& name);

}  // namespace qg
