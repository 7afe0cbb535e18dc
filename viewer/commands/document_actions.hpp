// The document's commands as the program's action records: texts, keys and tips here, each
// rule and effect from CDocumentCommands. The shell builds its menus, bars and keys from them.
#pragma once

#include <functional>

#include "commands/doc_commands.hpp"
#include "platform/actions/action_table.hpp"

namespace viewer {

// Commands whose dialog or window comes with the objects manager, the dialogs or the XY plots
// (the grid and coordinate switches are the XY view's):
// the table lists them without an effect (disabled) until the host says it has their window.
bool NeedsItsOwnWindow(int id);

// `after`: runs after each command (the frames show the change). The commands object must
// outlive the table.
actions::ActionTable MakeDocumentActions(CDocumentCommands& commands, const ICommandHost& host,
                                         std::function<void()> after = {});

}  // namespace viewer
