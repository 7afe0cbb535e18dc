// The rows that insert new objects: the plain components and the objects of the two insert
// tables, grid zones, a new object among the project objects, a monitor probe beside the current
// object, and the repeat buttons of the drop-down lists.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

class CNodeObj;

void AddInsertActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

}  // namespace modeller
