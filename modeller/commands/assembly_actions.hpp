// The rows that change the tree's structure around the current object or the selection:
// Assemble, Disassemble, Convert To Complex Object and the two priority moves.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

void AddAssemblyActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

}  // namespace modeller
