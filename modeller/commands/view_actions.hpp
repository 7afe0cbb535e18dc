// The rows of the views: the remaining mouse tools (paint, texture turn, colour pick, Mate),
// the paint tool's target, the current object's look, and align and equispace.
#pragma once

#include <functional>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

void AddViewActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

}  // namespace modeller
