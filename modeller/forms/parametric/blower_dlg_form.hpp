// The blower's dialog without a window: the housing's sizes and inlets beside its fan face's
// values. While it is open the object carries a working copy of its layout, with its own fan set;
// Apply and OK store into the copy and rebuild, Cancel after a store puts the opening layout, fan
// values included, back.
#pragma once

#include "modeller/forms/parametric/fan_face_dlg_form.hpp"

namespace modeller {

class CBlowerObj;
class CBlowerObjLayout;

namespace blower_controls {
using namespace fan_face_controls;
inline constexpr int kLength = 11445, kWidth = 11446, kInletDiameter = 11449, kOutletHeight = 11451;
inline constexpr int kThickness = 11454, kInletZMin = 11455, kInletZMax = 11456, kLibrary = 11440;
inline constexpr int kHeightAboveWidth = 1769, kNoInlet = 1770;
}  // namespace blower_controls

class CBlowerObjDlgForm : public CFanFaceDlgForm {
 public:
  CBlowerObjDlgForm(FormHost host, CBlowerObj& object);

 protected:
  void OnOpen() override;
  void AfterLoad() override { FanFaceAfterLoad(true); }
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;
  bool TypedOutletArea(double& area) const override;
  std::span<const int> DisabledWhenFailed() const override;
  CProps_FAN* Fan() const override;

 private:
  CBlowerObjLayout& Working() const;
  // "&Library": Select Object over "Blowers.hdb"; a blower chosen gives its flow rate, power and
  // lengths and its name, applied at once; anything else changes nothing.
  PressOutcome OpenLibrary();

  std::string name_;  // the name the next store gives the object

  double length_ = 0, width_ = 0, inletDiameter_ = 0, outletHeight_ = 0, thickness_ = 0;
  std::int32_t inletZMin_ = 0, inletZMax_ = 0;
};

}  // namespace modeller
