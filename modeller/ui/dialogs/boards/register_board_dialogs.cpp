#include "modeller/ui/dialogs/boards/register_board_dialogs.hpp"

#include <wx/app.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/boards/board_form_registry.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/new_pcb_hooks.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/ui/dialogs/boards/new_pcb_props_dlg.hpp"
#include "modeller/ui/dialogs/boards/pcb_comp_lib_dlg.hpp"
#include "modeller/ui/dialogs/boards/pcb_layout_dlg.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"

namespace modeller {

namespace register_board_dialogs {

wxWindow* Owner() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

FormHost Host(CAppObj& app, CKelviaDoc* doc) {
  FormHost host = WindowFormHost(app, doc);
  host.solverRunning = [&app] { return app.HasSession() && app.Session().IsSolverRunning(); };
  return host;
}

std::shared_ptr<CPropDlgBaseForm> MakeForm(CAppObj& app, CParametricObj& object, CKelviaDoc* doc) {
  const ParametricFormMaker& maker = GetParametricKindForm(app.Context().Services(), object.runtimeClass().name);
  if (!maker) return nullptr;
  std::shared_ptr<CPropDlgBaseForm> form = maker(object, Host(app, doc));
  if (form) form->SetEditedObject(&object);
  return form;
}

// `menu_button`: the power kinds' drop-down button, once the window stands.
std::shared_ptr<CPropDlgBaseForm> MakeBoardForm(CAppObj& app, CNewPcbObj& board, CKelviaDoc* doc,
                                                std::shared_ptr<wxWindow*> menu_button) {
  FormHost host = Host(app, doc);
  host.selectPowerType = [menu_button](int current, bool transient) {
    return SelectPowerType(*menu_button, current, transient);
  };
  std::shared_ptr<CPropDlgBaseForm> form = MakeNewPcbForm(board, std::move(host));
  if (form) form->SetEditedObject(&board);
  return form;
}

void RegisterLayeredBoardDialogs(CAppObj& app) {
  NewPcbDialogHooks hooks;
  hooks.create_property_panel = [&app](CNewPcbObj& board, IModelDocument* document, CParentWindow*) -> CPropertyPanel* {
    auto button = std::make_shared<wxWindow*>(nullptr);
    std::shared_ptr<CPropDlgBaseForm> form = MakeBoardForm(app, board, dynamic_cast<CKelviaDoc*>(document), button);
    if (!form) return nullptr;
    form->SetModeless(true);
    auto* dialog = new CNewPcbPropsDlg(Owner(), form, app.Context().Prompt());
    *button = dialog->PowerMenuButton();
    dialog->ShowModeless();
    return dialog;
  };
  hooks.edit_properties = [&app](CNewPcbObj& board, IModelDocument* document, CParentWindow*) {
    auto* doc = dynamic_cast<CKelviaDoc*>(document);
    auto button = std::make_shared<wxWindow*>(nullptr);
    std::shared_ptr<CPropDlgBaseForm> form = MakeBoardForm(app, board, doc, button);
    if (!form) return false;
    CModalEditCommit commit(doc, &board);
    {
      CNewPcbPropsDlg dialog(Owner(), form, app.Context().Prompt());
      *button = dialog.PowerMenuButton();
      dialog.ShowModal();
    }
    commit.End(*form);
    return form->Accepted();
  };
  app.Context().Services().newPcbDialogs = std::move(hooks);
}

}  // namespace register_board_dialogs

void RegisterBoardDialogs(CAppObj& app) {
  app.Context().Services().pcbComponentsLibrary = PcbComponentsLibraryOf(app);  // the placement page's "Library..."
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
  register_board_dialogs::RegisterLayeredBoardDialogs(app);
}

void UnregisterBoardDialogs(CAppObj& app) {
  app.Context().Services().pcbComponentsLibrary = {};
  app.Context().Services().newPcbDialogs = {};
  ParametricKindHooks hooks = GetParametricKindHooks(CPcbObj::kClass.name);
  hooks.create_property_panel = nullptr;
  hooks.edit_properties = nullptr;
  RegisterParametricKindHooks(CPcbObj::kClass.name, std::move(hooks));
}

}  // namespace modeller
