#include "modeller/ui/dialogs/props/prop_dlg_resistance.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_evt_form.hpp"
#include "modeller/forms/props/prop_dlg_ppr_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"

namespace modeller {

namespace {

namespace rc = resistance_controls;
namespace u = unit_categories;
constexpr int kKindPages = 5;

// The kind selection and its five pages, the same in both dialogs.
void AddKindPages(std::vector<FrameItem>& layout) {
  const std::vector<FrameItem> pages = {
      {rc::kKind, kDialogItself, "Flow Resistance"},
      {kPanelSlot},
      {rc::kFilter, rc::kLibraryPage, "Filter Material"},
      {rc::kMode, rc::kCustomFilterPage, "Given by"},
      {rc::kFlow, rc::kCustomFilterPage, "&Flow Rate (%s)", 10719, u::kVolumetricFlowRate},
      {rc::kCurve, rc::kCustomFilterPage, "Curve"},
      {rc::kVelocity, rc::kCustomFilterPage, "Approach &Velocity (%s)", 10712, u::kVelocity},
      {rc::kPressureDrop, rc::kCustomFilterPage, "&Pressure Drop (%s)", 10714, u::kPressure},
      {rc::kPercentOpen, rc::kCustomFilterPage, "Percent &Open", 10447},
      {rc::kSlatThickness, rc::kGrillePage, "&Slat Thickness (%s)", 10723, u::kLength},
      {rc::kSlatPitch, rc::kGrillePage, "Slat &Pitch (%s)", 10726, u::kLength},
      {rc::kSlatAngle, rc::kGrillePage, "Slat &Angle (%s)", 10712, u::kAngle},
      {rc::kHoleDiameter, rc::kPlatePage, "&Hole Hydraulic Diameter (%s)", 10715, u::kLength},
      {rc::kPercentOpen, rc::kPlatePage, "&Percent Open", 10447},
      {rc::kInertial, rc::kExpertPage, "&Inertial Resistance (%s)", 10406, 8},
      {rc::kPermeability, rc::kExpertPage, "&Permeability Coefficient (%s)", 10425, 13},
      {rc::kPercentOpen, rc::kExpertPage, "Percent &Open", 10447},
  };
  layout.insert(layout.end(), pages.begin(), pages.end());
}

void AddButtons(std::vector<FrameItem>& layout) {
  for (const int id : {rc::kMaterial, form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply, form_buttons::kUnits})
    layout.push_back({id, kDialogItself, id == rc::kMaterial ? "Material..." : ""});
}

std::vector<FrameItem> VentLayout() {
  namespace e = evt_controls;
  std::vector<FrameItem> layout;
  AddKindPages(layout);
  const std::vector<FrameItem> own = {
      {e::kGaugePressure, kDialogItself, "Gauge P&ressure (%s)", 10353, u::kPressure},
      {e::kGaugeTable, kDialogItself, "Transient"},
      {e::kTemperature, kDialogItself, "&Temperature (%s)", 10359, u::kTemperature},
      {e::kTemperatureTable, kDialogItself, "Transient"},
      {e::kConductivity, kDialogItself, "T&hermal Conductivity (%s)", 10470, u::kThermalConductivity},
      {e::kTurbulence, kDialogItself, "Turbulence &Level", 10490},
      {e::kEmissivity, kDialogItself, "&Emissivity", 10378},
      {e::kSolarSpecified, kDialogItself, "Solar"},
      {e::kSolarAbsorptivity, kDialogItself, "&Solar Absorptivity", 11240},
      {e::kSolarTransmissivity, kDialogItself, "&Solar Transmissivity", 11560},
  };
  layout.insert(layout.end(), own.begin(), own.end());
  AddButtons(layout);
  return layout;
}

std::vector<FrameItem> PlanarLayout() {
  namespace p = ppr_controls;
  std::vector<FrameItem> layout;
  AddKindPages(layout);
  const std::vector<FrameItem> own = {
      {p::kConductivity, kDialogItself, "&Thermal Conductivity (%s)", 10470, u::kThermalConductivity},
      {p::kPower, kDialogItself, "&Power (%s)", 10451, u::kPower},
      {.id = hsx_controls::kPower + kTableButtonOffset, .caption = "Edit Table...", .beside = true},
      {hsx_controls::kDependence, kDialogItself, "Transient"},
      {hsx_controls::kJoule, kDialogItself, "Joule"},
      {hsx_controls::kEditJoule, kDialogItself, "Edit..."},
      {.id = hsx_controls::kMenuButton, .dropDown = true, .beside = true},
      {p::kAirFilter, kDialogItself, "Air Filter"},
      {p::kEnableEmissivity, kDialogItself, "&Enable Emissivity"},
      {p::kEmissivity, kDialogItself, "E&missivity", 10378},
      {p::kSolarAbsorptivity, kDialogItself, "&Solar Absorptivity", 11240},
  };
  layout.insert(layout.end(), own.begin(), own.end());
  AddButtons(layout);
  return layout;
}

// Stored values of the current kind that fail their check are said as the dialog opens.
template <class Props>
void TellOpeningRefusal(CPropDlgBaseForm& form, common::IUserPrompt& prompt) {
  if (auto* kinds = dynamic_cast<CResistanceKindForm<Props>*>(&form); kinds != nullptr && kinds->OpeningRefusal())
    common::ShowWarningMessage(prompt, kinds->OpeningRefusal()->text);
}

}  // namespace

CPropDlgEVT::CPropDlgEVT(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), VentLayout(), kKindPages, prompt) {
  SetHelpContext(0x20000 + 236);
  TellOpeningRefusal<CProps_EVT>(Form(), prompt);
}

CPropDlgPPR::CPropDlgPPR(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CJoulePowerPanel(parent, std::move(form), PlanarLayout(), kKindPages, prompt) {
  TellOpeningRefusal<CProps_PPR>(Form(), prompt);
}

}  // namespace modeller
