// "Object Rotate": the current box component or imported-geometry object turned by an angle about
// one of its own axes (one radio button and one angle each); OK turns it when the chosen axis's
// angle is at least 0.1 degree, in one undo step.
#pragma once

#include <cstdint>

#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

class CNodeObj;

namespace rotate_controls {
inline constexpr int kUnitLabel = 11547, kAxisX = 11541, kAngleX = 11542, kAxisY = 11543, kAngleY = 11544,
                     kAxisZ = 11545, kAngleZ = 11546;
inline constexpr int kDialog = 1960;
}  // namespace rotate_controls

// The objects the dialog turns: box components of solid or porous volume, and imported-geometry
// objects.
bool CanRotateObject(CNodeObj* node);

class CObjectRotateDlgForm : public CToolDlgForm {
 public:
  CObjectRotateDlgForm(CKelviaDoc* doc, FormHost host);
  int DialogId() const override { return rotate_controls::kDialog; }
  // After OK: what the object became (null when nothing turned).
  CNodeObj* Result() const { return result_; }

 protected:
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;

 private:
  CNodeObj* object_;
  std::int32_t axis_ = 0;
  std::int32_t chosen_[3] = {1, 0, 0};
  double angles_[3] = {0, 0, 0};  // radians
  CNodeObj* result_ = nullptr;
};

}  // namespace modeller
