// The heat source's property dialog without a window: its power and the way it is given (the
// power kinds 0 Constant, 1 T Curve, 2 Transient, 3 Joule Heating, chosen from the "Select Power
// Type" popup of button 11302), and the Joule dialog for the Joule parameters. Everything is
// edited on a private copy of the set, written back by OK or Apply only, so that Cancel discards
// a kind or Joule values chosen meanwhile.
#pragma once

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/props/power_kinds.hpp"
#include "modeller/model/props/heat_source.hpp"

namespace modeller {

class CProps_HSx;

namespace hsx_controls {
inline constexpr int kPower = 10448, kDependence = 10449, kMenuButton = 11302, kEditJoule = 11458, kJoule = 11426;
inline constexpr int kConstantItem = cmd::kPowerConstant, kCurveItem = cmd::kPowerCurve,
                     kTransientItem = cmd::kPowerTransient, kJouleItem = cmd::kPowerJoule;
inline constexpr int kCurrent = 11428, kCurrentDir = 11438, kResistivity = 10909, kTempCoeff = 11430;
inline constexpr int kTref = 11432, kTlow = 11434, kThigh = 11436;
}  // namespace hsx_controls

class CPropDlgHSxForm : public CPropDlgBaseForm {
 public:
  CPropDlgHSxForm(FormHost host, CProps_HSx& set);
  ~CPropDlgHSxForm() override;
  std::int32_t PowerKind() const;

 protected:
  void StoreProperties() override;
  void AfterLoad() override;
  Check OnCheck(int id) override;
  PressOutcome OnButton(int id) override;
  std::optional<ValueTable> TableOf(int id) override;
  void OnTableChanged(int id) override;

 private:
  CProps_HSx& set_;
  CPowerKinds power_;
};

// The Joule heating parameters of a heat source: current, its direction, resistivity and its
// temperature coefficient, reference and range temperatures. Always modal; stores into the set
// it was given on its own OK.
class CPropDlgJouleForm : public CPropDlgBaseForm {
 public:
  CPropDlgJouleForm(FormHost host, CProps_HSx& set);

 protected:
  Check Validate() override;
  void StoreProperties() override;

 private:
  CProps_HSx& set_;
  double current_ = 0, resistivity_ = 0, tempCoeff_ = 0, tref_ = 0, tlow_ = 0, thigh_ = 0;
  std::int32_t direction_ = 0;
};

}  // namespace modeller
