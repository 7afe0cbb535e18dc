#include "modeller/ui/dialogs/props/prop_dlg_pcm.hpp"

#include "modeller/forms/props/prop_dlg_pcm_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

std::vector<FrameItem> PcmLayout() {
  namespace c = pcm_controls;
  namespace u = unit_categories;
  // The melting range's label shows the temperature unit; its number is a difference.
  return {
      {c::kConductivity, kDialogItself, "Thermal Conductivity (%s) ", 10470, u::kThermalConductivity},
      {c::kDensity, kDialogItself, "&Density (%s)", 10364, u::kDensity},
      {c::kHeatCapacity, kDialogItself, "&Heat Capacity (%s)", 10399, u::kHeatCapacity},
      {c::kInitialTemp, kDialogItself, "I&nitial Temperature (%s)", 10409, u::kTemperature},
      {c::kMeltingTemp, kDialogItself, "Melting Temperature (%s)", 11498, u::kTemperature},
      {c::kMeltingRange, kDialogItself, "Melting Temperature Range (%s)", 11500, u::kTemperature},
      {c::kLatentHeat, kDialogItself, "Latent Heat (%s)", 11502, u::kLatentHeat},
      {c::kMaxTemp, kDialogItself, "Max Temperature (%s)", 11348, u::kTemperature},
      {c::kEnableEmissivity, kDialogItself, "Enable Emissivity"},
      {c::kEmissivity, kDialogItself, "Emissivity", 10378},
      {c::kSolar, kDialogItself, "&Solar Absorptivity", 11240},
      {c::kMaterial, kDialogItself, "Material..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

}  // namespace

CPropDlgPCM::CPropDlgPCM(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), PcmLayout(), 0, prompt) {
  SetHelpContext(kPcmHelpContext);
}

}  // namespace modeller
