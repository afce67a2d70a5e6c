// The EPS export: the drawing as Encapsulated PostScript (EPSF 1.2) on a letter-size page,
// every curve of non-negative weight a stroked path. Only reads the drawing.
#pragma once

namespace qg {

struct Program;

// The file menu's export command: asks orientation, size, file name and the header texts,
// then writes the file; writes nothing (and leaves any old file) when cancelled or failed.
void EPSsave(Program& p);

}  // namespace qg
