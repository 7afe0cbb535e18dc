#include "modeller/commands/file_actions.hpp"

#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/export_dialog_state.hpp"
#include "modeller/commands/file_requests.hpp"
#include "modeller/commands/idf_export.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/package-file/icp_import.hpp"
#include "modeller/imports/pcb-layout/pcb_layout.hpp"
#include "modeller/imports/power-file/power_file.hpp"

namespace modeller {
namespace {

using actions::Action;

using cmd::kImportIcp, cmd::kImportPowers, cmd::kExportAllPowers, cmd::kExportSelectedPowers, cmd::kExportStep,
    cmd::kExportStl, cmd::kExportIdf;
using cmd::kImportPcbl;

// The exporters and the dialog as the document's dialogs hold them when a row runs (none handed:
// none at all).
const DocumentDialogHooks& DialogsOf(const DocumentCommandState& state) {
  static const DocumentDialogHooks kNoDialogs;
  return state.dialogs != nullptr ? *state.dialogs : kNoDialogs;
}

std::optional<std::string> Choose(CKelviaDoc& doc, int command) {
  return ChooseFile(doc.App().Prompt(), MakeFileRequest(command, doc));
}

void ExportModel(CKelviaDoc& doc, const DocumentDialogHooks& dialogs, bool step) {
  const int command = step ? kExportStep : kExportStl;
  const FileRequest request = MakeFileRequest(command, doc);
  CExportStlFileDialog options(step, doc.App().Units());
  const ModelExporters& e = dialogs.exporters;
  std::optional<std::string> path;
  if (dialogs.exportDialog) {
    path = dialogs.exportDialog(request.chooser, options);
  } else {
    path = ChooseFile(doc.App().Prompt(), request);
  }
  if (!path) return;
  if (step) {
    const CDocProperties* properties = doc.GetDocProperties();
    if (e.step)
      e.step(doc, *path, options.UnitIndex(), properties ? properties->author : std::string(),
             properties ? properties->company : std::string());
  } else if (e.stl) {
    e.stl(doc, *path, options.Binary(), options.UnitIndex(), options.SingleFile());
  }
}

void ExportPowers(CKelviaDoc& doc, bool selected_only) {
  if (CollectPowerEntries(doc, selected_only).empty()) {
    doc.App().Prompt().Ask("Objects with power were not found.", common::PromptButtons::Ok, common::PromptIcon::Information);
    return;
  }
  if (const auto path = Choose(doc, selected_only ? kExportSelectedPowers : kExportAllPowers))
    ExportPowerFile(doc, *path, selected_only);
}

void ImportPowers(CKelviaDoc& doc, const DocumentDialogHooks& dialogs) {
  const auto path = Choose(doc, kImportPowers);
  if (!path) return;
  ImportPowerFile(doc, *path, [&doc, &dialogs](std::vector<PowerImportRow>& rows) {
    if (dialogs.exporters.confirmPowers) return dialogs.exporters.confirmPowers(doc, rows);
    return doc.App().Prompt().Ask("Imported Data: apply the powers of " + std::to_string(rows.size()) + " rows?",
                                  common::PromptButtons::OkCancel, common::PromptIcon::Question) == common::PromptAnswer::Ok;
  });
}

}  // namespace

void AddFileActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const auto doc = [&state] { return OpenDocument(state); };
  const auto dialog_clear = [doc] { return doc() != nullptr && !doc()->IsObjectDialogOpen(); };
  const auto open = [doc] { return doc() != nullptr; };
  const auto dialogs = [&state]() -> const DocumentDialogHooks& { return DialogsOf(state); };
  const auto with_doc = [&state, done](std::function<void(CKelviaDoc&)> body) {
    return OnOpenDocument(state, done, std::move(body));
  };
  t.Add(Action(kImportIcp, "I&C Package File...").EnabledWhen(dialog_clear).Does(with_doc([](CKelviaDoc& d) {
    if (const auto path = Choose(d, kImportIcp)) ImportIcpFile(d, *path);
  })));
  t.Add(Action(kImportPcbl).Tip("Import PCBL file").Icon("Import PCBL file").EnabledWhen(dialog_clear)
            .Does(with_doc([](CKelviaDoc& d) {
              if (const auto path = Choose(d, kImportPcbl)) BuildPcbLayoutGroup(d, *path);
            })));
  t.Add(Action(kImportPowers, "Po&wer File...").EnabledWhen(open).Does(with_doc([dialogs](CKelviaDoc& d) { ImportPowers(d, dialogs()); })));
  t.Add(Action(kExportAllPowers, "&All Objects...").EnabledWhen(open).Does(with_doc([](CKelviaDoc& d) { ExportPowers(d, false); })));
  t.Add(Action(kExportSelectedPowers, "&Selected Objects...")
            .EnabledWhen([doc] { return doc() != nullptr && (doc()->ActiveFlagsOr() & node_flags::kSelected) != 0; })
            .Does(with_doc([](CKelviaDoc& d) { ExportPowers(d, true); })));
  // Without the exporter of the format (none is registered yet in the program) the row would ask
  // for a file and write nothing: it stays disabled.
  t.Add(Action(kExportStep, "STE&P File...")
            .EnabledWhen([dialog_clear, dialogs] { return dialog_clear() && static_cast<bool>(dialogs().exporters.step); })
            .Does(with_doc([dialogs](CKelviaDoc& d) { ExportModel(d, dialogs(), true); })));
  t.Add(Action(kExportStl, "&STL File...")
            .EnabledWhen([dialog_clear, dialogs] { return dialog_clear() && static_cast<bool>(dialogs().exporters.stl); })
            .Does(with_doc([dialogs](CKelviaDoc& d) { ExportModel(d, dialogs(), false); })));
  t.Add(Action(kExportIdf, "&IDF File...").EnabledWhen(dialog_clear).Does(with_doc([](CKelviaDoc& d) { ExportIdfFiles(d); })));
}

}  // namespace modeller
