#include "modeller/commands/tree_move_script.hpp"
#include "modeller/commands/script_commands.hpp"

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/board_actions.hpp"
#include "modeller/commands/chips_library_rows.hpp"
#include "modeller/commands/dc_library_rows.hpp"
#include "modeller/commands/constructor_script_rows.hpp"
#include "modeller/commands/library_actions.hpp"
#include "modeller/commands/look_script_rows.hpp"
#include "modeller/commands/notes_actions.hpp"
#include "modeller/commands/pcb_library_rows.hpp"
#include "modeller/commands/doc_properties_actions.hpp"
#include "modeller/commands/room_actions.hpp"
#include "modeller/commands/report_actions.hpp"
#include "modeller/commands/support_actions.hpp"
#include "modeller/commands/export_hooks.hpp"
#include "modeller/commands/import_actions.hpp"
#include "modeller/commands/tool_actions.hpp"
#include "modeller/app/batch_queue_script.hpp"
#include "modeller/forms/imports/drawing_layer_import_form.hpp"
#include "modeller/app/settings_script_rows.hpp"
#include "modeller/app/study_script_rows.hpp"

namespace modeller {

ScriptCommandTable::ScriptCommandTable(CAppObj& app)
    : app_(app), table_("script"), import_window_(app), textures_(app) {
  state_.document = [&app]() -> CKelviaDoc* { return app.Session().OpenDocument(); };
  state_.profile = &app.Profile();
  state_.dialogs = &app.DocumentDialogs();
  state_.post_command = [this](int id) { Run(id); };
  state_.clipboard_text = [&app]() -> std::optional<std::string> { return app.clipboardText; };
  state_.run_tool_form = ScriptedToolFormRunner(app);
  // The measuring tools run as the script's dialog: its lines (and "pick") drive them.
  state_.open_tool_window = [this](int, std::function<std::unique_ptr<CToolDlgForm>()> make) { state_.run_tool_form(make()); };
  RegisterScriptedSelectedProperties(app);
  RegisterScriptedEnclosureEdit(app);
  table_ = MakeDocumentActions(state_);
  AddLibraryActions(table_, app);
  AddReportActions(table_, app, state_.run_tool_form);
  AddSupportActions(table_, app);
  RegisterAppExporters(app);
  AddSettingsSheetScriptRows(table_, app);
  AddStudyScriptRows(table_, app);
  AddLookScriptRows(table_, app);
  RegisterScriptedProbeChoice(app);
  AddNotesScriptRows(table_, app);
  AddDocPropertiesScriptRows(table_, app);
  AddRoomScriptRow(table_, app);
  AddBatchQueueScriptRows(table_, app);
  AddChipsLibraryScriptRow(table_, app);
  AddDCLibraryScriptRow(table_, app);
  AddPcbComponentsLibraryScriptRow(table_, app);
  AddConstructorScriptRows(table_, app);
  app_.runCommand = [this](int id) { return Run(id); };
  app_.DocumentDialogs().importWindow = [this](CKelviaDoc& doc, bool stl) {
    import_window_.Show(doc, stl);
    app_.importWindowLine = [this](const std::vector<std::string>& args) { return import_window_.RunLine(args); };
  };
  RegisterLayerImportDialog(app_.Context().Services());
  table_.Add(actions::Action(cmd::kPaintSelectTexture).Tip("Select texture").Does([this] {
    textures_.Open();
    app_.AppendLog("Select Texture");
  }));
  app_.texturesLine = [this](const std::vector<std::string>& args) { return textures_.RunLine(args); };
  app_.treeMoveLine = [this](bool copy, const std::vector<std::string>& args) -> std::pair<bool, std::string> {
    CKelviaDoc* doc = app_.Session().OpenDocument();
    if (doc == nullptr) return {false, "no project"};
    return RunTreeMoveLine(*doc, copy, args);
  };
  // Create PCB on the document being made (it is not the session's yet).
  app_.Context().addNewProjectBoard = [](CKelviaDoc& doc) { CreatePcb(doc); };
}

ScriptCommandTable::~ScriptCommandTable() {
  UnregisterAppExporters(app_);
  UnregisterScriptedSelectedProperties(app_);
  UnregisterScriptedEnclosureEdit(app_);
  app_.runCommand = nullptr;
  app_.importWindowLine = nullptr;
  app_.texturesLine = nullptr;
  app_.treeMoveLine = nullptr;
  app_.DocumentDialogs().importWindow = nullptr;
  app_.Context().Services().layerImportDialog = nullptr;
  app_.Context().addNewProjectBoard = nullptr;
}

ScriptCommandOutcome ScriptCommandTable::Run(int id) {
  const actions::Action* row = table_.Find(id);
  if (row == nullptr || !row->run) return ScriptCommandOutcome::kUnknown;
  if (!row->IsEnabled()) return ScriptCommandOutcome::kDisabled;
  row->run();
  return ScriptCommandOutcome::kRan;
}

}  // namespace modeller
