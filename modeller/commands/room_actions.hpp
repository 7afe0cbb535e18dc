// Components > Data Center > Room... (33039) in the scripted run: "Room" as the script's dialog
// (check 11510 1, field 11506 0.6, press 1); OK stores the room and builds its floor and ceiling
// in one undo step, Cancel leaves no step.
#pragma once

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;
class CKelviaDoc;

// The rule of the row in both tables: a project open and not in grid mode.
bool RoomDialogAllowed(const CKelviaDoc* doc);
void AddRoomScriptRow(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
