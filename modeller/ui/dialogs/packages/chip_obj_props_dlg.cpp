#include "modeller/ui/dialogs/packages/chip_obj_props_dlg.hpp"

#include <wx/app.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/packages/chip_obj_props_dlg_form.hpp"
#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/forms/packages/rjb_calculator_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/packages/chips_lib_dlg.hpp"
#include "modeller/ui/dialogs/props/register_dialogs.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/ui/dialogs/small/probe_collect_dlg.hpp"

namespace modeller {

namespace chip_obj_props_dlg {

namespace c = chip_dlg_controls;

std::vector<FrameItem> Layout(const CPropDlgBaseForm& form) {
  std::vector<FrameItem> items{{c::kName, kDialogItself, "&Name"}, {c::kKind, kDialogItself, "&Type"}, {kPanelSlot}};
  const auto* dialog = dynamic_cast<const CChipObjPropsDlgForm*>(&form);
  for (std::int32_t kind = 0; dialog != nullptr && kind < 6; ++kind) {
    const CChipPropsTabs* sheet = dialog->SheetOf(kind);
    if (sheet == nullptr) continue;
    for (int p = 0; p < sheet->PageCount(); ++p) {
      const int panel = kind * kPanelsPerSheet + p;
      // The page choice is the tab row above the panels.
      for (const PageLine& line : sheet->Page(p).Lines())
        items.push_back({line.id, panel, line.caption, wxID_ANY, line.category});
    }
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) items.push_back({id});
  items.push_back({c::kApply, kDialogItself, "Apply"});
  items.push_back({c::kLibrary, kDialogItself, "Library..."});
  items.push_back({c::kMaterial, kDialogItself, "Material..."});
  return items;
}

// The Rjb estimate (4901) over its form.
class CRjbCalculatorDlg : public CPropertyPanel {
 public:
  CRjbCalculatorDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
      : CPropertyPanel(parent, std::move(form), Items(), 0, prompt) {}

 private:
  static std::vector<FrameItem> Items() {
    namespace r = rjb_controls;
    namespace u = unit_categories;
    return {{r::kCount, kDialogItself, "Number"},
            {r::kWidth, kDialogItself, "Width (%s)", 13120, u::kLength},
            {r::kLength, kDialogItself, "Length (%s)", 13119, u::kLength},
            {r::kThickness, kDialogItself, "Thickness (%s)", 13118, u::kLength},
            {r::kConductivity, kDialogItself, "Thermal Conductivity (%s)", 13121, u::kThermalConductivity},
            {r::kResult, kDialogItself, "R junction to board (%s)", 13122, u::kThermalResistance},
            {form_buttons::kOk},
            {form_buttons::kCancel}};
  }
};

// The form's sheets by kind.
std::function<const CChipPropsTabs*(std::int32_t)> Sheets(const CPropDlgBaseForm& form) {
  const auto* dialog = dynamic_cast<const CChipObjPropsDlgForm*>(&form);
  return [dialog](std::int32_t kind) { return dialog != nullptr ? dialog->SheetOf(kind) : nullptr; };
}

wxWindow* Owner() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

// The power-type popup stands below its button once the window is built.
using ButtonSlot = std::shared_ptr<wxWindow*>;

std::shared_ptr<CPropDlgBaseForm> MakeForm(CAppObj& app, CParametricObj& object, CKelviaDoc* doc, const ButtonSlot& button) {
  const ParametricFormMaker& maker = GetParametricKindForm(app.Context().Services(), CChipObj::kClass.name);
  if (!maker) return nullptr;
  FormHost host = WindowFormHost(app, doc);
  host.selectPowerType = [button](int current, bool transient) {
    return *button != nullptr ? SelectPowerType(*button, current, transient) : 0;
  };
  if (host.doc != nullptr) host.chooseProbe = ProbeChoiceOver(*host.doc, app.Context().Units());
  std::shared_ptr<CPropDlgBaseForm> form = maker(object, std::move(host));
  if (form) form->SetEditedObject(&object);
  return form;
}

void FindPowerButton(const CChipObjPropsDlg& dialog, const ButtonSlot& button) {
  // The resistor model's "Properties" page holds it.
  *button = dialog.Item(res_model_controls::kPowerMenu, package_kinds::kResistor * kPanelsPerSheet + 1);
}

}  // namespace chip_obj_props_dlg

CChipObjPropsDlg::CChipObjPropsDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                   common::IUserPrompt& prompt)
    : CPackageSheetsPanel(parent, form, chip_obj_props_dlg::Layout(*form), prompt, chip_obj_props_dlg::Sheets(*form)) {
  SetHelpContext(kChipObjPropsHelpContext);
}

void CChipObjPropsDlg::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (std::dynamic_pointer_cast<CChipsLibDlgForm>(form)) {
    CChipsLibDlg dialog(this, std::move(form), Prompt());
    dialog.ShowModal();
    return;
  }
  if (std::dynamic_pointer_cast<CRjbCalculatorForm>(form)) {
    chip_obj_props_dlg::CRjbCalculatorDlg dialog(this, std::move(form), Prompt());
    dialog.ShowModal();
    return;
  }
  if (RunJouleAbove(this, form, Prompt())) return;
  // A part's thermal properties: the solid block's dialog.
  if (RunPropertySetDialog(this, form, kPropsSBL, Prompt())) return;
  CPackageSheetsPanel::RunAbove(std::move(form));
}

void RegisterPackageDialogs(CAppObj& app) {
  ParametricKindHooks hooks = GetParametricKindHooks(CChipObj::kClass.name);  // its report stays
  hooks.create_property_panel = [&app](CParametricObj& object, IModelDocument* document, CParentWindow*) -> CPropertyPanel* {
    auto button = std::make_shared<wxWindow*>(nullptr);
    std::shared_ptr<CPropDlgBaseForm> form =
        chip_obj_props_dlg::MakeForm(app, object, dynamic_cast<CKelviaDoc*>(document), button);
    if (!form) return nullptr;
    form->SetModeless(true);
    auto* dialog = new CChipObjPropsDlg(chip_obj_props_dlg::Owner(), form, app.Context().Prompt());
    chip_obj_props_dlg::FindPowerButton(*dialog, button);
    dialog->ShowModeless();
    return dialog;
  };
  hooks.edit_properties = [&app](CParametricObj& object, IModelDocument* document, CParentWindow*) {
    auto* doc = dynamic_cast<CKelviaDoc*>(document);
    auto button = std::make_shared<wxWindow*>(nullptr);
    std::shared_ptr<CPropDlgBaseForm> form = chip_obj_props_dlg::MakeForm(app, object, doc, button);
    if (!form) return false;
    CModalEditCommit commit(doc, &object);
    CChipObjPropsDlg dialog(chip_obj_props_dlg::Owner(), form, app.Context().Prompt());
    chip_obj_props_dlg::FindPowerButton(dialog, button);
    dialog.ShowModal();
    commit.End(*form);
    return form->Accepted();
  };
  RegisterParametricKindHooks(CChipObj::kClass.name, std::move(hooks));
}

void UnregisterPackageDialogs() {
  ParametricKindHooks hooks = GetParametricKindHooks(CChipObj::kClass.name);
  hooks.create_property_panel = nullptr;
  hooks.edit_properties = nullptr;
  RegisterParametricKindHooks(CChipObj::kClass.name, std::move(hooks));
}

}  // namespace modeller
