// The rows of layered boards: Create PCB, Attach Thermal Via, Change Side, and the board's own
// parts for the insert rows that have a board form (a cylinder, a contact resistance, a package,
// a heat sink on a component, made on the board around the current object).
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

class CNewPcbObj;

void AddBoardActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

// What Create PCB does to the document (quietly while it sets up a new project, as
// CAppContext::addNewProjectBoard asks).
void CreatePcb(CKelviaDoc& doc);

// The layered board the node is, or lies on; null for none.
CNewPcbObj* BoardOf(CNodeObj* node);

// The part a board makes on itself for an insert row with a board variant (a cylinder, a contact
// resistance, a package, a heat sink on one of its components): added to the board around the
// current object and returned; null when the current object is on no board (the row then makes
// its ordinary object).
CNodeObj* MakeBoardPart(CKelviaDoc& doc, int command);

}  // namespace modeller
