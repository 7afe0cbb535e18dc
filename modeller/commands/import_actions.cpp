#include "modeller/commands/import_actions.hpp"

#include "modeller/profile/app_profile.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/file_requests.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/hvac/hvac_model.hpp"
#include "modeller/imports/rack-table/import_racks.hpp"
#include "modeller/model/tree/record_reopens.hpp"

namespace modeller {
namespace {
using actions::Action;
using cmd::kRackImport, cmd::kImportDxf, cmd::kImportHvac, cmd::kImportIdf, cmd::kImportStl, cmd::kImportStep;

}  // namespace

void AddImportActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  const auto dialog_clear = [doc] { return doc() != nullptr && !doc()->IsObjectDialogOpen(); };
  const auto with_doc = [&state, done](std::function<void(CKelviaDoc&)> body) {
    return OnOpenDocument(state, done, std::move(body));
  };
  // The dialogs are read when a row runs: the state may be handed them after the table is made.
  static const DocumentDialogHooks kNoDialogs;
  const auto dialogs = [&state]() -> const DocumentDialogHooks& { return state.dialogs != nullptr ? *state.dialogs : kNoDialogs; };
  const auto imports = [dialogs]() -> const ImportDialogHooks& { return dialogs().imports; };
  t.Add(Action(kRackImport).Tip("Rack Import").Icon("Rack Import")
            .EnabledWhen([dialog_clear, doc, &state] {
              return dialog_clear() && state.clipboard_text && doc()->App().Services().rackMaker;
            })
            .Does([doc, &state, done] {
              CKelviaDoc* d = doc();
              if (d == nullptr || !state.clipboard_text) return;
              const std::optional<std::string> text = state.clipboard_text();
              // No text on the clipboard is a table that is not there: the reader's message.
              ImportRacks(*d, text.value_or(std::string()), d->App().Services().rackMaker);
              if (done) done();
            }));
  t.Add(Action(kImportDxf).Tip("Import DXF file").Icon("Import DXF file")
            .EnabledWhen([dialog_clear, imports] { return dialog_clear() && imports().dxfOutlines; })
            .Does(with_doc([imports](CKelviaDoc& d) {
              const auto path = ChooseFile(d.App().Prompt(), MakeFileRequest(kImportDxf, d));
              if (!path || !imports().dxfOutlines) return;
              // Each import starts with its own property sets, which "Properties..." edits.
              CDxfKindPrototypes kinds;
              if (const std::unique_ptr<IDxfOutlineImportUi> ui = imports().dxfOutlines(d))
                BuildDxfOutlineGroup(d, *path, *ui, kinds);
            })));
  t.Add(Action(kImportHvac).Tip("Import HVAC File").Icon("Import HVAC File")
            .EnabledWhen([dialog_clear, imports] { return dialog_clear() && imports().hvacTables; })
            .Does(with_doc([imports](CKelviaDoc& d) {
              HvacTables tables;
              if (imports().hvacTables && imports().hvacTables(d, tables))
                ImportHvacModel(d, tables.blocks, tables.inlets, tables.exhausts, tables.threshold);
            })));
  for (const bool stl : {true, false})
    t.Add(Action(stl ? kImportStl : kImportStep, stl ? "&STL File..." : "STE&P File...")
              .Tip(stl ? "Import STL File" : "Import STEP File")
              .EnabledWhen([dialog_clear, dialogs] { return dialog_clear() && dialogs().importWindow; })
              .Does(with_doc([stl, &state, dialogs](CKelviaDoc& d) {
                // The use statistics keep the imports with the exports of the same format.
                if (state.profile != nullptr) state.profile->CountCommand(stl ? cmd::kExportStl : cmd::kExportStep);
                if (dialogs().importWindow) dialogs().importWindow(d, stl);
              })));
  t.Add(Action(kImportIdf, "&IDF File...").Tip("Import IDF file")
            .EnabledWhen([dialog_clear, imports] { return dialog_clear() && imports().idfWizard; })
            .Does(with_doc([imports](CKelviaDoc& d) {
              if (!imports().idfWizard) return;
              const Ref<CGroupObj> board = imports().idfWizard(d);
              // A board the project's reader would refuse once saved is told and not added.
              if (board && !RefuseUnopenable(*board, "The IDF board", d.App().Prompt()))
                d.AddToProjectObjects(board.get(), true);
            })));
}

}  // namespace modeller
