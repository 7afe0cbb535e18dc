#pragma once
// Whether a window manager runs on the program's display: only then may something other than
// the program (and the user through the manager) place its windows.
namespace gui {

bool WindowManagerRuns();

}  // namespace gui
