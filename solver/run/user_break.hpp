// The solver's two polls of the launching program: the solver-instructions file ("stop.dat",
// three logical flags: stop, save now, heat on) with the console key x, and the test that the
// launching process (the "-p" id) still lives.
#pragma once

#include <functional>

namespace solver {

// Reads and deletes the instructions file, serves its save and heat requests, polls the
// console; true when a stop is requested.
bool UserBreak();
// True while the launcher lives or when none was named.
bool Check_Launcher();
// Takes hold of the launcher process as early as possible (so a later reuse of its id is not
// mistaken for it); Check_Launcher does it itself when not done before.
void Start_LauncherWatch();
// Releases the launcher handle (tests).
void reset_launcher_watch();
// Tests: called when the instructions file has been taken and is about to be read, the moment a
// launcher may put its next one in place; an empty one for none.
void set_instructions_taken_hook(std::function<void()> hook);

}  // namespace solver
