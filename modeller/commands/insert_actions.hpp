// The rows that insert new objects: the plain components and the objects of the two insert
// tables, grid zones, a new object among the project objects, a monitor probe beside the current
// object, and the repeat buttons of the drop-down lists.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

class CNodeObj;

void AddInsertActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

// The parts a board makes on itself (a cylinder, a contact resistance, a package, a heat sink
// on one of its components) for the rows that have a board variant: the hook adds the part to
// the board and returns it, or null when the current object is on no board (the row then makes
// its ordinary object). Registered by the boards' code; none: always the ordinary object.
using BoardPartHook = std::function<CNodeObj*(CKelviaDoc& doc, int command)>;
void SetBoardPartHook(BoardPartHook hook);

}  // namespace modeller
