#pragma once

namespace modeller {

class CAppObj;

// The property dialogs' windows by kind, at the program's start: the solid block (0) and the heat
// sources (2, 6), modal and modeless, on the forms registered for the scripted run; and the
// name-conflict dialog of a node moving into a group. Kinds not registered keep their command
// disabled.
void RegisterPropertyDialogs(CAppObj& app);
// Takes them back (the window tests' end: the next test has another application object).
void UnregisterPropertyDialogs();

}  // namespace modeller
