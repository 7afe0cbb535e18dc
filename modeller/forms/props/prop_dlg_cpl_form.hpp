// The cold plate's property dialog without a window: a thermal resistivity to a coolant of a
// chosen kind (water and glycol with their own properties, or a custom one), its flow rate and
// inlet temperature.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CProps_CPL;

namespace cpl_controls {
inline constexpr int kResistivity = 11345, kCoolant = 11464, kFlowRate = 10720, kInletTemp = 11466;
inline constexpr int kDensity = 10363, kHeatCapacity = 11417, kMaterial = 10506;
}  // namespace cpl_controls

class CPropDlgCPLForm : public CPropDlgBaseForm {
 public:
  CPropDlgCPLForm(FormHost host, CProps_CPL& cold);

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  CProps_CPL& cold_;
  std::int32_t coolant_ = 0;
  double resistivity_ = 0, flowRate_ = 0, inletTemp_ = 0, density_ = 0, heatCapacity_ = 0;
};

}  // namespace modeller
