// The blower's dialog without a window: the housing's sizes and inlets, and its fan face's flow
// (a constant or a curve of the pressure drop, a velocity over the outlet, or the restart file's),
// turbulence and power. While it is open the object carries a working copy of its layout, with
// its own fan set; Apply and OK store into the copy and rebuild, Cancel after a store puts the
// opening layout, fan values included, and name back.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/parametric/working_layout.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CBlowerObj;
class CBlowerObjLayout;
class CProps_FAN;

namespace blower_controls {
inline constexpr int kLength = 11445, kWidth = 11446, kInletDiameter = 11449, kOutletHeight = 11451;
inline constexpr int kThickness = 11454, kInletZMin = 11455, kInletZMax = 11456;
inline constexpr int kFailed = 10915, kFlowSpec = 10948, kFlow = 10395, kFlowCurve = 10396;
inline constexpr int kDerivedVelocity = 10494, kVelocity = 10738, kTurbulence = 10489;
inline constexpr int kPower = 10448, kPowerTable = 10449;
inline constexpr int kHeightAboveWidth = 1769, kNoInlet = 1770;
}  // namespace blower_controls

class CBlowerObjDlgForm : public CPropDlgBaseForm {
 public:
  CBlowerObjDlgForm(FormHost host, CBlowerObj& object);

  std::uint64_t AcceptedHints() const override;

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  void OnText(int id) override;
  Check OnCheck(int id) override;
  Check OnChoice(int id) override;
  PressOutcome OnButton(int id) override;
  std::optional<ValueTable> TableOf(int id) override;
  void OnTableChanged(int id) override;
  Check Validate() override;
  void StoreProperties() override;
  bool RevertChanges() override;

 private:
  CBlowerObjLayout& Working() const;
  CProps_FAN* Fan() const;
  // H x thickness as typed; false while either edit holds no number.
  bool TypedOutletArea(double& area) const;
  void ShowDerivedVelocity();
  void FollowVelocity();

  CWorkingLayout working_;
  bool intensity_ = false, turbulence_ = false;
  double length_ = 0, width_ = 0, inletDiameter_ = 0, outletHeight_ = 0, thickness_ = 0;
  std::int32_t inletZMin_ = 0, inletZMax_ = 0, failed_ = 0, spec_ = 0;
  double flowValue_ = 0, velocity_ = 0, turbulenceValue_ = 0, powerValue_ = 0;
  CDependentPropImpl flow_, power_;
};

}  // namespace modeller
