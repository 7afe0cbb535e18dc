#include "modeller/forms/tools/object_size_dlg_form.hpp"

#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {
namespace s = size_controls;
constexpr int kEdits[3] = {s::kX, s::kY, s::kZ};
constexpr int kChecks[3] = {s::kCheckX, s::kCheckY, s::kCheckZ};
}  // namespace

CObjectSizeDlgForm::CObjectSizeDlgForm(FormHost host, std::array<double, 3>& values, ObjectSizeModes modes,
                                       std::uint8_t check_bits)
    : CToolDlgForm(nullptr, std::move(host)), caller_(values), values_(values), modes_(modes) {
  SetCaption(modes_.move ? "Move Object" : "Object Size");
  for (int a = 0; a < 3; ++a) {
    AddField(kEdits[a], unit_categories::kLength, &values_[a]);
    // The boxes take part only outside move mode (there they stay clear).
    if (!modes_.move) checked_[a] = ((check_bits >> a) & 1) != 0 && Allowed(a) ? 1 : 0;
    FormControl& box = AddCheck(kChecks[a], &checked_[a]);
    if (modes_.move) box.shown = false;
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
}

std::array<const char*, 4> CObjectSizeDlgForm::Labels() const {
  if (modes_.move) return {"&Shift (%s)", "X:", "Y:", "Z:"};
  return {"&Dimensions (%s)    ", "d&x :", "d&y :", modes_.thickness ? "Thick.:" : "d&z :"};
}

void CObjectSizeDlgForm::AfterLoad() {
  for (int a = 0; a < 3; ++a) {
    Enable(kChecks[a], !modes_.move && Allowed(a));
    Enable(kEdits[a], Allowed(a) && (modes_.move || Control(kChecks[a])->value != 0));
  }
}

PressOutcome CObjectSizeDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (!event.Checked()) return PressOutcome::Unknown();
  for (int a = 0; a < 3; ++a)
    if (kChecks[a] == id) Enable(kEdits[a], Allowed(a) && Control(id)->value != 0);
  return std::nullopt;
}

Check CObjectSizeDlgForm::Validate() {
  if (modes_.move) return std::nullopt;
  // Zero is a size (a plate has no thickness); a thickness must be more.
  if (values_[0] < 0) return WarnAndFocus(form_messages::kGreaterThanZero, s::kX);
  if (values_[1] < 0) return WarnAndFocus(form_messages::kGreaterThanZero, s::kY);
  if (modes_.thickness ? values_[2] <= 0 : values_[2] < 0) return WarnAndFocus(form_messages::kGreaterThanZero, s::kZ);
  return std::nullopt;
}

void CObjectSizeDlgForm::StoreProperties() {
  bits_ = 0;
  if (!modes_.move)
    for (int a = 0; a < 3; ++a)
      if (checked_[a] != 0) bits_ = static_cast<std::uint8_t>(bits_ | (1u << a));
  caller_ = values_;
}

}  // namespace modeller

namespace modeller {

void CObjectSizeDlgForm::Finish(bool accepted) {
  if (onClose) onClose(accepted, bits_);
}

}  // namespace modeller
