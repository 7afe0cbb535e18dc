// The settings sheets as the scripted run reaches them ("command ID"): the sheet opens as the
// run's dialog without a window, and the form lines ("field", "check", "choose", "press") drive
// it; the tab row is the choice 12320.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddSettingsSheetScriptRows(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
