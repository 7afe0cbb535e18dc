// The power of a heat source as the dialogs that own one edit it: the power kinds 0 Constant,
// 1 T Curve, 2 Transient, 3 Joule Heating, chosen from the "Select Power Type" popup of button
// 11302, the T curve's and the transient's tables, and the Joule dialog. The heat source's own
// dialog shows these controls on itself, the solid block's on its heat-transfer panel. Everything
// is edited on a private copy of the heat source, so that Cancel discards a kind, a table or
// Joule values chosen meanwhile; StorePower writes the copy back.
#pragma once

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/props/heat_source.hpp"

namespace modeller {

namespace hsx_controls {
inline constexpr int kPower = 10448, kDependence = 10449, kMenuButton = 11302, kEditJoule = 11458, kJoule = 11426;
inline constexpr int kConstantItem = cmd::kPowerConstant, kCurveItem = cmd::kPowerCurve,
                     kTransientItem = cmd::kPowerTransient, kJouleItem = cmd::kPowerJoule;
inline constexpr int kCurrent = 11428, kCurrentDir = 11438, kResistivity = 10909, kTempCoeff = 11430;
inline constexpr int kTref = 11432, kTlow = 11434, kThigh = 11436;
}  // namespace hsx_controls

// The power's edit and its dependence box: a dialog whose power sits among other controls (the
// layered board's) has them on ids of its own.
struct PowerControlIds {
  int power = hsx_controls::kPower;
  int dependence = hsx_controls::kDependence;
};

class CPowerKindsForm : public CPropDlgBaseForm {
 public:
  ~CPowerKindsForm() override;
  std::int32_t PowerKind() const;

 protected:
  // The power's controls on `panel`, enabled while `rule` holds.
  CPowerKindsForm(FormHost host, const CProps_HSx& source, int panel, EnableRule rule, PowerControlIds ids = {});

  void AfterLoad() override;
  // The power's controls: its kind's popup, the Joule and dependence boxes, its table.
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;
  // The copy into `target`, the shown power kept in the kind shown.
  void StorePower(CProps_HSx& target);
  bool PowerEnabled() const { return RuleHolds(rule_, Physics()); }
  CProps_HSx& Work() { return *work_; }

 private:
  // The kind's value into the copy it lives in, then the new kind's value shown.
  void SwitchKind(std::int32_t kind);
  void KeepTypedPower();
  Check PowerBoxChanged(int id);
  void FollowPowerTable();
  bool KindIsTable(std::int32_t kind) const;
  FormControl& PowerControl(int id) { return *Controls().FindIn(id, panel_); }

  Ref<CProps_HSx> work_;
  int panel_;
  EnableRule rule_;
  PowerControlIds ids_;
  double power_ = 0;
  // A table kind chosen while it has no table yet: its table dialog is the next to open.
  std::int32_t tableKindPending_ = -1;
};

}  // namespace modeller
