// The Grid Settings' "Parameters" page: the anchor and editable line tolerances (lengths shown,
// stored relative to the model size), the minimum cells in channels and solids, the stretch and
// aspect limits with their defaults, and the expert fields: the grid-zone ratio of the solver
// settings and the minimum allowed object size of the project settings.
#pragma once

#include <array>
#include <cstdint>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CGridGenSettings;
class CProjectSettings;
class CSolverSettings;

namespace grid_params_controls {
inline constexpr int kIsotropic = 10204;
inline constexpr std::array<int, 3> kAnchor = {10206, 10207, 10208};
inline constexpr std::array<int, 3> kEditable = {11529, 11530, 11531};
inline constexpr int kPreserveChannels = 10182, kCellsInChannels = 10154, kCellsInSolids = 10156;
inline constexpr int kStretch = 11462, kStretchDefault = 11461, kAspect = 11460, kAspectDefault = 11492;
inline constexpr int kZoneRatio = 10743, kMinSize = 11281, kMinSizeAuto = 11282;  // hidden until Ctrl+Shift+H
inline constexpr int kToleranceLabel = 11228, kMinSizeLabel = 11280;
}  // namespace grid_params_controls

class CGRSParamsPageForm : public CSettingsPageForm {
 public:
  // `modelSize`: the model's largest extent, which the stored tolerances are relative to.
  CGRSParamsPageForm(CGridGenSettings& settings, CProjectSettings& project, CSolverSettings& solver, double modelSize);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  void ToggleExpert(CSettingsSheetForm& sheet) override;
  // The sheet's Reset: the zone's defaults, ratio 8 and the automatic minimum size, at once.
  void Reset(CSettingsSheetForm& sheet);
  // Another zone's settings: the grid-zone ratio shown is kept, the rest reloaded.
  void TakeSettings(CSettingsSheetForm& sheet, CGridGenSettings& settings);
  // After Apply: the settings as the generator left them.
  void Reload(CSettingsSheetForm& sheet);

 private:
  void LoadMembers();
  void LoadProject();
  void IsotropicRule(CSettingsSheetForm& sheet);
  void DefaultsRule(CSettingsSheetForm& sheet);

  CGridGenSettings* settings_;
  CProjectSettings& project_;
  CSolverSettings& solver_;
  double size_;
  bool isotropic_ = true, preserve_ = true;
  std::array<double, 3> anchor_{}, editable_{};
  std::int32_t cellsInChannels_ = 1, cellsInSolids_ = 1, minGcsRecalc_ = 1;
  double stretch_ = 5.0, aspect_ = 100.0;
  bool stretchDefault_ = true, aspectDefault_ = true;
  double zoneRatio_ = 8.0, minSize_ = 1e-6;
  bool minSizeAuto_ = true;
  bool loaded_ = false;
};

}  // namespace modeller
