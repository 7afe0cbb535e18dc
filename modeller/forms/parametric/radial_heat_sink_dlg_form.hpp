// The radial heat sink's dialog without a window: a stack of round fins on a centre post,
// optionally on a contact post, of one material. While it is open the object carries a working
// copy of its layout; Apply and OK check that the fins fit in the height and rebuild, Cancel
// puts the opening layout (its material included) and name back.
#pragma once

#include "modeller/forms/parametric/layout_copy_form.hpp"

namespace modeller {

class CRadialHeatSinkObj;
class CRadialHeatSinkLayout;

namespace radial_sink_controls {
inline constexpr int kName = 10415, kFinCount = 11016, kHeight = 11045, kProperties = 11020;
inline constexpr int kFinDiameter = 11025, kFinThickness = 11026, kCentrePost = 11047;
inline constexpr int kContactPost = 11048, kPostDiameter = 11021, kPostHeight = 11022;
inline constexpr int kCellsBetween = 11269, kCellsAlong = 11275;
inline constexpr int kNoFit = 1309;
}  // namespace radial_sink_controls

class CRadialHeatSinkDlgForm : public CLayoutCopyForm<CRadialHeatSinkLayout> {
 public:
  CRadialHeatSinkDlgForm(FormHost host, CRadialHeatSinkObj& object);

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  void WriteLayout();

  double finCount_ = 0, height_ = 0, finDiameter_ = 0, finThickness_ = 0, centrePost_ = 0;
  std::int32_t contactPost_ = 0;
  double postDiameter_ = 0, postHeight_ = 0, cellsBetween_ = 0, cellsAlong_ = 0;
};

}  // namespace modeller
