// The study dialogs as the scripted run reaches them ("command ID"): the dialog opens as the
// run's dialog without a window, and the form lines ("field", "choose", "press") drive it.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddStudyScriptRows(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
