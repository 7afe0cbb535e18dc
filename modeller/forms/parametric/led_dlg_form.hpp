// The LED's dialog without a window: the package's size, its three junction resistances and its
// operating point, the forward voltage a constant or a table of temperature. While it is open
// the object carries a working copy of its layout; Apply and OK store into the copy and rebuild,
// Cancel after a store puts the opening layout and name back.
#pragma once

#include "modeller/forms/parametric/layout_copy_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CLedObj;
class CLedLayout;

namespace led_controls {
inline constexpr int kName = 11332, kWidth = 11326, kLength = 11343, kThickness = 11327;
inline constexpr int kRjb = 11333, kRjc = 11334, kRjs = 11411, kCurrent = 11337;
inline constexpr int kVoltage = 11338, kVoltageCurve = 11340, kEfficiency = 11339;
}  // namespace led_controls

class CLedDlgForm : public CLayoutCopyForm<CLedLayout> {
 public:
  CLedDlgForm(FormHost host, CLedObj& object);

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;
  std::optional<ValueTable> TableOf(int id) override;

 private:

  double width_ = 0, length_ = 0, thickness_ = 0, rjb_ = 0, rjc_ = 0, rjs_ = 0, current_ = 0;
  double voltageValue_ = 0, efficiency_ = 0;
  CDependentPropImpl voltage_;
};

}  // namespace modeller
