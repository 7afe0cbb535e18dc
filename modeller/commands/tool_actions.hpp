// The rows of the tool dialogs that act on objects (Clone Object, ...): each makes its form over
// the open document and hands it to the state's runner, which shows it (the window, modal over
// the main frame, or the scripted run's open dialog). Without a runner the rows are disabled.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

class CAppObj;

void AddToolActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);
// The scripted run's runner: the form opens as the script's dialog ("field", "check", "press").
ToolFormRunner ScriptedToolFormRunner(CAppObj& app);
// The scripted run's "edit selected": "Multiple selected components" over the selection list,
// its lines' editors the kinds' forms; with one line, that line's form at once.
void RegisterScriptedSelectedProperties(CAppObj& app);
void UnregisterScriptedSelectedProperties(CAppObj& app);

}  // namespace modeller
