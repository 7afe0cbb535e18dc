// The File menu's rows that read and write other programs' files: the IC package, board layout
// and power imports, the power exports and the model's STL and STEP exports.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/app/document_dialogs.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/imports/power-file/power_file.hpp"

namespace modeller {

class CExportStlFileDialog;

void AddFileActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

// The exporters and the export dialog are the document's dialogs' (DocumentDialogHooks), read
// when a row runs.

}  // namespace modeller
