// The thermal via's property dialog without a window: the count, diameter and plating of the
// holes, how much of them is filled and with what; OK has the set derive the patch's effective
// values from them, the footprint and the board around it. Vias that came from a board import
// keep their count.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CCompObj;
class CProps_THV;

namespace thv_controls {
inline constexpr int kCount = 11354, kDiameter = 11103, kPlatingThickness = 11105;
inline constexpr int kPlatingMaterial = 11108, kPlatingConductivity = 11357;
inline constexpr int kPercentFilled = 11355, kFillMaterial = 11109, kFillConductivity = 11359;
inline constexpr int kCountTooSmall = 1304, kViasExceedArea = 1782;
}  // namespace thv_controls

class CPropDlgTHVForm : public CPropDlgBaseForm {
 public:
  // `comp`: the object whose footprint holds the vias (may be null); `imported_count` >= 0 for
  // vias of a board import, whose count is shown and kept.
  CPropDlgTHVForm(FormHost host, CProps_THV& via, CCompObj* comp, int imported_count = -1);

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  CProps_THV& via_;
  CCompObj* comp_;
  int imported_;
  double count_ = 0, diameter_ = 0, platingThickness_ = 0, platingConductivity_ = 0;
  double percentFilled_ = 0, fillConductivity_ = 0;
  std::int32_t platingMaterial_ = 0, fillMaterial_ = 0;
};

}  // namespace modeller
