// The enclosure wall patch's property dialog without a window: the thermal condition chosen
// (specified temperature, heat flux, power, or a heat transfer coefficient to an ambient) shows
// its panel over one place; the heat flux shows the power it gives over the patch and the power
// the flux. The coefficient is a constant, a table of temperature or of time (the "Select HTC
// Type" popup); the ambient may be the project's. All four panels are checked and stored
// whatever the condition, as the emissivity and solar values beside them.
#pragma once

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CProps_EWP;

namespace ewp_controls {
inline constexpr int kCondition = 10491, kEmissivity = 10373, kSolarAbsorptivity = 11241, kSolarSpecified = 11548;
inline constexpr int kTemperaturePanel = 0, kHeatFluxPanel = 1, kPowerPanel = 2, kHtcPanel = 3;
inline constexpr int kTemperature = 10478, kTemperatureTable = 10483;  // temperature panel; the HTC panel's ambient
inline constexpr int kHeatFlux = 10400, kHeatFluxTable = 10401, kPower = 10448, kPowerTable = 10449;
inline constexpr int kHtc = 10403, kHtcTable = 11565, kHtcConstant = 11566, kMenuButton = 11302;
inline constexpr int kGlobalAmbient = 11316, kRadiateToAmbient = 11567;
inline constexpr int kConstantItem = cmd::kHtcConstant, kCurveItem = cmd::kHtcTemperatureCurve,
                     kTransientItem = cmd::kHtcTransient;
}  // namespace ewp_controls

class CPropDlgEWPForm : public CPropDlgBaseForm {
 public:
  // `area`: the patch's (the heat flux and the power follow each other over it).
  CPropDlgEWPForm(FormHost host, CProps_EWP& set, double area);

  std::uint64_t AcceptedHints() const override;
  std::int32_t HtcMode() const { return mode_; }

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  CDependentPropImpl& HtcOfMode(std::int32_t mode) { return mode == 2 ? htcTime_ : htcTemperature_; }
  void SwitchMode(std::int32_t mode);
  void ShowLinked(int panel);
  // The table dialog of the value edited in `edit` opens above (a dependence box ticked).
  void OpenTableAbove(int edit);

  CProps_EWP& set_;
  double area_;
  double globalAmbient_ = 293.15;
  std::int32_t index_ = 3, mode_ = 0, pending_ = -1;
  std::int32_t useGlobal_ = 1, radiate_ = 0, solarSpecified_ = 1;
  CDependentPropImpl temperature_, flux_, power_, ambient_, htcTemperature_, htcTime_;
  double temperatureValue_ = 0, fluxValue_ = 0, powerValue_ = 0, ambientValue_ = 0, htcValue_ = 0;
  double emissivity_ = 0, emissivityAtOpen_ = 0, solar_ = 0;
};

}  // namespace modeller
