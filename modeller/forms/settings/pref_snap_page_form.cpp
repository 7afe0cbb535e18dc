#include "modeller/forms/settings/pref_snap_page_form.hpp"

#include "modeller/profile/app_profile.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace pref_snap_page {
namespace sc = pref_snap_controls;
constexpr int kLengthUnits = unit_categories::kLength;
}  // namespace pref_snap_page
using namespace pref_snap_page;

CPrefSnapPageForm::CPrefSnapPageForm(CAppProfile& profile, CProjectSettings* project, double enclosureSize)
    : CSettingsPageForm("Snapping"), profile_(profile), project_(project), size_(enclosureSize > 0 ? enclosureSize : 1.0) {
  LoadFromProfile();
}

void CPrefSnapPageForm::LoadFromProfile() {
  snapToGrid_ = profile_.MiscInt(misc::kSnapToGrid) != 0;
  showGrid_ = profile_.MiscInt(misc::kShowSnapGrid) != 0;
  snapToAnchors_ = profile_.MiscInt(misc::kSnapToAnchors) != 0;
  showAnchors_ = profile_.MiscInt(misc::kShowAnchors) != 0;
  if (project_ == nullptr) return;
  for (std::size_t a = 0; a < 3; ++a) steps_[a] = project_->snapStep[a];
  percent_ = project_->snapRadius * 100.0;
  sameStep_ = steps_[0] == steps_[1] && steps_[1] == steps_[2];
}

void CPrefSnapPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  for (int id : {sc::kShowGrid, sc::kSnapToGrid, sc::kSameStep, sc::kShowAnchors, sc::kSnapToAnchors}) sheet.AddCheckBox(id, page);
  for (int id : sc::kSteps) sheet.AddEdit(id, page);
  sheet.AddEdit(sc::kRadius, page);
  sheet.AddEdit(sc::kPercent, page);
}

void CPrefSnapPageForm::Load(CSettingsSheetForm& sheet) {
  sheet.At(sc::kSnapToGrid).value = snapToGrid_ ? 1 : 0;
  sheet.At(sc::kShowGrid).value = showGrid_ ? 1 : 0;
  sheet.At(sc::kSnapToAnchors).value = snapToAnchors_ ? 1 : 0;
  sheet.At(sc::kShowAnchors).value = showAnchors_ ? 1 : 0;
  sheet.At(sc::kSameStep).value = sameStep_ ? 1 : 0;
  for (std::size_t a = 0; a < 3; ++a) sheet.ShowValue(sc::kSteps[a], kLengthUnits, steps_[a]);
  sheet.ShowValue(sc::kRadius, kLengthUnits, size_ * percent_ / 100.0);
  sheet.ShowValue(sc::kPercent, -1, percent_);
  EnablingRule(sheet);
}

void CPrefSnapPageForm::EnablingRule(CSettingsSheetForm& sheet) {
  const bool snapGrid = sheet.At(sc::kSnapToGrid).value != 0;
  const bool grid = snapGrid || sheet.At(sc::kShowGrid).value != 0;
  const bool same = sheet.At(sc::kSameStep).value != 0;
  const bool anchors = sheet.At(sc::kSnapToAnchors).value != 0 || sheet.At(sc::kShowAnchors).value != 0;
  const bool project = project_ != nullptr;
  sheet.SetEnabled(sc::kSameStep, project && grid);
  sheet.SetEnabled(sc::kSteps[0], project && grid);
  for (std::size_t a = 1; a < 3; ++a) sheet.SetEnabled(sc::kSteps[a], project && snapGrid && !same);
  sheet.SetEnabled(sc::kRadius, project && anchors);
  sheet.SetEnabled(sc::kPercent, project && anchors);
}

PressOutcome CPrefSnapPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (event.Checked()) {
    EnablingRule(sheet);
    return std::nullopt;
  }
  if (!event.Typed()) return PressOutcome::Unknown();
  double v = 0;
  if (id == sc::kSteps[0] && sheet.At(sc::kSameStep).value != 0) {
    if (sheet.PeekValue(id, -1, v) && v > 0) sheet.At(sc::kSteps[1]).text = sheet.At(sc::kSteps[2]).text = sheet.At(id).text;
  } else if (id == sc::kRadius) {
    if (sheet.PeekValue(id, kLengthUnits, v) && v >= 0) sheet.ShowValue(sc::kPercent, -1, v * 100.0 / size_);
  } else if (id == sc::kPercent) {
    if (sheet.PeekValue(id, -1, v) && v >= 0 && v <= 100) sheet.ShowValue(sc::kRadius, kLengthUnits, v * 0.01 * size_);
  }
  return std::nullopt;
}

Check CPrefSnapPageForm::Exchange(CSettingsSheetForm& sheet) {
  std::array<double, 3> steps = steps_;
  double percent = percent_;
  if (project_ != nullptr) {
    if (Check r = sheet.ReadValue(sc::kPercent, -1, percent)) return r;
    for (std::size_t a = 0; a < 3; ++a)
      if (Check r = sheet.ReadValue(sc::kSteps[a], kLengthUnits, steps[a])) return r;
    for (std::size_t a = 0; a < 3; ++a)
      if (Check r = ValidateAbove(steps[a], 0.0, sheet.LimitOf(kLengthUnits, sc::kSteps[a]))) return r;
    if (Check r = ValidateInRange(percent, 0.0, 100.0, sheet.LimitOf(-1, sc::kPercent))) return r;
  }
  snapToGrid_ = sheet.At(sc::kSnapToGrid).value != 0;
  showGrid_ = sheet.At(sc::kShowGrid).value != 0;
  snapToAnchors_ = sheet.At(sc::kSnapToAnchors).value != 0;
  showAnchors_ = sheet.At(sc::kShowAnchors).value != 0;
  sameStep_ = sheet.At(sc::kSameStep).value != 0;
  steps_ = steps;
  percent_ = percent;
  return std::nullopt;
}

void CPrefSnapPageForm::Store(CSettingsSheetForm&) {
  profile_.SetMiscInt(misc::kSnapToGrid, snapToGrid_ ? 1 : 0);
  profile_.SetMiscInt(misc::kShowSnapGrid, showGrid_ ? 1 : 0);
  profile_.SetMiscInt(misc::kSnapToAnchors, snapToAnchors_ ? 1 : 0);
  profile_.SetMiscInt(misc::kShowAnchors, showAnchors_ ? 1 : 0);
  if (project_ == nullptr) return;
  for (std::size_t a = 0; a < 3; ++a) project_->snapStep[a] = steps_[a];
  project_->snapRadius = percent_ * 0.01;
}

}  // namespace modeller

namespace modeller {
bool CPrefSnapPageForm::ChangesProject() const {
  if (project_ == nullptr) return false;
  for (std::size_t a = 0; a < 3; ++a)
    if (project_->snapStep[a] != steps_[a]) return true;
  return project_->snapRadius != percent_ * 0.01;
}
}  // namespace modeller
