// The rows that bring data into the project from outside: the rack table from the clipboard,
// the outlines of a drawing, a building's HVAC tables and a board through the IDF wizard. The
// drawing's, the HVAC tables' and the wizard's dialogs come with their own windows: each is a
// hook its dialogs register; a row whose hook is not registered stays disabled.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "modeller/commands/document_actions.hpp"
#include "modeller/imports/dxf-outline/dxf_outline.hpp"
#include "modeller/imports/hvac/hvac_tables.hpp"

namespace modeller {

struct ImportDialogHooks {
  // The DXF import's options dialog and the component-type dialog, for one import into `doc`.
  std::function<std::unique_ptr<IDxfOutlineImportUi>(CKelviaDoc& doc)> dxfOutlines;
  // The HVAC import dialog; false when cancelled.
  std::function<bool(CKelviaDoc& doc, HvacTables& tables)> hvacTables;
  // The IDF import wizard: the group of the board it built when it ended with Finish, else none.
  std::function<Ref<CGroupObj>(CKelviaDoc& doc)> idfWizard;
};

void RegisterImportDialogs(ImportDialogHooks hooks);
// The STL and STEP import window of whoever shows it (the main frame, a scripted run): the
// document Import puts the parts into and whether STL (else STEP) files are to be read. None:
// File > Import > STL File... and STEP File... stay disabled.
void RegisterImportWindow(std::function<void(CKelviaDoc& doc, bool stl)> show);
const ImportDialogHooks& GetImportDialogs();

void AddImportActions(actions::ActionTable& table, DocumentCommandState& state, std::function<void()> done);

}  // namespace modeller
