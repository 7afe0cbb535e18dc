// The rows of layered boards: Create PCB, Attach Thermal Via, Change Side, and the board's own
// parts for the insert rows that have a board form (a cylinder, a contact resistance, a package,
// a heat sink on a component, made on the board around the current object).
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

void AddBoardActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

}  // namespace modeller
