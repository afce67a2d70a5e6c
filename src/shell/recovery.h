// The drawing kept safe between runs: after every change the run's recovery file holds it,
// quitting removes the file, and the next start offers what a run that never quit left behind.
// Does nothing when the machine has no recovery store (most scripted runs and tests).
#pragma once

namespace qg {

struct Program;

// After the first screen: when a run before this one left its drawing behind, asks
// "RECOVER UNSAVED DRAWING? (y/n)". Y loads it through the loader's checks (a file that fails
// them shows the loader's message, changes nothing and is set aside); any other key starts
// with the empty sheet and sets the file aside. Nothing is ever deleted here.
void offer_recovery(Program& p);

// Writes the drawing to the recovery file when it changed since the last write; an empty
// drawing leaves no file.
void keep_recovery(Program& p);

// The program was quit on purpose: nothing is left to recover.
void forget_recovery(Program& p);

}  // namespace qg
