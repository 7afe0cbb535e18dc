#include "modeller/ui/dialogs/props/prop_dlg_plt.hpp"

#include <wx/app.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/props/prop_dlg_plt_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/small/probe_collect_dlg.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> PlateLayout() {
  namespace c = plt_controls;
  namespace u = unit_categories;
  const int temperature = c::kTemperaturePanel, heat = c::kHeatTransferPanel, cold = c::kColdPlatePanel;
  const int roughness = c::kSurfaceRoughnessCategory;
  return {
      {c::kModel, kDialogItself, "Thermal Model"},
      {kPanelSlot},
      {c::kTemperature, temperature, "&Temperature (%s)", 10484, u::kTemperature},
      {c::kDistributePower, heat, "&Distribute Power among selected components"},
      {c::kIsotropic, heat, "&Isotropic"},
      {c::kInPlane, heat, "&In-plane (%s)", 10470, u::kThermalConductivity},
      {c::kThroughPlane, heat, "&Through-plane", 10477},
      {c::kPower, heat, "&Power (%s)", 10451, u::kPower},
      {.id = hsx_controls::kPower + kTableButtonOffset, .panel = heat, .caption = "Edit Table...", .beside = true},
      {hsx_controls::kDependence, heat, "Transient"},
      {.id = hsx_controls::kMenuButton, .panel = heat, .dropDown = true, .beside = true},
      {hsx_controls::kEditJoule, heat, "Edit..."},
      {hsx_controls::kJoule, heat, "Joule"},
      {c::kInletTemp, cold, "&Inlet Temperature (%s)", 10484, u::kTemperature},
      {c::kThermalResistance, cold, "&Thermal Resistance (%s)", 10486, u::kThermalResistance},
      {c::kFlowRate, cold, "&Liquid Flow Rate (%s)", 10397, u::kVolumetricFlowRate},
      {c::kRoughnessPlus, kDialogItself, "&Roughness + (%s)", 10461, roughness},
      {c::kRoughnessMinus, kDialogItself, "R&oughness -- (%s)", 10459, roughness},
      {c::kEnableEmissivity, kDialogItself, "&Enable Emissivity"},
      {c::kEmissivityPlus, kDialogItself, "E&missivity +", 10377},
      {c::kEmissivityMinus, kDialogItself, "Em&issivity --", 10375},
      {c::kSolar, kDialogItself, "&Solar Absorptivity", 11240},
      {c::kAngle, kDialogItself, "Angle (around x axis) (%s)", 11563, u::kAngle},
      {c::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

}  // namespace

CPropDlgPLT::CPropDlgPLT(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), PlateLayout(), 3, prompt), prompt_(prompt) {
  SetHelpContext(kPlateHelpContext);
}

void CPropDlgPLT::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (!RunJouleAbove(this, form, prompt_)) CPropertyPanel::RunAbove(std::move(form));
}

void RegisterPlateEditSelected(CAppObj& app) {
  PropsKindHooks hooks = GetPropsKindHooks(kPropsPLT);
  hooks.edit_selected = [&app](CModelProps& set, IModelDocument* document, std::int32_t distribute_in,
                               std::int32_t& distribute_out, CParentWindow*) {
    auto* plate = dynamic_cast<CProps_PLT*>(&set);
    if (plate == nullptr) return false;
    wxWindow* owner = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    FormHost host = WindowFormHost(app, dynamic_cast<CKelviaDoc*>(document));
    if (host.doc != nullptr) host.chooseProbe = ProbeChoiceOver(*host.doc, app.Context().Units());
    // The power's kinds pop up below the drop-down button, found once the window stands.
    auto button = std::make_shared<wxWindow*>(nullptr);
    host.selectPowerType = [button](int current, bool transient) { return SelectPowerType(*button, current, transient); };
    auto form = std::make_shared<CPropDlgPLTForm>(std::move(host), *plate, nullptr, true);
    form->SetDistributePower(distribute_in != 0);
    CPropDlgPLT dialog(owner, form, app.Context().Prompt());
    *button = dialog.Item(hsx_controls::kMenuButton, plt_controls::kHeatTransferPanel);
    dialog.ShowModal();
    distribute_out = form->Accepted() && form->GetDistributePower() ? 1 : 0;
    return form->Accepted();
  };
  RegisterPropsKindHooks(kPropsPLT, std::move(hooks));
}

void UnregisterPlateEditSelected() {
  PropsKindHooks hooks = GetPropsKindHooks(kPropsPLT);
  hooks.edit_selected = nullptr;
  RegisterPropsKindHooks(kPropsPLT, std::move(hooks));
}

}  // namespace modeller
