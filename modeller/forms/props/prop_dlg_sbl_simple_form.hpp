// The compact dialog of a solid block shaped as a cylinder: a typical electrolytic capacitor's
// material or a custom one, its power, emissivity and the transient run's density, heat capacity
// and initial temperature. In modal use only "Custom" is offered.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CProps_SBL;

namespace sbl_simple_controls {
inline constexpr int kType = 11085, kLam = 11090, kPower = 10448, kEmissivity = 10373;
inline constexpr int kDensity = 10363, kHeatCapacity = 10398, kInitialTemp = 10408;
}  // namespace sbl_simple_controls

class CPropDlgSBLSimpleForm : public CPropDlgBaseForm {
 public:
  CPropDlgSBLSimpleForm(FormHost host, CProps_SBL& block);

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  bool Typical() const { return IsModeless() && type_ == 0; }

  CProps_SBL& block_;
  std::int32_t type_ = 1;  // 0 "Typical Electrolytic Capacitor", 1 "Custom"
  double lam_ = 0, power_ = 0, emissivity_ = 0, density_ = 0, heatCapacity_ = 0, initialTemp_ = 0;
};

}  // namespace modeller
