#include "modeller/ui/dialogs/props/register_dialogs.hpp"

#include <wx/app.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/ui/dialogs/frame/units_setup.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_sbl.hpp"

namespace modeller {

namespace {

// The window the dialogs stand over: the main window (callers pass none yet).
wxWindow* Owner() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

std::unique_ptr<CPropDlgBaseForm> MakeForm(CAppObj& app, CModelProps& set, CCompObj* comp, CKelviaDoc* doc) {
  const PropsFormMaker& maker = GetPropsKindForm(set.GetKind());
  if (!maker) return nullptr;
  FormHost host;
  host.doc = doc;
  host.units = &app.Context().Units();
  host.unitsSetup = [&app] { return ShowUnitsSetup(Owner(), app); };
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  std::unique_ptr<CPropDlgBaseForm> form = maker(set, comp, std::move(host));
  if (form) form->SetEditedObject(comp);
  return form;
}

}  // namespace

void RegisterPropertyDialogs(CAppObj& app) {
  PropsKindHooks hooks = GetPropsKindHooks(kPropsSBL);
  hooks.create_property_panel = [&app](CModelProps& set, CCompObj* comp, IModelDocument* document,
                                       CParentWindow*) -> CPropertyPanel* {
    std::unique_ptr<CPropDlgBaseForm> form = MakeForm(app, set, comp, dynamic_cast<CKelviaDoc*>(document));
    if (!form) return nullptr;
    auto* dialog = new CPropDlgSBL(Owner(), std::move(form), app.Context().Prompt());
    dialog->ShowModeless();
    return dialog;
  };
  hooks.edit_properties = [&app](CModelProps& set, CCompObj* comp, IModelDocument* document, CParentWindow*) {
    auto* doc = dynamic_cast<CKelviaDoc*>(document);
    std::unique_ptr<CPropDlgBaseForm> form = MakeForm(app, set, comp, doc);
    if (!form) return false;
    CModalEditCommit commit(doc, comp);
    CPropDlgSBL dialog(Owner(), std::move(form), app.Context().Prompt());
    dialog.ShowModal();
    commit.End(dialog.Form());
    return dialog.Form().Accepted() && dialog.Form().Closed();
  };
  RegisterPropsKindHooks(kPropsSBL, std::move(hooks));
}

void UnregisterPropertyDialogs() {
  PropsKindHooks hooks = GetPropsKindHooks(kPropsSBL);
  hooks.create_property_panel = nullptr;
  hooks.edit_properties = nullptr;
  RegisterPropsKindHooks(kPropsSBL, std::move(hooks));
}

}  // namespace modeller
