// The imported object's dialog without a window: the name, the body's property set (through its
// own dialog), the display colour and the approximation step along x, y and z, each typed or
// computed from the body. The object carries a working copy of its layout while the dialog is
// open; OK stores into it and rebuilds, Cancel puts the opening layout and name back whenever
// the copy was changed (a stored value, a toggled automatic step, an edited set, a colour).
// No Apply.
#pragma once

#include "modeller/forms/parametric/layout_copy_form.hpp"

namespace modeller {

class CImportObj;
class CImportObjLayout;

namespace import_obj_controls {
inline constexpr int kName = 10415, kColor = 11080, kEditProps = 11083;
inline constexpr int kAutoX = 11532;  // 11532..11534: the automatic step of x, y, z
inline constexpr int kStepX = 11535;  // 11535..11537: the typed step of x, y, z
}  // namespace import_obj_controls

class CImportObjDlgForm : public CLayoutCopyForm<CImportObjLayout> {
 public:
  CImportObjDlgForm(FormHost host, CImportObj& object);

  // The colour button's value (0x00BBGGRR); a chosen colour changes the copy at the store.
  std::int32_t Color() const { return color_; }
  void SetColor(std::int32_t color);

  bool OnChildClosed(CPropDlgBaseForm& child) override;

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:

  bool onLayeredBoard_ = false;
  std::int32_t color_ = 0;
  double step_[3] = {0, 0, 0};
  std::int32_t auto_[3] = {0, 0, 0};
};

}  // namespace modeller
