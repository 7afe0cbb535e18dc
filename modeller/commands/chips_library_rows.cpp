#include "modeller/commands/chips_library_rows.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/forms/packages/chips_library_nodes.hpp"

namespace modeller {

void AddChipsLibraryScriptRow(actions::ActionTable& table, CAppObj& app) {
  table.Add(actions::Action(cmd::kIcPackages, "IC Packages").Tip("Display IC Packages Library dialog\nIC Packages").Does([&app] {
    CancelScriptedDialog(app);
    FormHost host;
    host.units = &app.Context().Units();
    host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
    host.prompt = &app.Context().Prompt();
    host.materials = &app;
    auto dialog = std::make_unique<ScriptedDialog>();
    // The libraries are no part of the project: no step to hold.
    dialog->commit = std::make_unique<CModalEditCommit>(nullptr, nullptr);
    dialog->form = std::make_unique<CChipsLibDlgForm>(std::move(host), app.ChipsLibraries(), false, ChipsNameResolver());
    dialog->form->Open();
    app.AppendLog(dialog->form->Caption());
    app.ScriptDialog() = std::move(dialog);
  }));
}

}  // namespace modeller
