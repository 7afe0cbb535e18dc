// The Grid Settings' "Grid Size" page: per axis the number of cells (at most the axis' maximum),
// the maximum (an expert field) and the expansion factor; when isotropic the X values stand for
// all three axes.
#pragma once

#include <array>
#include <cstdint>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CGridGenSettings;

namespace grid_size_controls {
inline constexpr int kIsotropic = 10127;
inline constexpr std::array<int, 3> kCells = {10115, 10116, 10117};  // cells a side, as typed
inline constexpr std::array<int, 3> kMaxima = {11552, 11553, 11554};   // hidden until Ctrl+Shift+H
inline constexpr std::array<int, 3> kFactors = {10118, 10119, 10120};
}  // namespace grid_size_controls

class CGRSDistribPageForm : public CSettingsPageForm {
 public:
  explicit CGRSDistribPageForm(CGridGenSettings& settings);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  void ToggleExpert(CSettingsSheetForm& sheet) override;
  // The sheet's Reset: the zone's defaults written at once and shown.
  void Reset(CSettingsSheetForm& sheet);
  // Another zone's settings (a zone switch): what was typed for the previous zone is dropped.
  void TakeSettings(CSettingsSheetForm& sheet, CGridGenSettings& settings);

 private:
  void LoadMembers();
  void IsotropicRule(CSettingsSheetForm& sheet);
  void ShowCells(CSettingsSheetForm& sheet);

  CGridGenSettings* settings_;
  bool isotropic_ = true;
  std::array<double, 3> factor_{}, cells_{};
  std::array<std::int32_t, 3> max_{};
  bool loaded_ = false;
};

}  // namespace modeller
