// The rows that bring data into the project from outside: the rack table from the clipboard,
// the outlines of a drawing, a building's HVAC tables and a board through the IDF wizard. The
// drawing's, the HVAC tables' and the wizard's dialogs come with their own windows: each is a
// hook among the document's dialogs (DocumentDialogHooks); a row without its hook stays disabled.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "modeller/app/document_dialogs.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/imports/dxf-outline/dxf_outline.hpp"
#include "modeller/imports/hvac/hvac_tables.hpp"

namespace modeller {

void AddImportActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

}  // namespace modeller
