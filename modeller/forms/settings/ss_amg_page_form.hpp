// The Solver Settings' two expert multigrid pages ("p AMG", "T AMG"), revealed by Ctrl+Shift+H:
// the pressure or temperature solver's algebraic multigrid parameters. "Use AMG" is the Solver
// Selection page's "Fast", each following the other.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

namespace amg_controls {
inline constexpr int kUseAmg = 11369, kPreconditioner = 11384, kTolerance = 11370, kMaxIterations = 11385,
                     kMaxLevels = 11371, kMaxCoarseSize = 11372, kThreshold = 11373, kRowSum = 11374, kSweeps = 11377,
                     kCoarsenType = 11375, kCycleType = 11376, kRelaxType = 11378, kCoarseRelaxType = 11402,
                     kInterpType = 11379, kAggLevels = 11380, kAggInterpType = 11381, kAggPaths = 11382, kReset = 11383;
}  // namespace amg_controls

class CSSAMGPageForm : public CSettingsPageForm {
 public:
  // `entry`: CSolverSettings::kAmgPressure or kAmgTemperature; `useChanged`: "Use AMG" clicked
  // (the Solver Selection page follows).
  CSSAMGPageForm(CKelviaDoc& doc, int entry, int page, std::function<void(CSettingsSheetForm&, bool)> useChanged);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  // The Solver Selection page's choice for this solver ("Fast": true).
  void SetUseAmg(CSettingsSheetForm& sheet, bool on);

 private:
  FormControl& C(CSettingsSheetForm& sheet, int id) const;
  void EnableRule(CSettingsSheetForm& sheet);

  CKelviaDoc& doc_;
  int entry_, page_;
  std::function<void(CSettingsSheetForm&, bool)> useChanged_;
  AmgRecord values_;
  bool loaded_ = false;
};

}  // namespace modeller
