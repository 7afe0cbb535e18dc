// The axial fan's dialog without a window, on two tabs: "Layout", the fan's flow (a constant, a
// curve of the pressure drop, of T1 - T2 or of time, a velocity over the face less the hub, or the
// restart file's), direction, swirl, turbulence, power and solar absorptivity; "Angle, Shroud,
// Hub", the tilt of an inclined fan or the shroud's depth and the hub's diameter with their
// conductivities. While it is open the object carries a working copy of its layout, with its own
// fan, shroud and hub sets; Apply and OK store into it and rebuild, Cancel after a store puts the
// opening layout back. An old fan whose flow runs along x or y cannot be edited.
#pragma once

#include "modeller/forms/parametric/layout_copy_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CFanHubShroudObj;
class CFanHubShroudLayout;
class CProps_FAN;

namespace axial_fan_controls {
inline constexpr int kLayoutPage = 0, kShroudPage = 1, kPageCount = 2;
inline constexpr int kPages = 11158;  // the tabs: a choice of the page, also for a script
// Layout page
inline constexpr int kFailed = 10915, kFlowSpec = 10948, kFlow = 10395, kFlowCurve = 10396, kMenuButton = 11302;
inline constexpr int kDerivedVelocity = 10494, kVelocity = 10738, kDirection = 11570;
inline constexpr int kAngularVelocity = 10467, kSlipFactor = 11003, kTurbulence = 10489;
inline constexpr int kPower = 10448, kPowerTable = 10449, kSolar = 11241;
// Angle, Shroud, Hub page
inline constexpr int kInclined = 11568, kAngle = 11564, kShroudDepth = 11168, kShroudConductivity = 11172;
inline constexpr int kShroudMaterial = 11174, kHubDiameter = 11166, kHubConductivity = 11170, kHubMaterial = 11173;
inline constexpr int kReverse = 10457, kLibrary = 11440;  // the dialog's own
inline constexpr int kOldDirectionMessage = 1977;
}  // namespace axial_fan_controls

class CFanHubShroudDlgForm : public CLayoutCopyForm<CFanHubShroudLayout> {
 public:
  CFanHubShroudDlgForm(FormHost host, CFanHubShroudObj& object);

  int Page() const { return page_; }
  void SelectPage(int page);
  static const char* PageTitle(int page);
  // The page the program remembers for the dialog by this name (the one shown when one last
  // stored).
  static constexpr const char* kMemoryName = "Axial Fan";
  int LastPage() const;
  void SetLastPage(int page) const;
  std::int32_t FlowKind() const { return kind_; }
  // The face the flow passes: the fan's plan less the hub.
  double FlowArea() const { return area_; }

  Check OpeningRefusal() const override { return openingRefusal_; }

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  CProps_FAN* Fan() const;
  CDependentPropImpl& FlowOfKind(std::int32_t kind);
  void SwitchKind(std::int32_t kind);
  void UpdateFlowArea();
  void ShowDerivedVelocity();
  void FollowVelocity();
  Check ValidateLayoutPage();
  Check ValidateShroudPage();
  PressOutcome ChooseMaterial(double& conductivity);
  // "&Library": Select Object over "Fans.hdb"; an axial fan chosen gives its flow rate and kind,
  // power, speed, hub and shroud, and its size and name, applied at once.
  PressOutcome OpenLibrary();

  std::string name_;  // the name the next store gives the object
  Check openingRefusal_;
  bool intensity_ = false, turbulence_ = false;
  std::int32_t page_ = 0;
  int pageConfirmed_ = 0;
  std::int32_t failed_ = 0, spec_ = 0, direction_ = 0, kind_ = 0, pending_ = -1;
  double flowValue_ = 0, velocity_ = 0, angularVelocity_ = 0, slip_ = 0, turbulenceValue_ = 0;
  double powerValue_ = 0, solar_ = 0, area_ = 0;
  CDependentPropImpl flowRate_, timeFlow_, power_;
  // The fan curve is corrected for the project's air density ("Altit&ude Adjust" of its table).
  std::int32_t densityCorrection_ = 0;
  CDependentPropObjImpl objectFlow_;
  std::int32_t inclined_ = 0;
  double angle_ = 0, shroudDepth_ = 0, shroudConductivity_ = 0, hubDiameter_ = 0, hubConductivity_ = 0;
};

}  // namespace modeller
