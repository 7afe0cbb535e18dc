// The document's commands as the program's action records, one from each row of
// document_rows.hpp. The shell builds its menus, bars and keys from them.
#pragma once

#include <functional>

#include "commands/doc_commands.hpp"
#include "platform/actions/action_table.hpp"

namespace viewer {

// A row that opens its own window is listed without an effect (disabled) unless the host has
// the windows. `after`: runs after each command (the frames show the change). The commands
// object must outlive the table.
actions::ActionTable MakeDocumentActions(CDocumentCommands& commands, const ICommandHost& host,
                                         std::function<void()> after = {});

}  // namespace viewer
