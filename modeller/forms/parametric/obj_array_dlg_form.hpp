// The objects array's dialog without a window: the counts, the pitches and the outer dimensions
// of the copies of its pattern, whose size is shown and not edited. Edited on a working copy of
// the layout; an array of more than 1000000 copies is refused before anything is rebuilt.
#pragma once

#include <cstdint>

#include "modeller/forms/parametric/layout_copy_form.hpp"

namespace modeller {

class CObjArrayObj;
class CObjArrayLayout;

class CObjArrayDlgForm : public CLayoutCopyForm<CObjArrayLayout> {
 public:
  CObjArrayDlgForm(FormHost host, CObjArrayObj& object);

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  void ShowLengths(const int (&ids)[3], const double (&values)[3]);

  double size_[3] = {0, 0, 0}, count_[3] = {1, 1, 1}, pitch_[3] = {0, 0, 0}, outer_[3] = {0, 0, 0};
  bool updating_ = false;
};

}  // namespace modeller
