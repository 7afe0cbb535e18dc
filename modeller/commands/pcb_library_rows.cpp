#include "modeller/commands/pcb_library_rows.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/boards/pcb_comp_lib_dlg_form.hpp"
#include "modeller/forms/boards/pcb_comp_library_nodes.hpp"
#include "modeller/forms/frame/modal_edit.hpp"

namespace modeller {

void AddPcbComponentsLibraryScriptRow(actions::ActionTable& table, CAppObj& app) {
  // The placement page's "Library..." in a scripted run reaches the same library.
  PcbComponentsLibraryAccess access;
  access.library = [&app] { return app.PcbComponentsLibrary().Library(); };
  access.path = [&app] { return app.PcbComponentsLibrary().PathName(); };
  access.run = [&app](int command) {
    if (app.runCommand) (void)app.runCommand(command);
  };
  SetPcbComponentsLibraryAccess(access);
  table.Add(actions::Action(cmd::kPcbComponentsLibrary, "PCB Components &Library...").Does([&app] {
    CancelScriptedDialog(app);
    FormHost host;
    host.units = &app.Context().Units();
    host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
    host.prompt = &app.Context().Prompt();
    host.materials = &app;
    CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
    auto dialog = std::make_unique<ScriptedDialog>();
    // The libraries are no step of the project's.
    dialog->commit = std::make_unique<CModalEditCommit>(nullptr, nullptr);
    dialog->form = std::make_unique<CPcbCompLibDlgForm>(std::move(host), doc, GetPcbComponentsLibraryAccess(), false, nullptr,
                                                        PcbComponentNameResolver());
    dialog->form->Open();
    app.AppendLog(dialog->form->Caption());
    app.ScriptDialog() = std::move(dialog);
  }));
}

}  // namespace modeller
