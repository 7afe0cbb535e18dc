// The scripted run's painting: 32806 opens "Visual Properties" on the current object (32804 on
// the selected components) as the script's dialog (the window program runs the same form in its window through the look hook).
// Its face clicks are "choose 10808 FACE" (0..5 in the active container's axes, 6 the whole
// object), its bar's buttons "press ID"; OK gives every component of the object (or of the selection) the look, one
// undo step; Cancel puts every look back.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddLookScriptRows(actions::ActionTable& table, CAppObj& app);
// The table dialog's "Select..." in scripts: "menu N" before the press selects line N of the
// probe choice (counted from 0); without it OK finds no line selected and T1 or T2 stays.
void RegisterScriptedProbeChoice(CAppObj& app);

}  // namespace modeller
