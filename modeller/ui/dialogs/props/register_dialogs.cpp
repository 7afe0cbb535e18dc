#include "modeller/ui/dialogs/props/register_dialogs.hpp"

#include <wx/app.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/ui_hooks.hpp"
#include "modeller/ui/dialogs/frame/name_conflict_dlg.hpp"
#include "modeller/ui/dialogs/frame/parent_window.hpp"
#include "modeller/ui/dialogs/library-sync/change_objects_properties_dlg.hpp"
#include "modeller/ui/dialogs/materials/edit_materials_dlg.hpp"
#include "modeller/ui/dialogs/packages/chip_obj_props_dlg.hpp"
#include "modeller/ui/dialogs/boards/register_board_dialogs.hpp"
#include "modeller/ui/dialogs/datacentre/register_datacentre_dialogs.hpp"
#include "modeller/ui/dialogs/parametric/register_parametric_dialogs.hpp"
#include "modeller/ui/dialogs/settings/enclosure_props_dlg.hpp"
#include "modeller/forms/props/prop_dlg_hsx_form.hpp"
#include "modeller/forms/props/prop_dlg_plt_form.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/forms/props/prop_dlg_sbl_simple_form.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_fanx.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_pvr2.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_plt.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_resistance.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_sbl.hpp"
#include "modeller/ui/dialogs/props/htc_type_popup.hpp"
#include "modeller/ui/dialogs/props/kind_layouts.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_tec.hpp"
#include "modeller/ui/dialogs/small/probe_collect_dlg.hpp"

