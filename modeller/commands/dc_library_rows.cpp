#include "modeller/commands/dc_library_rows.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/datacentre/dc_lib_dlg_form.hpp"
#include "modeller/forms/datacentre/dc_library_nodes.hpp"
#include "modeller/forms/frame/modal_edit.hpp"

namespace modeller {

void AddDCLibraryScriptRow(actions::ActionTable& table, CAppObj& app) {
  table.Add(actions::Action(cmd::kDCLibrary, "&Data Center Library...").Does([&app] {
    CancelScriptedDialog(app);
    FormHost host;
    host.units = &app.Context().Units();
    host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
    host.prompt = &app.Context().Prompt();
    host.materials = &app;
    auto dialog = std::make_unique<ScriptedDialog>();
    // The libraries are no part of the project: no step to hold.
    dialog->commit = std::make_unique<CModalEditCommit>(nullptr, nullptr);
    dialog->form = std::make_unique<CDCLibDlgForm>(std::move(host), app.DCLibraries(), false, -1, DCNameResolver());
    dialog->form->Open();
    app.AppendLog(dialog->form->Caption());
    app.ScriptDialog() = std::move(dialog);
  }));
}

}  // namespace modeller
