#include "modeller/forms/parametric/obj_array_dlg_form.hpp"

#include <algorithm>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/parametric/array_extent.hpp"
#include "modeller/forms/parametric/comp_array_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/parametric/obj_array.hpp"

namespace modeller {

namespace ca = comp_array_controls;  // the same controls, without the type's
namespace u = unit_categories;

CObjArrayDlgForm::CObjArrayDlgForm(FormHost host, CObjArrayObj& object)
    : CLayoutCopyForm(std::move(host), object) {
  AddNameField(ca::kName);
  for (int axis = 0; axis < 3; ++axis) {
    Controls().Add(ca::kSize[axis], ControlKind::kEdit).enabled = false;
    AddField(ca::kCount[axis], -1, &count_[axis]);
    AddField(ca::kOuter[axis], u::kLength, &outer_[axis]);
    AddField(ca::kPitch[axis], u::kLength, &pitch_[axis]);
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption("Objects Array");
}

void CObjArrayDlgForm::OnOpen() {
  working_.Install();
  NameText() = working_.OpeningName();
  const CObjArrayLayout& w = Working();
  w.GetPatternExtent(size_);
  for (int axis = 0; axis < 3; ++axis) {
    count_[axis] = w.counts[axis];
    pitch_[axis] = w.pitch[axis];
    outer_[axis] = ArrayOuterSize(pitch_[axis], count_[axis], size_[axis]);
  }
}

void CObjArrayDlgForm::AfterLoad() {
  // The pattern's size, read only, in the unit shown.
  ShowLengths(ca::kSize, size_);
}

void CObjArrayDlgForm::ShowLengths(const int (&ids)[3], const double (&values)[3]) {
  updating_ = true;
  for (int axis = 0; axis < 3; ++axis)
    Controls().FindIn(ids[axis], kDialogItself)->text =
        common::FormatDouble(Host().units->FromSICurrent(u::kLength, values[axis], false));
  updating_ = false;
}

PressOutcome CObjArrayDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (!event.Typed() || updating_ || id == ca::kName) return PressOutcome::Unknown();
  // Partial input stops here; the values reach the members only when every field holds a number.
  if (Save()) return std::nullopt;
  if (std::find(std::begin(ca::kOuter), std::end(ca::kOuter), id) != std::end(ca::kOuter)) {
    for (int axis = 0; axis < 3; ++axis) pitch_[axis] = ArrayPitch(outer_[axis], count_[axis], size_[axis], pitch_[axis]);
    ShowLengths(ca::kPitch, pitch_);
    return std::nullopt;
  }
  for (int axis = 0; axis < 3; ++axis) outer_[axis] = ArrayOuterSize(pitch_[axis], count_[axis], size_[axis]);
  ShowLengths(ca::kOuter, outer_);
  return std::nullopt;
}

Check CObjArrayDlgForm::Validate() {
  if (Check r = ValidateArrayCounts(count_, ca::kCount)) return r;
  for (int axis = 0; axis < 3; ++axis)
    if (!(pitch_[axis] > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, ca::kPitch[axis]);
  for (int axis = 0; axis < 3; ++axis)
    if (size_[axis] > 0)
      if (Check r = ValidateArrayOuterSize(axis, outer_[axis], count_[axis], size_[axis], Limit(u::kLength, ca::kOuter[axis])))
        return r;
  return std::nullopt;
}

void CObjArrayDlgForm::StoreProperties() {
  CObjArrayLayout& w = Working();
  for (int axis = 0; axis < 3; ++axis) {
    w.counts[axis] = static_cast<std::int32_t>(count_[axis]);
    w.pitch[axis] = pitch_[axis];
  }
  working_.Store(NameText(), Host().doc);
}

}  // namespace modeller