namespace modeller {

namespace register_dialogs {

// The window the dialogs stand over: the main window (callers pass none yet).
wxWindow* Owner() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

std::unique_ptr<CPropDlgBaseForm> MakeForm(CAppObj& app, CModelProps& set, CCompObj* comp, CKelviaDoc* doc,
                                           std::shared_ptr<wxWindow*> power_button) {
  const PropsFormMaker& maker = GetPropsKindForm(set.GetKind());
  if (!maker) return nullptr;
  FormHost host = WindowFormHost(app, doc);
  host.solverRunning = [&app] { return app.HasSession() && app.Session().IsSolverRunning(); };
  if (doc != nullptr) host.chooseProbe = ProbeChoiceOver(*doc, app.Context().Units());
  // A fan's drop-down button offers its flow-rate kinds, a wall patch's its coefficient's,
  // every other one the power kinds.
  const std::int32_t kind = set.GetKind();
  host.selectPowerType = [power_button, kind](int current, bool transient) {
    if (kind == kPropsFAN || kind == kPropsEFN) return SelectFlowRateType(*power_button, current, transient);
    if (kind == kPropsEWP) return SelectHtcType(*power_button, current, transient);
    return SelectPowerType(*power_button, current, transient);
  };
  std::unique_ptr<CPropDlgBaseForm> form = maker(set, comp, std::move(host));
  if (form) form->SetEditedObject(comp);
  return form;
}


// The window of a kind over its form; the popup of a power-kind button finds the button once
// the window stands.
using WindowMaker = CPropertyPanel* (*)(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                        common::IUserPrompt& prompt);

template <class Window>
CPropertyPanel* Make(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt) {
  return new Window(parent, std::move(form), prompt);
}

// A cylinder's compact form has its own window.
CPropertyPanel* MakeSolidBlock(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt) {
  if (dynamic_cast<CPropDlgSBLSimpleForm*>(form.get()) != nullptr)
    return new CPropDlgSBLSimple(parent, std::move(form), prompt);
  return new CPropDlgSBL(parent, std::move(form), prompt);
}

// The drop-down button, on the dialog or on one of its panels (a wall patch's coefficient).
wxWindow* MenuButton(const CPropertyPanel& dialog) {
  wxWindow* button = dialog.Item(hsx_controls::kMenuButton);
  for (int panel = 0; button == nullptr && panel < 4; ++panel) button = dialog.Item(hsx_controls::kMenuButton, panel);
  return button;
}

struct KindWindow {
  std::int32_t kind;
  WindowMaker make;
};
constexpr KindWindow kWindows[] = {
    {kPropsSBL, &MakeSolidBlock}, {kPropsHS3, &MakeLaidOut<kHeatSourceWindow>}, {kPropsHS2, &MakeLaidOut<kHeatSourceWindow>},
    {kPropsEVT, &Make<CPropDlgEVT>}, {kPropsEWP, &MakeLaidOut<kWallPatchWindow>}, {kPropsPPR, &Make<CPropDlgPPR>},
    {kPropsEOP, &MakeLaidOut<kOpeningWindow>}, {kPropsFAN, &Make<CPropDlgFANx>}, {kPropsEFN, &Make<CPropDlgFANx>},
    {kPropsFSR, &MakeLaidOut<kFlowSourceWindow>}, {kPropsRGN, &MakeLaidOut<kFluidRegionWindow>},
    {kPropsPLT, &Make<CPropDlgPLT>}, {kPropsCTR, &MakeLaidOut<kContactWindow>},
    {kPropsTHV, &MakeLaidOut<kViaWindow>}, {kPropsRES, &MakeLaidOut<kResistorWindow>},
    {kPropsCLP, &MakeLaidOut<kCoolingPipeWindow>}, {kPropsCPL, &MakeLaidOut<kColdPlateWindow>},
    {kPropsPCM, &MakeLaidOut<kPcmWindow>}, {kPropsHPP, &MakeLaidOut<kHeatPipeWindow>}, {kPropsSMO, &MakeLaidOut<kSubmodelWindow>},
    {kPropsMPO, &MakeLaidOut<kProbeWindow>}, {kPropsPVR, &Make<CPropDlgPVR2>}, {kPropsTEC, &Make<CPropDlgTEC>}};

}  // namespace register_dialogs

bool RunChildSetWindow(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form, common::IUserPrompt& prompt) {
  using register_dialogs::MakeSolidBlock;
  std::unique_ptr<CPropertyPanel> dialog;
  if (dynamic_cast<CPropDlgSBLForm*>(form.get()) != nullptr || dynamic_cast<CPropDlgSBLSimpleForm*>(form.get()) != nullptr)
    dialog.reset(MakeSolidBlock(parent, form, prompt));
  else if (dynamic_cast<CPropDlgPLTForm*>(form.get()) != nullptr)
    dialog.reset(new CPropDlgPLT(parent, form, prompt));
  if (!dialog) return false;
  dialog->ShowModal();
  return true;
}

void RegisterPropertyDialogs(CAppObj& app) {
  for (const register_dialogs::KindWindow& row : register_dialogs::kWindows) {
    PropsKindHooks hooks = GetPropsKindHooks(row.kind);
    const register_dialogs::WindowMaker make = row.make;
    hooks.create_property_panel = [&app, make](CModelProps& set, CCompObj* comp, IModelDocument* document,
                                               CParentWindow*) -> CPropertyPanel* {
      auto button = std::make_shared<wxWindow*>(nullptr);
      std::shared_ptr<CPropDlgBaseForm> form =
          register_dialogs::MakeForm(app, set, comp, dynamic_cast<CKelviaDoc*>(document), button);
      if (!form) return nullptr;
      form->SetModeless(true);
      CPropertyPanel* dialog = make(register_dialogs::Owner(), form, app.Context().Prompt());
      *button = register_dialogs::MenuButton(*dialog);
      dialog->ShowModeless();
      return dialog;
    };
    hooks.edit_properties = [&app, make](CModelProps& set, CCompObj* comp, IModelDocument* document,
                                         CParentWindow* parent) {
      auto* doc = dynamic_cast<CKelviaDoc*>(document);
      auto button = std::make_shared<wxWindow*>(nullptr);
      std::shared_ptr<CPropDlgBaseForm> form = register_dialogs::MakeForm(app, set, comp, doc, button);
      if (!form) return false;
      // From an import window an isotropic block stays isotropic.
      if (parent != nullptr && parent->IsImportWindow())
        if (auto* block = dynamic_cast<CPropDlgSBLForm*>(form.get())) block->LockIsotropy();
      wxWindow* owner = parent != nullptr && parent->Window() != nullptr ? parent->Window() : register_dialogs::Owner();
      CModalEditCommit commit(doc, comp);
      std::unique_ptr<CPropertyPanel> dialog(make(owner, form, app.Context().Prompt()));
      *button = register_dialogs::MenuButton(*dialog);
      dialog->ShowModal();
      commit.End(*form);
      return form->Accepted();
    };
    RegisterPropsKindHooks(row.kind, std::move(hooks));
  }
  SetNameConflictHook([](const CNodeNameChecker& checker, const std::string& name, std::string& new_name,
                         CParentWindow* parent) { return ResolveNameConflict(checker, name, new_name, parent) != 0; });
  RegisterMaterialDialogs(app);
  RegisterPlateEditSelected(app);
  RegisterSolidBlockEditSelected(app);
  RegisterSyncDialog(app);
  RegisterParametricDialogs(app);
  RegisterPackageDialogs(app);
  RegisterBoardDialogs(app);
  RegisterEnclosureDialog(app);
  RegisterDataCentreDialogs(app);
}

bool RunPropertySetDialog(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, std::int32_t kind,
                          common::IUserPrompt& prompt) {
  for (const register_dialogs::KindWindow& row : register_dialogs::kWindows) {
    if (row.kind != kind) continue;
    std::unique_ptr<CPropertyPanel> dialog(row.make(parent, std::move(form), prompt));
    dialog->ShowModal();
    return true;
  }
  return false;
}

void UnregisterPropertyDialogs() {
  SetNameConflictHook(nullptr);
  UnregisterPlateEditSelected();
  UnregisterSolidBlockEditSelected();
  UnregisterSyncDialog();
  UnregisterParametricDialogs();
  UnregisterPackageDialogs();
  UnregisterBoardDialogs();
  UnregisterEnclosureDialog();
  UnregisterDataCentreDialogs();
  for (const register_dialogs::KindWindow& row : register_dialogs::kWindows) {
    PropsKindHooks hooks = GetPropsKindHooks(row.kind);
    hooks.create_property_panel = nullptr;
    hooks.edit_properties = nullptr;
    RegisterPropsKindHooks(row.kind, std::move(hooks));
  }
}

}  // namespace modeller
