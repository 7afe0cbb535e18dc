// The cooling pipe's property dialog without a window: a liquid flowing through the object, its
// flow rate or the mean velocity over the object's x-y cross-section (each follows the other as
// it is typed), its properties and an inlet and an outlet temperature each switched on or off.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CCompObj;
class CProps_CLP;

namespace clp_controls {
inline constexpr int kDensity = 10363, kHeatCapacity = 10398, kConductivity = 10469;
inline constexpr int kFlowRate = 10454, kVelocity = 10493;
inline constexpr int kInletTemp = 10479, kInletGiven = 10379, kOutletTemp = 10481, kOutletGiven = 10380;
inline constexpr int kMaterial = 10506;
}  // namespace clp_controls

class CPropDlgCLPForm : public CPropDlgBaseForm {
 public:
  CPropDlgCLPForm(FormHost host, CProps_CLP& pipe, CCompObj* comp);

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  // The other of flow and velocity follows the one typed.
  void FollowLinked(int id);
  PressOutcome PickCoolant();
  CProps_CLP& pipe_;
  double inverseArea_ = 1;
  double density_ = 0, heatCapacity_ = 0, conductivity_ = 0, flowRate_ = 0, inletTemp_ = 0, outletTemp_ = 0;
  std::int32_t inletGiven_ = 1, outletGiven_ = 1;
};

}  // namespace modeller
