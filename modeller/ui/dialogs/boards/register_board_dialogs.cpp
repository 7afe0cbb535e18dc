#include "modeller/ui/dialogs/boards/register_board_dialogs.hpp"

#include <wx/app.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/ui/dialogs/boards/pcb_layout_dlg.hpp"

namespace modeller {

namespace register_board_dialogs {

wxWindow* Owner() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

std::shared_ptr<CPropDlgBaseForm> MakeForm(CAppObj& app, CParametricObj& object, CKelviaDoc* doc) {
  const ParametricFormMaker& maker = GetParametricKindForm(object.runtimeClass().name);
  if (!maker) return nullptr;
  FormHost host;
  host.doc = doc;
  host.materials = &app;
  host.units = &app.Context().Units();
  host.unitsSetup = [&app] { return app.ShowUnitsSetup(); };
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  host.prompt = &app.Context().Prompt();
  host.solverRunning = [&app] { return app.HasSession() && app.Session().IsSolverRunning(); };
  std::shared_ptr<CPropDlgBaseForm> form = maker(object, std::move(host));
  if (form) form->SetEditedObject(&object);
  return form;
}

}  // namespace register_board_dialogs

void RegisterBoardDialogs(CAppObj& app) {
  ParametricKindHooks hooks = GetParametricKindHooks(CPcbObj::kClass.name);  // its report stays
  hooks.create_property_panel = [&app](CParametricObj& object, IModelDocument* document, CParentWindow*) -> CPropertyPanel* {
    std::shared_ptr<CPropDlgBaseForm> form =
        register_board_dialogs::MakeForm(app, object, dynamic_cast<CKelviaDoc*>(document));
    if (!form) return nullptr;
    form->SetModeless(true);
    auto* dialog = new CPcbLayoutDlg(register_board_dialogs::Owner(), form, app.Context().Prompt());
    dialog->ShowModeless();
    return dialog;
  };
  hooks.edit_properties = [&app](CParametricObj& object, IModelDocument* document, CParentWindow*) {
    auto* doc = dynamic_cast<CKelviaDoc*>(document);
    std::shared_ptr<CPropDlgBaseForm> form = register_board_dialogs::MakeForm(app, object, doc);
    if (!form) return false;
    CModalEditCommit commit(doc, &object);
    {
      CPcbLayoutDlg dialog(register_board_dialogs::Owner(), form, app.Context().Prompt());
      dialog.ShowModal();
    }
    commit.End(*form);
    return form->Accepted();
  };
  RegisterParametricKindHooks(CPcbObj::kClass.name, std::move(hooks));
}

void UnregisterBoardDialogs() {
  ParametricKindHooks hooks = GetParametricKindHooks(CPcbObj::kClass.name);
  hooks.create_property_panel = nullptr;
  hooks.edit_properties = nullptr;
  RegisterParametricKindHooks(CPcbObj::kClass.name, std::move(hooks));
}

}  // namespace modeller
