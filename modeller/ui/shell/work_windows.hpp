// The progress windows of the document's long work, owned by the main window: the preparation
// of board cells before a run runs on a thread of its own (it touches only the solver
// elements), the rebuild of imported bodies on the window's thread (the model tells the
// windows of every node that goes).
#pragma once

class wxWindow;

namespace modeller {

class CAppObj;

void InstallWorkWindows(CAppObj& app, wxWindow* owner);
void RemoveWorkWindows(CAppObj& app);

}  // namespace modeller
