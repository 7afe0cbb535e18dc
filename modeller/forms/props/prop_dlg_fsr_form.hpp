// The flow source's property dialog without a window: the mass flow in or out (source or
// sink), its direction as components or angles kept in step while typed, the temperature of
// the air let in (a table of time in a transient run), its turbulence, the emissivity with its
// switch and the solar absorptivity.
#pragma once

#include "modeller/forms/props/direction_vector.hpp"
#include "modeller/forms/props/side_conditions.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CProps_FSR;

namespace fsr_controls {
using namespace direction_controls;
inline constexpr int kMassFlow = 11188, kSourceType = 11528, kTurbulence = 10489;
inline constexpr int kTemperature = 10357, kTemperatureTable = 10358;
inline constexpr int kEnableEmissivity = 10381, kEmissivity = 10373, kSolarAbsorptivity = 11241;
}  // namespace fsr_controls

class CPropDlgFSRForm : public CPropDlgBaseForm {
 public:
  CPropDlgFSRForm(FormHost host, CProps_FSR& set);

  std::uint64_t AcceptedHints() const override;

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  // The direction's other form (components or angles) follows the one typed.
  void FollowDirection(int id);
  void ShowAngles();
  bool EmissivityApplies() const;

  CProps_FSR& set_;
  bool turbulenceOn_ = false, intensity_ = false;
  CDependentPropImpl temperature_;
  double temperatureValue_ = 0, massFlow_ = 0, turbulence_ = 0, emissivity_ = 0, emissivityAtOpen_ = 0, solar_ = 0;
  double direction_[3] = {0, 0, 1};
  std::int32_t sink_ = 0, enableEmissivity_ = 1, enableEmissivityAtOpen_ = 1;
};

}  // namespace modeller
