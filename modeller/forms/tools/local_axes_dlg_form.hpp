// "Transform Local Triad": the local axes of box-shaped objects permuted cyclically or one of them
// reversed, each object's size re-expressed so that it occupies the same space. Every application
// starts from the objects as they were at the opening; with " &Preview" each choice shows at once,
// and Cancel puts everything back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/model-base/transform.hpp"
#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

class CCommit;
class CNodeObj;

namespace local_axes_controls {
inline constexpr int kCycleZxy = 11362, kCycleYzx = 11363, kReverseX = 11364, kReverseY = 11365, kReverseZ = 11366,
                     kPreview = 11367, kNone = 11368;
inline constexpr int kDialog = 1717;
}  // namespace local_axes_controls

// The objects whose triad turns: boxes, resistor-model packages and LEDs.
bool HasTurnableTriad(CNodeObj* node);

class CLocalAxesDlgForm : public CToolDlgForm {
 public:
  // `objects` empty: the document's current object.
  CLocalAxesDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> objects);
  ~CLocalAxesDlgForm() override;
  int DialogId() const override { return local_axes_controls::kDialog; }
  // 0 none, 1 (x, y, z) -> (z, x, y), 2 (x, y, z) -> (y, z, x), 3..5 reverse x, y, z.
  int Choice() const { return choice_; }

 protected:
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;
  bool RevertChanges() override;
  void Finish(bool accepted) override;

 private:
  struct Remembered {
    CNodeObj* node;
    std::array<double, 3> size;
    common::CTransform placement;
  };
  void ApplyChoice();

  std::vector<Remembered> objects_;
  int choice_ = 0;
  std::int32_t preview_ = 0;
  std::array<std::int32_t, 6> chosen_{1, 0, 0, 0, 0, 0};
  std::unique_ptr<CCommit> commit_;
  bool staged_ = false;
};

}  // namespace modeller
