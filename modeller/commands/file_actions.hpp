// The File menu's rows that read and write other programs' files: the IC package, board layout
// and power imports, the power exports and the model's STL and STEP exports.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/imports/power-file/power_file.hpp"

namespace modeller {

class CExportStlFileDialog;

void AddFileActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

// The model's exporters, registered by the exports' own code; none: the export does nothing.
struct ModelExporters {
  std::function<bool(CKelviaDoc& doc, const std::string& path, int unit, const std::string& author,
                     const std::string& company)>
      step;
  std::function<bool(CKelviaDoc& doc, const std::string& path, bool binary, int unit, bool single_file)> stl;
  // The "Imported Data" dialog over the power rows read and matched; true on OK (the matched
  // rows are applied then). None: the prompt's OK or Cancel.
  std::function<bool(CKelviaDoc& doc, std::vector<PowerImportRow>& rows)> confirmPowers;
};
void RegisterModelExporters(ModelExporters exporters);
// Only the STEP and STL exporters; the other hooks stay as registered.
void RegisterModelFileExporters(decltype(ModelExporters::step) step, decltype(ModelExporters::stl) stl);

// The windows' export dialog: the file (its title, filter, extension and proposed path from the
// request) and the options; the chosen path, none on Cancel. It asks before it replaces a file.
// None registered: the prompt's save chooser, the options as they start.
using ModelExportDialog =
    std::function<std::optional<std::string>(const common::OpenFileRequest& request, CExportStlFileDialog& options)>;
void RegisterModelExportDialog(ModelExportDialog dialog);

}  // namespace modeller
