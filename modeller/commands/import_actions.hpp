// The rows that bring data into the project from outside: the rack table from the clipboard.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

void AddImportActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

}  // namespace modeller
