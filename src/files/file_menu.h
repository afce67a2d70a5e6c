// F10: template, load, save and export, each chosen by its initial.
#pragma once

namespace qg {

struct Program;

void file_menu(Program& p);

}  // namespace qg
