// The File menu's rows that read and write other programs' files: the IC package, board layout
// and power imports, the power exports and the model's STL and STEP exports.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "modeller/commands/document_actions.hpp"

namespace modeller {

class CExportStlFileDialog;

void AddFileActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

// The model's exporters, registered by the exports' own code; none: the export does nothing.
struct ModelExporters {
  std::function<bool(CKelviaDoc& doc, const std::string& path, int unit, const std::string& author,
                     const std::string& company)>
      step;
  std::function<bool(CKelviaDoc& doc, const std::string& path, bool binary, int unit, bool single_file)> stl;
  // The windows' export dialog (file and options); none: the prompt's save chooser, the options
  // as they start.
  std::function<std::optional<std::string>(const std::string& title, const std::string& filter,
                                           const std::string& initial_name, CExportStlFileDialog& options)>
      choose;
  // The "Imported Data" dialog over the power rows read; none: the prompt's OK or Cancel.
  std::function<bool(CKelviaDoc& doc, std::size_t rows)> confirmPowers;
};
void RegisterModelExporters(ModelExporters exporters);

}  // namespace modeller
