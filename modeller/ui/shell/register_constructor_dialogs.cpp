#include "modeller/ui/shell/register_constructor_dialogs.hpp"

#include <wx/app.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/commands/selection_actions.hpp"
#include "modeller/forms/composite/constructor_forms.hpp"
#include "modeller/ui/dialogs/composite/constructor_dlgs.hpp"

namespace modeller {
namespace register_constructor_dialogs {

constexpr int kCommands[] = {cmd::kConstructBlockWithHole, cmd::kConstructCylinderCutout, cmd::kConstructCylinderSector,
                             cmd::kConstructHollowCylinder, cmd::kConstructInclinedBlock};

// The constructor's window beside the views, its group built once before it shows.
CPropertyPanel* Open(CAppObj& app, int command, CGroupObj& group, CKelviaDoc& doc) {
  FormHost host = WindowFormHost(app, &doc);
  std::shared_ptr<CConstructorForm> form = MakeConstructorForm(command, group, std::move(host));
  if (!form) return nullptr;
  form->SetModeless(true);
  wxWindow* owner = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  CPropertyPanel* dialog = MakeConstructorDialog(command, owner, form, app.Context().Prompt());
  if (dialog == nullptr) return nullptr;
  form->Press(form_buttons::kApply);
  dialog->ShowModeless();
  return dialog;
}

}  // namespace register_constructor_dialogs

void RegisterConstructorDialogs(CAppObj& app) {
  for (const int command : register_constructor_dialogs::kCommands)
    SetConstructorDialogHook(app.DocumentDialogs(), command, [&app, command](CGroupObj& group, CKelviaDoc& doc) {
      return register_constructor_dialogs::Open(app, command, group, doc);
    });
}

void UnregisterConstructorDialogs(CAppObj& app) {
  for (const int command : register_constructor_dialogs::kCommands)
    SetConstructorDialogHook(app.DocumentDialogs(), command, nullptr);
}

}  // namespace modeller
