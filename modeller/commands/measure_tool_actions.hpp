// The rows of the measuring tools: "&Measure" (32944), "Distance Tool&kit" (32794, Ctrl+D) and
// "&Set Reference Point" (32799). Each is remembered as the measure-tool button's
// last command (kind 8) and opens the document's modeless window of its kind, or raises the open
// one (the state's `open_tool_window`; none: the rows are disabled).
#pragma once

#include <functional>
#include <memory>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

class CToolDlgForm;

void AddMeasureToolActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);
// The form of the measuring tool `command` over the document; null for another command.
std::unique_ptr<CToolDlgForm> MakeMeasureToolForm(int command, CKelviaDoc& doc, CAppProfile* profile,
                                                  std::function<void()> units_changed = {});

}  // namespace modeller
