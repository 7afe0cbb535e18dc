// The Solver Settings' "Solver Selection" page: the linear solvers ("Fast" is the multigrid one),
// the floating-point format, the CPU cores (all of them stored as 0), the momentum iterations and
// the advanced outlet condition, shown by Ctrl+Shift+H.
#pragma once

#include <cstdint>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CKelviaDoc;

namespace solver_method_controls {
inline constexpr int kPressureSolver = 11390, kTemperatureSolver = 11388;  // choices: 0 Economy, 1 Fast
inline constexpr int kFloatFormat = 10679;                                  // 0 32-bit, 1 64-bit
inline constexpr int kCores = 11309, kAllCores = 11310;
inline constexpr int kMomentumIterations = 11398, kMomentumPrecision = 11399;
inline constexpr int kAdvancedOutlet = 11569;
}  // namespace solver_method_controls

class CSSSolMethodPageForm : public CSettingsPageForm {
 public:
  explicit CSSSolMethodPageForm(CKelviaDoc& doc);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  void ToggleExpert(CSettingsSheetForm& sheet) override;

 private:
  void ShowCores(CSettingsSheetForm& sheet);

  CKelviaDoc& doc_;
  int pressure_, temperature_, format_;
  std::int32_t cores_;
  bool allCores_;
  std::int32_t momentumIterations_;
  double momentumPrecision_;
  bool advancedOutlet_;
};

}  // namespace modeller
