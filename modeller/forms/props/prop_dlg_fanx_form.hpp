// The fan's property dialog without a window, for both fan kinds by the set's class: an
// interior fan has a power, an enclosure fan the conditions outside its wall. The flow is a
// constant, a curve of the pressure drop, of T1 - T2 or of time (the kinds of the "Select Flow
// Rate Dependency Type" popup), a velocity over the fan's face, or the restart file's. Every
// flow table is edited on a copy: only OK or Apply write a kind or a curve, and "Constant"
// drops the stored curve then, not before. While open the form listens to the document: a fan
// moved or resized in a view gives new area-dependent values.
#pragma once

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/forms/props/side_conditions.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CCompObj;
class CProps_FANx;
class CProps_FAN;
class CProps_EFN;

namespace fan_controls {
using namespace side_controls;
inline constexpr int kFailed = 10915, kFlowSpec = 10948, kFlow = 10395, kFlowCurve = 10396, kMenuButton = 11302;
inline constexpr int kDerivedVelocity = 10494, kVelocity = 10738, kDirection = 11570, kReverse = 10457;
inline constexpr int kAngle = 11564, kAngularVelocity = 10467, kSlipFactor = 11003;
inline constexpr int kSolarAbsorptivity = 11241, kUseSolar = 11548, kPower = 10448, kPowerTable = 10449;
// The popup's commands, in the kinds' order 0 Constant, 1 dP Curve, 2 T Curve, 3 Transient.
inline constexpr int kConstantItem = cmd::kFlowRateConstant, kPressureCurveItem = cmd::kFlowRatePressureCurve,
                     kTemperatureCurveItem = cmd::kFlowRateTemperatureCurve, kTransientItem = cmd::kFlowRateTransient;
inline constexpr int kOldDirectionMessage = 1977;
}  // namespace fan_controls

class CPropDlgFANxForm : public CPropDlgBaseForm, public IUpdateListener {
 public:
  // `comp`: the fan's object (may be null: no area, no inclination).
  CPropDlgFANxForm(FormHost host, CProps_FANx& set, CCompObj* comp);
  ~CPropDlgFANxForm() override;

  std::int32_t FlowKind() const { return kind_; }
  double Area() const { return area_; }
  // An old fan whose flow runs along x or y: it cannot be edited, only cancelled.
  Check OpeningRefusal() const override { return openingRefusal_; }

  // The fan moved or resized in a view (kGeometry): the area and what follows it again.
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  CDependentPropImpl& FlowOfKind(std::int32_t kind);
  // The typed constant into the shown kind's copy, then `kind` shown.
  void SwitchKind(std::int32_t kind);
  void KeepTypedFlow();
  void ReadGeometry();
  void FollowVelocity();
  void ShowDerivedVelocity();
  bool GaugeApplies();

  CProps_FANx& set_;
  CProps_FAN* interior_;
  CProps_EFN* enclosure_;
  CCompObj* comp_;
  SideSettings settings_;
  Check openingRefusal_;
  CDependentPropImpl flowRate_, timeFlow_;
  CDependentPropObjImpl objectFlow_;
  CDependentPropImpl power_, gauge_, temperature_;
  std::int32_t kind_ = 0, pending_ = -1;
  std::int32_t spec_ = 0, direction_ = 0, failed_ = 0, useSolar_ = 1;
  // The flow tables corrected for the air's density ("Altit&ude Adjust" of their table dialog).
  std::int32_t densityCorrection_ = 0;
  double flowValue_ = 0, velocity_ = 0, angularVelocity_ = 0, slip_ = 0, turbulence_ = 0, solar_ = 0;
  double angle_ = 0, area_ = 0, powerValue_ = 0, gaugeValue_ = 0, temperatureValue_ = 0;
  int axisSign_ = 1, sideSign_ = 1;
  bool listening_ = false;
};

}  // namespace modeller
