// Edit → Notes (32793; the objects manager's popup and notes icon post it too): the current
// object's notes through the registered notes dialog, made when the object has none and dropped
// again when left empty; OK is one undo step in the place of the object (the project, or the
// library in edit). Disabled until a notes dialog is registered.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

class CAppObj;

void AddNotesActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);
// The scripted run's: 32793 opens "Notes" as the script's dialog (field 10274 TEXT, press 1).
void AddNotesScriptRows(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller
