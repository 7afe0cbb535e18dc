// The Global Settings' "Flow" page: no flow, laminar or turbulent, the turbulence model and its
// constants. The turbulence level is the dimensionless one with the Differential model and a
// kinematic viscosity with the others; both are checked whichever is shown. In vacuum (the
// sheet's medium) the flow is stored off whatever is chosen.
#pragma once

#include <array>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CGlobalSettings;
class CKelviaDoc;

namespace flow_controls {
inline constexpr int kRegime = 10190;  // the choice: 0 no flow, 1 laminar, 2 turbulent
inline constexpr int kModelLabel = 10211, kModel = 10210;
inline constexpr int kLevelLabel = 10213, kLevel = 10212;
inline constexpr int kConstantCLabel = 10163, kConstantC = 10162;
inline constexpr int kPrandtlLabel = 10192, kPrandtl = 10191;
inline constexpr int kRelaxLabel = 10216, kRelax = 10215;
}  // namespace flow_controls

// The model choice's stored numbers, by item (Algebraic, Differential, Eddy viscosity,
// Spalart-Allmaras); a stored number outside them shows Algebraic.
inline constexpr std::array<std::int32_t, 4> kTurbulenceModelCodes = {0, 1, 3, 5};
int TurbulenceModelIndex(std::int32_t stored);

class CGSFlowPageForm : public CSettingsPageForm {
 public:
  // `vacuum`: the medium as the sheet knows it (the flow is stored off then).
  // The document's settings are looked up when they are stored: an undo replaces them.
  CGSFlowPageForm(CKelviaDoc& doc, const bool& vacuum);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  void ToggleExpert(CSettingsSheetForm& sheet) override;
  // Every flow control on or off at once (the medium's coupling); kept for a page made later.
  void EnableAllControls(CSettingsSheetForm& sheet, bool enable);

 private:
  CGSFlowPageForm(CKelviaDoc& doc, const CGlobalSettings& settings, const bool& vacuum);
  void Rules(CSettingsSheetForm& sheet);
  bool Differential() const { return model_ == 1; }

  CKelviaDoc& doc_;
  const bool& vacuum_;
  std::int32_t regime_, model_;
  double prandtl_, constantC_, relax_, level_, levelDM_;
  bool enabled_ = true;
  bool loaded_ = false;  // its controls show its members (the Fluid page loads first)
};

}  // namespace modeller
