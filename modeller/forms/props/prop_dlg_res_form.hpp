// The resistor model's property dialog without a window: the junction's three resistances, the
// body's emissivity and thermal properties, and the package's power with the heat source's
// power-kind selector, edited on a copy of the resistor's own heat source that only OK writes
// back. The solar absorptivity the set holds is neither shown nor stored.
#pragma once

#include "modeller/forms/props/prop_dlg_hsx_form.hpp"

namespace modeller {

class CProps_RES;

namespace res_controls {
inline constexpr int kRjb = 11090, kRjc = 11089, kRjs = 11409;
inline constexpr int kDensity = 10363, kHeatCapacity = 11417, kEmissivity = 10373;
inline constexpr int kInitialTemp = 10408, kMaxTemp = 11347;
}  // namespace res_controls

class CPropDlgRESForm : public CPropDlgHSxForm {
 public:
  CPropDlgRESForm(FormHost host, CProps_RES& resistor);

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;

 private:
  CProps_RES& resistor_;
  double rjb_ = 0, rjc_ = 0, rjs_ = 0, density_ = 0, heatCapacity_ = 0, emissivity_ = 0;
  double initialTemp_ = 0, maxTemp_ = 0;
};

}  // namespace modeller
