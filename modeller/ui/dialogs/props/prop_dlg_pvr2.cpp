#include "modeller/ui/dialogs/props/prop_dlg_pvr2.hpp"

#include <wx/sizer.h>

#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_pvr2_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace prop_dlg_pvr2 {

namespace pvr = pvr_controls;
namespace u = unit_categories;

// The labels of the page controls that stand on the dialog itself, hidden with their control.
struct PageLabel {
  int control, label;
};
constexpr PageLabel kPageLabels[] = {{pvr::kKind, 11160},        {pvr::kThermalModel, 10490},
                                     {pvr::kPercentOpen, 10447}, {pvr::kEmissivity, 10378},
                                     {pvr::kSolar, 11240},       {hsx_controls::kPower, 10451}};

std::vector<FrameItem> PorousVolumeLayout() {
  const int filter = pvr::kFilterPanel, cf = pvr::kCustomFilterPanel, expert = pvr::kExpertPanel;
  const int temperature = pvr::kTemperaturePanel, ch = pvr::kConjugatePanel, fh = pvr::kFilterHeatPanel;
  return {
      {pvr::kKind, kDialogItself, "Modeled Object", 11160},
      {pvr::kThermalModel, kDialogItself, "Thermal Model", 10490},
      {kPanelSlot},
      {pvr::kFilter, filter, "&Filter material"},
      {pvr::kDirection, filter, "Main Flow Direction"},
      {pvr::kMode, cf, "Given"},
      {pvr::kFlow, cf, "&Flow Rate (%s)", 10717, u::kVolumetricFlowRate},
      {pvr::kCurve, cf, "Curve"},
      {pvr::kVelocity, cf, "&Approach Velocity (%s)", 10712, u::kVelocity},
      {pvr::kPressureDrop, cf, "&Pressure Drop (%s)", 10714, u::kPressure},
      {pvr::kDirection, cf, "&Main Flow Direction"},
      {pvr::kInertial, expert, "&Inertial Resistance (%s)", 10406, 8},
      {pvr::kPermeability, expert, "&Permeability Coefficient (%s)", 10425, 13},
      {pvr::kTemperature, temperature, "&Temperature (%s)", 10479, u::kTemperature},
      {pvr::kIsotropic, ch, "&Isotropic"},
      {pvr::kLamX, ch, "Conductivity &X (%s)", 10472, u::kThermalConductivity},
      {.id = pvr::kLamTCurve, .panel = ch, .caption = "T Curve", .toggle = true, .beside = true},
      {.id = pvr::kLamCurve + kTableButtonOffset, .panel = ch, .caption = "Edit Table...", .beside = true},
      {pvr::kLamY, ch, "Conductivity &Y (%s)", 10475, u::kThermalConductivity},
      {pvr::kLamZ, ch, "Conductivity &Z (%s)", 10477, u::kThermalConductivity},
      {pvr::kDensity, ch, "&Density (%s)", 10364, u::kDensity},
      {.id = pvr::kDensityTCurve, .panel = ch, .caption = "T Curve", .toggle = true, .beside = true},
      {.id = pvr::kDensity + kTableButtonOffset, .panel = ch, .caption = "Edit Table...", .beside = true},
      {pvr::kHeatCapacity, ch, "&Heat Capacity (%s)", 10399, u::kHeatCapacity},
      {.id = pvr::kHeatCapacityTCurve, .panel = ch, .caption = "T Curve", .toggle = true, .beside = true},
      {.id = pvr::kHeatCapacity + kTableButtonOffset, .panel = ch, .caption = "Edit Table...", .beside = true},
      {pvr::kInitialTemperature, ch, "&Initial Temperature (%s)", 10409, u::kTemperature},
      {pvr::kMaxTemperature, ch, "&Max Temperature (%s)", 11348, u::kTemperature},
      {pvr::kInitialTemperature, fh, "&Initial Temperature (%s)", 10409, u::kTemperature},
      // The power of the conjugate and filter heat panels, shown with either.
      {hsx_controls::kPower, kDialogItself, "&Power (%s)", 10451, u::kPower},
      {.id = hsx_controls::kPower + kTableButtonOffset, .caption = "Edit Table...", .beside = true},
      {hsx_controls::kDependence, kDialogItself, "Transient"},
      {.id = hsx_controls::kMenuButton, .dropDown = true, .beside = true},
      {hsx_controls::kEditJoule, kDialogItself, "Edit..."},
      {hsx_controls::kJoule, kDialogItself, "Joule"},
      {pvr::kPercentOpen, kDialogItself, "&Percent Open", 10447},
      {pvr::kEnableEmissivity, kDialogItself, "Enable Emissivity"},
      {pvr::kEmissivity, kDialogItself, "&Emissivity", 10378},
      {pvr::kSolar, kDialogItself, "&Solar Absorptivity", 11240},
      {pvr::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {form_buttons::kUnits},
  };
}

}  // namespace prop_dlg_pvr2

CPropDlgPVR2::CPropDlgPVR2(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), prop_dlg_pvr2::PorousVolumeLayout(), pvr_controls::kPanelCount,
                           prompt, 11150, PageTitles(pvr_controls::kPageCount)) {
  ShowFirst();
}

void CPropDlgPVR2::AfterShowForm() {
  auto* form = PagedForm();
  if (form == nullptr) return;
  for (const prop_dlg_pvr2::PageLabel& row : prop_dlg_pvr2::kPageLabels) {
    const FormControl* control = form->Controls().FindIn(row.control, kDialogItself);
    if (wxWindow* label = FindWindow(row.label); label != nullptr && control != nullptr) label->Show(control->shown);
  }
  CTabbedPropertyPanel::AfterShowForm();
}

}  // namespace modeller
