// The Options' "Snapping" page: the profile's snap and anchor-line switches and the open
// project's snap steps and snapping radius (typed as a length or as a percentage of the
// largest enclosure size, each following the other).
#pragma once

#include <array>
#include <cstdint>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CAppProfile;
class CProjectSettings;

namespace pref_snap_controls {
inline constexpr int kShowGrid = 10332, kSnapToGrid = 10340, kSameStep = 10328;
inline constexpr std::array<int, 3> kSteps = {10342, 10344, 10346};
inline constexpr std::array<int, 3> kStepLabels = {10343, 10345, 10347};
inline constexpr int kShowAnchors = 10331, kSnapToAnchors = 10339;
inline constexpr int kRadius = 10335, kRadiusLabel = 10338, kPercent = 10336;
}  // namespace pref_snap_controls

class CPrefSnapPageForm : public CSettingsPageForm {
 public:
  // `project`: the open project's settings (none: the steps and the radius are not offered);
  // `enclosureSize`: its largest enclosure side.
  CPrefSnapPageForm(CAppProfile& profile, CProjectSettings* project, double enclosureSize);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  void LoadFromProfile();
  // Whether a store would change the project's steps or radius.
  bool ChangesProject() const;

 private:
  void EnablingRule(CSettingsSheetForm& sheet);

  CAppProfile& profile_;
  CProjectSettings* project_;
  double size_;
  bool snapToGrid_ = false, showGrid_ = false, snapToAnchors_ = true, showAnchors_ = false, sameStep_ = true;
  std::array<double, 3> steps_{};
  double percent_ = 1.0;
};

}  // namespace modeller
