// The Solver Settings' "Steady/Transient" page: the run type and both runs' parameters (both are
// checked and stored whatever the run type). Steady: iterations, precision, time stepping,
// underrelaxation. Transient: the stopping criterion, the interval and a constant time step
// coupled to the number of steps, and the output times: typed one by one into the grid's chosen
// row, deleted from it, or added by a uniform distribution. The time step is a constant or a
// curve of time made in the table dialog ("&Curve" switches between them once a table exists;
// the number of steps is empty for a curve).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "modeller/forms/settings/settings_sheet_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CKelviaDoc;
class CSolverSettings;

namespace steady_controls {
inline constexpr int kRunType = 10199;  // the choice: 0 steady, 1 transient
// Steady run.
inline constexpr int kIterations = 10562, kPrecision = 10540;
inline constexpr int kAutoTimeStepping = 10533, kTimeStepping = 10541, kLocalTimeStepping = 10560;
inline constexpr int kFanRelax = 10604, kHeatSourceRelax = 11305, kHeatAlwaysOn = 11322;
// Transient run.
inline constexpr int kCriterion = 11523, kCriterionLabel = 11524, kCriterionValue = 11525;
inline constexpr int kIntervalLabel = 11099, kInterval = 10587;
inline constexpr int kStepLabel = 11100, kStep = 10594, kStepCurve = 10598;  // the curve's table: kStep's table button
inline constexpr int kSteps = 10563, kResetHistory = 11497;
inline constexpr int kOutputTimesLabel = 11101, kRemoveAll = 10592;
inline constexpr int kDistMin = 10847, kDistStep = 10732, kDistMode = 10694, kDistMax = 10733, kDistCount = 10734;
inline constexpr int kAddDistribution = 10736;
// The output-time grid: its rows (a choice: one per time, ascending, and an empty last row), the
// in-place editor of the chosen row, its completion (Enter) and the Delete key on the row.
inline constexpr int kOutputTimeRows = 11102, kOutputTimeEditor = 11103, kOutputTimeEnter = 11104, kOutputTimeDelete = 11105;
}  // namespace steady_controls

// The number of steps shown for an interval and a constant step: ceil(interval / step), at most
// the largest 32-bit count (a tiny step gave a garbage count); 0 for a step that is not positive.
std::int32_t StepCountFor(double interval, double step);

// Output times at most this many are added by one distribution (more ran out of memory).
inline constexpr std::int64_t kMaxDistributionTimes = 100000;

// The times of a uniform distribution, or its refusal: by maximum (mode 0) min + k*step while
// <= max; by count (mode 1) min + k*step for k = 0..count.
struct Distribution {
  int mode = 1;
  double min = 0, max = 0, step = 0;
  std::int32_t count = 0;
};
Check DistributionTimes(const Distribution& d, std::vector<double>& out);
// `times` sorted ascending; of neighbours within 1e-7 s the later one removed.
void MergeOutputTimes(std::vector<double>& times);

class CSSSteadyPageForm : public CSettingsPageForm {
 public:
  // `onRunType`: told the run type (true: transient) when it is loaded and when it changes.
  CSSSteadyPageForm(CKelviaDoc& doc, double suggestedCourant, std::function<void(CSettingsSheetForm&, bool)> onRunType);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

  bool Transient() const { return runType_ == 1; }
  const std::vector<double>& OutputTimes() const { return outputTimes_; }

 private:
  // The interval, the step count and the step follow each other as they are typed.
  void FollowTyped(CSettingsSheetForm& sheet, int id);
  // The output times' buttons: remove all, enter, delete, add a distribution.
  PressOutcome PressOutputTimes(CSettingsSheetForm& sheet, int id);
  void CriterionRule(CSettingsSheetForm& sheet);
  void RunTypeRule(CSettingsSheetForm& sheet);
  void AutoRule(CSettingsSheetForm& sheet);
  void ModeRule(CSettingsSheetForm& sheet);
  void ShowSteps(CSettingsSheetForm& sheet, double interval, double step);
  // The step's controls after it turned a curve or a constant.
  void StepRule(CSettingsSheetForm& sheet);
  // The grid's rows from the output times, in the current time unit, row `selected` chosen.
  void ShowOutputTimes(CSettingsSheetForm& sheet, int selected);
  PressOutcome CompleteOutputTime(CSettingsSheetForm& sheet);
  PressOutcome DeleteOutputTime(CSettingsSheetForm& sheet);
  CSolverSettings& Settings();

  CKelviaDoc& doc_;
  double suggested_;
  std::function<void(CSettingsSheetForm&, bool)> onRunType_;
  std::int32_t runType_;
  // Steady.
  std::int32_t iterations_;
  double precision_, timeStepping_;
  bool autoTimeStepping_;
  std::int32_t localTimeStepping_;
  double fanRelax_, heatSourceRelax_;
  bool heatAlwaysOn_, heatEnabled_;
  // Transient.
  std::int32_t criterion_;
  double stopTemperature_, interval_;
  CDependentPropImpl step_;
  std::vector<double> outputTimes_;
  std::int32_t resetHistory_;
  bool updating_ = false;  // a coupled edit is being written: its echo is not a user's edit
};

}  // namespace modeller
