#include "modeller/commands/library_script_dialog.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/forms/frame/modal_edit.hpp"

namespace modeller {

void OpenLibraryScriptDialog(CAppObj& app, const std::function<std::unique_ptr<CPropDlgBaseForm>(FormHost host)>& makeForm) {
  CancelScriptedDialog(app);
  FormHost host;
  host.units = &app.Context().Units();
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  host.prompt = &app.Context().Prompt();
  host.materials = &app;
  auto dialog = std::make_unique<ScriptedDialog>();
  dialog->commit = std::make_unique<CModalEditCommit>(nullptr, nullptr);
  dialog->form = makeForm(std::move(host));
  dialog->form->Open();
  app.AppendLog(dialog->form->Caption());
  app.ScriptDialog() = std::move(dialog);
}

}  // namespace modeller
