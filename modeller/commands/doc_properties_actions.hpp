// File → Properties (32814) in the scripted run: "Project Properties" as the script's dialog
// (field 10073 TEXT ..., press 1); OK is one undo step that marks the project modified. Tools →
// Expert → Internal Settings (32849): its OK and Cancel (press 1, press 2) change nothing.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddDocPropertiesScriptRows(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
