// The parametric kinds' dialogs as their objects' modal and modeless edits, each kind keeping the
// report section it registered.
#pragma once

namespace modeller {

class CAppObj;

void RegisterParametricDialogs(CAppObj& app);
void UnregisterParametricDialogs();

}  // namespace modeller
