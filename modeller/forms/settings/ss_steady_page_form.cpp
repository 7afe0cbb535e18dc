#include "modeller/forms/settings/ss_steady_page_form.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/settings/settings_fields.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {
namespace stc = steady_controls;
namespace u = unit_categories;
constexpr double kSameTime = 1e-7;  // seconds: output times closer than this are one

// The page's own messages (the frame's table holds the common limit messages only).
Refusal PageRefusal(int message, int control) {
  static constexpr std::array<std::pair<int, const char*>, 6> kTexts{{
      {522, "The specified time is already on the list."},
      {523, "Please enter a valid number."},
      {524, "Output time should be greater than 0."},
      {1311, "Please specify Min < Max"},
      {1312, "Please specify Step Size greater than 0."},
      {1313, "Please specify Number of Steps greater than 0. "},
  }};
  for (const auto& [number, text] : kTexts)
    if (number == message) return Refusal{message, text, control};
  return WarnAndFocus(message, control);
}

int TimeStepPointCheck(double time, double step) {
  if (time < 0) return form_messages::kTimeNegative;
  if (step <= 0) return form_messages::kTimeStepNotPositive;
  return 0;
}
}  // namespace

std::int32_t StepCountFor(double interval, double step) {
  if (!(step > 0) || !(interval >= 0)) return 0;
  const double steps = std::ceil(interval / step);
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  return steps >= kMax ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(steps);
}

Check DistributionTimes(const Distribution& d, std::vector<double>& out) {
  double count = 0;  // in double: a tiny step makes more than any integer holds
  if (d.mode == 0) {
    if (!(d.min < d.max)) return PageRefusal(1311, stc::kDistMax);
    if (!(d.step > 0)) return PageRefusal(1312, stc::kDistStep);
    count = std::floor((d.max - d.min) / d.step + 1e-9) + 1;
  } else {
    if (d.count <= 0) return PageRefusal(1313, stc::kDistCount);
    count = static_cast<double>(d.count) + 1;
  }
  if (!(count <= static_cast<double>(kMaxDistributionTimes))) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.0f", count);
    return Refusal{0, std::string("The distribution would add ") + shown + " output times; at most " +
                          std::to_string(kMaxDistributionTimes) + " are added at once.",
                   d.mode == 0 ? stc::kDistStep : stc::kDistCount};
  }
  const auto n = static_cast<std::int64_t>(count);
  for (std::int64_t k = 0; k < n; ++k) {
    const double t = d.min + static_cast<double>(k) * d.step;
    if (d.mode == 0 && t > d.max + kSameTime) break;
    out.push_back(t);
  }
  return std::nullopt;
}

void MergeOutputTimes(std::vector<double>& times) {
  std::sort(times.begin(), times.end());
  std::vector<double> kept;
  for (double t : times)
    if (kept.empty() || t - kept.back() > kSameTime) kept.push_back(t);
  times = std::move(kept);
}

CSSSteadyPageForm::CSSSteadyPageForm(CKelviaDoc& doc, double suggestedCourant,
                                     std::function<void(CSettingsSheetForm&, bool)> onRunType)
    : CSettingsPageForm("Steady/Transient"), doc_(doc), suggested_(suggestedCourant), onRunType_(std::move(onRunType)) {
  const CSolverSettings& s = Settings();
  runType_ = s.temporalBehaviour != 0 ? 1 : 0;
  iterations_ = s.maxIterations;
  precision_ = s.convergencePrecision;
  autoTimeStepping_ = s.courantNumber == -1;
  timeStepping_ = autoTimeStepping_ ? suggested_ : s.courantNumber;
  localTimeStepping_ = s.localTimeStepping;
  fanRelax_ = s.fanUnderrelaxation;
  heatSourceRelax_ = s.heatSourceUnderrelaxation;
  heatAlwaysOn_ = s.heatTransferMode == 1;
  const CGlobalSettings* global = doc_.GetGlobalSettings();
  heatEnabled_ = global == nullptr || global->bEnableHeatTransfer != 0;
  criterion_ = s.stopCriterion == 1 ? 1 : 0;
  stopTemperature_ = s.stopTemperature;
  interval_ = s.timeInterval;
  step_ = s.timeStep;
  outputTimes_ = s.outputTimes;
  resetHistory_ = s.resetTimeHistory;
}

CSolverSettings& CSSSteadyPageForm::Settings() { return *doc_.GetSolverSettings(); }

void CSSSteadyPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  sheet.AddChoiceBox(stc::kRunType, page, {"&Steady State", "&Transient"});
  for (int id : {stc::kIterations, stc::kPrecision, stc::kTimeStepping, stc::kFanRelax, stc::kHeatSourceRelax}) sheet.AddEdit(id, page);
  for (int id : {stc::kAutoTimeStepping, stc::kLocalTimeStepping, stc::kHeatAlwaysOn, stc::kStepCurve}) sheet.AddCheckBox(id, page);
  sheet.AddChoiceBox(stc::kCriterion, page, {"Time Interval", "Max Temp or Time Interval"});
  for (int id : {stc::kCriterionValue, stc::kInterval, stc::kStep, stc::kSteps, stc::kDistMin, stc::kDistStep, stc::kDistMax, stc::kDistCount})
    sheet.AddEdit(id, page);
  sheet.AddCheckBox(stc::kResetHistory, page);
  sheet.AddChoiceBox(stc::kDistMode, page, {"Max", "# of Steps"});
  sheet.AddButtonOn(stc::kRemoveAll, page);
  sheet.AddButtonOn(stc::kAddDistribution, page);
  sheet.AddChoiceBox(stc::kOutputTimeRows, page, {});
  sheet.AddEdit(stc::kOutputTimeEditor, page);
  sheet.AddButtonOn(stc::kOutputTimeEnter, page);
  sheet.AddButtonOn(stc::kOutputTimeDelete, page);
}

void CSSSteadyPageForm::ShowOutputTimes(CSettingsSheetForm& sheet, int selected) {
  FormControl& rows = sheet.At(stc::kOutputTimeRows);
  rows.items.clear();
  for (double t : outputTimes_) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", sheet.Sheet().units->FromSICurrent(u::kTime, t, false));
    rows.items.emplace_back(shown);
  }
  rows.items.emplace_back();  // the row a new time is typed into
  rows.value = std::clamp(selected, 0, static_cast<int>(rows.items.size()) - 1);
}

PressOutcome CSSSteadyPageForm::CompleteOutputTime(CSettingsSheetForm& sheet) {
  const int row = sheet.At(stc::kOutputTimeRows).value;
  const bool replaces = row >= 0 && row < static_cast<int>(outputTimes_.size());
  double t = 0;
  const auto refuse = [&sheet](int message) {
    sheet.At(stc::kOutputTimeEditor).text.clear();
    return PressOutcome::Refused(PageRefusal(message, stc::kOutputTimeEditor));
  };
  if (!sheet.PeekValue(stc::kOutputTimeEditor, u::kTime, t) || !std::isfinite(t)) return refuse(523);
  for (std::size_t other = 0; other < outputTimes_.size(); ++other)
    if ((!replaces || other != static_cast<std::size_t>(row)) && std::fabs(outputTimes_[other] - t) <= kSameTime)
      return refuse(522);
  if (replaces) outputTimes_.erase(outputTimes_.begin() + row);
  const auto at = std::lower_bound(outputTimes_.begin(), outputTimes_.end(), t);
  const int inserted = static_cast<int>(at - outputTimes_.begin());
  outputTimes_.insert(at, t);
  sheet.At(stc::kOutputTimeEditor).text.clear();
  ShowOutputTimes(sheet, inserted + 1);  // Enter moves on to the next row
  return PressOutcome::Done(false);
}

PressOutcome CSSSteadyPageForm::DeleteOutputTime(CSettingsSheetForm& sheet) {
  const int row = sheet.At(stc::kOutputTimeRows).value;
  if (row >= 0 && row < static_cast<int>(outputTimes_.size())) outputTimes_.erase(outputTimes_.begin() + row);
  ShowOutputTimes(sheet, row);
  return PressOutcome::Done(false);
}

void CSSSteadyPageForm::Load(CSettingsSheetForm& sheet) {
  updating_ = true;
  sheet.At(stc::kRunType).value = runType_;
  sheet.At(stc::kIterations).text = std::to_string(iterations_);
  sheet.ShowValue(stc::kPrecision, -1, precision_);
  sheet.At(stc::kAutoTimeStepping).value = autoTimeStepping_ ? 1 : 0;
  sheet.ShowValue(stc::kTimeStepping, -1, timeStepping_);
  sheet.At(stc::kLocalTimeStepping).value = localTimeStepping_ != 0 ? 1 : 0;
  sheet.ShowValue(stc::kFanRelax, -1, fanRelax_);
  sheet.ShowValue(stc::kHeatSourceRelax, -1, heatSourceRelax_);
  sheet.At(stc::kHeatAlwaysOn).value = heatAlwaysOn_ ? 1 : 0;
  sheet.SetEnabled(stc::kHeatAlwaysOn, heatEnabled_);
  sheet.At(stc::kCriterion).value = criterion_;
  sheet.ShowValue(stc::kInterval, u::kTime, interval_);
  sheet.ShowValue(stc::kStep, u::kTime, step_.GetIndependentValue());
  sheet.SetEnabled(stc::kStep, !step_.IsDependent());
  sheet.At(stc::kStepCurve).value = step_.IsDependent() ? 1 : 0;
  sheet.At(stc::kResetHistory).value = resetHistory_ != 0 ? 1 : 0;
  // The generator's defaults: the interval in ten steps.
  sheet.At(stc::kDistMode).value = 1;
  sheet.ShowValue(stc::kDistMin, u::kTime, 0.0);
  sheet.ShowValue(stc::kDistMax, u::kTime, interval_);
  sheet.ShowValue(stc::kDistStep, u::kTime, interval_ / 10);
  sheet.At(stc::kDistCount).text = "10";
  ShowSteps(sheet, interval_, step_.GetIndependentValue());
  sheet.At(stc::kOutputTimeEditor).text.clear();
  ShowOutputTimes(sheet, static_cast<int>(outputTimes_.size()));
  updating_ = false;
  AutoRule(sheet);
  ModeRule(sheet);
  RunTypeRule(sheet);
  if (onRunType_) onRunType_(sheet, Transient());
}

void CSSSteadyPageForm::ShowSteps(CSettingsSheetForm& sheet, double interval, double step) {
  FormControl& steps = sheet.At(stc::kSteps);
  steps.enabled = !step_.IsDependent();
  if (step_.IsDependent()) {
    steps.text.clear();
    return;
  }
  if (step != 0) steps.text = std::to_string(StepCountFor(interval, step));
}

void CSSSteadyPageForm::StepRule(CSettingsSheetForm& sheet) {
  sheet.At(stc::kStepCurve).value = step_.IsDependent() ? 1 : 0;
  sheet.SetEnabled(stc::kStep, !step_.IsDependent());
  // The step's edit still holds the constant typed (a curve leaves it alone).
  double interval = interval_, step = step_.GetIndependentValue();
  (void)sheet.PeekValue(stc::kInterval, u::kTime, interval);
  (void)sheet.PeekValue(stc::kStep, u::kTime, step);
  updating_ = true;
  ShowSteps(sheet, interval, step);
  updating_ = false;
}

std::optional<ValueTable> CSSSteadyPageForm::TableOf(int id) {
  if (id != stc::kStep) return std::nullopt;
  ValueTable table;
  table.value = &step_;
  table.title = "Time Step Curve";
  table.argument = {"Time", u::kTime};
  table.result = {"Time Step", u::kTime};
  table.check = TimeStepPointCheck;
  return table;
}

PressOutcome CSSSteadyPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    if (id == stc::kStep) StepRule(sheet);
    return std::nullopt;
  }
  if (event.Typed()) {
    FollowTyped(sheet, id);
    return std::nullopt;
  }
  if (id == stc::kAutoTimeStepping) {
    AutoRule(sheet);
  } else if (id == stc::kStepCurve) {
    // The constant typed so far is kept for the way back; a curve needs its table first.
    double step = 0;
    if (!step_.IsDependent() && sheet.PeekValue(stc::kStep, u::kTime, step)) step_.SetIndependentValue(step);
    const bool ticked = sheet.At(stc::kStepCurve).value != 0;
    (void)step_.SetDependent(ticked);
    StepRule(sheet);
    if (ticked && !step_.IsDependent()) sheet.OpenTableAbove(stc::kStep);
  } else if (id == stc::kRunType) {
    runType_ = sheet.At(stc::kRunType).value == 1 ? 1 : 0;
    RunTypeRule(sheet);
    if (onRunType_) onRunType_(sheet, Transient());
  } else if (id == stc::kCriterion) {
    CriterionRule(sheet);
  } else if (id == stc::kDistMode) {
    ModeRule(sheet);
  } else {
    return PressOutputTimes(sheet, id);
  }
  return std::nullopt;
}

void CSSSteadyPageForm::AutoRule(CSettingsSheetForm& sheet) {
  const bool automatic = sheet.At(stc::kAutoTimeStepping).value != 0;
  sheet.SetEnabled(stc::kTimeStepping, !automatic);
  if (automatic) sheet.ShowValue(stc::kTimeStepping, -1, suggested_);
}

void CSSSteadyPageForm::ModeRule(CSettingsSheetForm& sheet) {
  const bool byMax = sheet.At(stc::kDistMode).value == 0;
  sheet.SetEnabled(stc::kDistMax, byMax);
  sheet.SetEnabled(stc::kDistCount, !byMax);
}

void CSSSteadyPageForm::CriterionRule(CSettingsSheetForm& sheet) {
  const bool criterion = sheet.At(stc::kCriterion).value != 0;
  sheet.SetShown(stc::kCriterionValue, criterion && Transient());
  if (criterion) sheet.ShowValue(stc::kCriterionValue, u::kTemperature, stopTemperature_);
}

// One of the page's two panels shows, over the same place: the steady run's iterations or the
// transient run's time steps and output times.
void CSSSteadyPageForm::RunTypeRule(CSettingsSheetForm& sheet) {
  const bool transient = Transient();
  for (int id : {stc::kIterations, stc::kPrecision, stc::kAutoTimeStepping, stc::kTimeStepping, stc::kLocalTimeStepping,
                 stc::kFanRelax, stc::kHeatSourceRelax, stc::kHeatAlwaysOn})
    sheet.SetShown(id, !transient);
  for (int id : {stc::kCriterion, stc::kInterval, stc::kStep, stc::kStepCurve, stc::kSteps, stc::kResetHistory,
                 stc::kOutputTimeRows, stc::kOutputTimeEditor, stc::kOutputTimeEnter, stc::kOutputTimeDelete,
                 stc::kRemoveAll, stc::kDistMin, stc::kDistStep, stc::kDistMode, stc::kDistMax, stc::kDistCount,
                 stc::kAddDistribution})
    sheet.SetShown(id, transient);
  CriterionRule(sheet);
}

Check CSSSteadyPageForm::Exchange(CSettingsSheetForm& sheet) {
  std::int32_t iterations = 0;
  double precision = 0, stepping = 0, fans = 0, sources = 0, interval = 0, step = 0, stop = stopTemperature_;
  if (Check r = settings_fields::ReadInt(sheet, stc::kIterations, iterations)) return r;
  if (Check r = sheet.ReadValue(stc::kPrecision, -1, precision)) return r;
  const bool automatic = sheet.At(stc::kAutoTimeStepping).value != 0;
  if (!automatic)
    if (Check r = sheet.ReadValue(stc::kTimeStepping, -1, stepping)) return r;
  if (Check r = sheet.ReadValue(stc::kFanRelax, -1, fans)) return r;
  if (Check r = sheet.ReadValue(stc::kHeatSourceRelax, -1, sources)) return r;
  const int criterion = sheet.At(stc::kCriterion).value;
  if (criterion == 1)
    if (Check r = sheet.ReadValue(stc::kCriterionValue, u::kTemperature, stop)) return r;
  if (Check r = sheet.ReadValue(stc::kInterval, u::kTime, interval)) return r;
  if (!step_.IsDependent())
    if (Check r = sheet.ReadValue(stc::kStep, u::kTime, step)) return r;
  // The steady run's checks, then the transient run's: both are stored whatever the run type.
  namespace lim = settings_fields::stored_limits;
  if (Check r = ValidateAbove(iterations, 0.0, sheet.LimitOf(-1, stc::kIterations))) return r;
  if (Check r = ValidateNotAbove(iterations, lim::kCount, sheet.LimitOf(-1, stc::kIterations))) return r;
  if (Check r = ValidateInRange(precision, 0.0, 1.0, sheet.LimitOf(-1, stc::kPrecision))) return r;
  if (!automatic) {
    if (Check r = ValidateAbove(stepping, 0.0, sheet.LimitOf(-1, stc::kTimeStepping))) return r;
    if (Check r = ValidateNotAbove(stepping, lim::kCourant, sheet.LimitOf(-1, stc::kTimeStepping))) return r;
  }
  for (auto [value, id] : {std::pair{fans, stc::kFanRelax}, std::pair{sources, stc::kHeatSourceRelax}}) {
    if (Check r = ValidateAbove(value, 0.0, sheet.LimitOf(-1, id))) return r;
    if (Check r = ValidateNotAbove(value, 1.0, sheet.LimitOf(-1, id))) return r;
  }
  if (Check r = ValidateAbove(interval, 0.0, sheet.LimitOf(-1, stc::kInterval))) return r;
  if (Check r = ValidateNotAbove(interval, lim::kTime, sheet.LimitOf(u::kTime, stc::kInterval))) return r;
  CDependentPropImpl typed = step_;
  if (!step_.IsDependent()) typed.SetValue(step);
  if (Check r = ValidateAbove(GetDependentPropMin(typed, false), 0.0, sheet.LimitOf(u::kTime, stc::kStep))) return r;
  if (Check r = ValidateNotAbove(GetDependentPropMax(typed, false), lim::kTime, sheet.LimitOf(u::kTime, stc::kStep))) return r;
  if (criterion == 1)
    if (Check r = ValidateInRange(stop, 0.0, lim::kTemperature, sheet.LimitOf(u::kTemperature, stc::kCriterionValue))) return r;
  for (std::size_t row = 0; row < outputTimes_.size(); ++row) {
    const double t = outputTimes_[row];
    Check r = t < 0 ? Check(PageRefusal(524, stc::kOutputTimeRows))
                    : ValidateNotAbove(t, lim::kTime, sheet.LimitOf(u::kTime, stc::kOutputTimeRows));
    if (r) {
      sheet.At(stc::kOutputTimeRows).value = static_cast<int>(row);  // the failing row selected
      return r;
    }
  }
  runType_ = sheet.At(stc::kRunType).value == 1 ? 1 : 0;
  iterations_ = iterations;
  precision_ = precision;
  autoTimeStepping_ = automatic;
  if (!automatic) timeStepping_ = stepping;
  localTimeStepping_ = sheet.At(stc::kLocalTimeStepping).value;
  fanRelax_ = fans;
  heatSourceRelax_ = sources;
  heatAlwaysOn_ = sheet.At(stc::kHeatAlwaysOn).value != 0;
  criterion_ = criterion == 1 ? 1 : 0;
  stopTemperature_ = stop;
  interval_ = interval;
  step_ = typed;
  resetHistory_ = sheet.At(stc::kResetHistory).value;
  return std::nullopt;
}

void CSSSteadyPageForm::Store(CSettingsSheetForm&) {
  CSolverSettings& s = Settings();
  s.temporalBehaviour = runType_;
  s.maxIterations = iterations_;
  s.convergencePrecision = precision_;
  s.courantNumber = autoTimeStepping_ ? -1 : timeStepping_;
  s.localTimeStepping = localTimeStepping_;
  s.heatTransferMode = heatAlwaysOn_ ? 1 : 0;
  s.fanUnderrelaxation = fanRelax_;
  s.heatSourceUnderrelaxation = heatSourceRelax_;
  s.timeStep.Assign(step_);
  s.timeInterval = interval_;
  s.outputTimes = outputTimes_;
  s.resetTimeHistory = resetHistory_;
  s.stopTemperature = stopTemperature_;
  // The third criterion's value is kept as stored; the list offers the first two.
  s.stopCriterion = criterion_;
}

void CSSSteadyPageForm::FollowTyped(CSettingsSheetForm& sheet, int id) {
  if (updating_) return;
  updating_ = true;
  double interval = 0, step = 0;
  if (id == stc::kInterval && sheet.PeekValue(stc::kInterval, u::kTime, interval)) {
    std::int32_t steps = 0;
    if (!step_.IsDependent() && settings_fields::PeekInt(sheet, stc::kSteps, steps) && steps > 0)
      sheet.ShowValue(stc::kStep, u::kTime, interval / steps);
  } else if (id == stc::kSteps && !step_.IsDependent()) {
    std::int32_t steps = 0;
    if (settings_fields::PeekInt(sheet, stc::kSteps, steps) && steps > 0 && sheet.PeekValue(stc::kInterval, u::kTime, interval))
      sheet.ShowValue(stc::kStep, u::kTime, interval / steps);
  } else if (id == stc::kStep && sheet.PeekValue(stc::kStep, u::kTime, step) && sheet.PeekValue(stc::kInterval, u::kTime, interval)) {
    ShowSteps(sheet, interval, step);
  }
  updating_ = false;
}

PressOutcome CSSSteadyPageForm::PressOutputTimes(CSettingsSheetForm& sheet, int id) {
  if (id == stc::kRemoveAll) {
    outputTimes_.clear();
    ShowOutputTimes(sheet, 0);
    return PressOutcome::Done(false);
  }
  if (id == stc::kOutputTimeEnter) return CompleteOutputTime(sheet);
  if (id == stc::kOutputTimeDelete) return DeleteOutputTime(sheet);
  if (id != stc::kAddDistribution) return PressOutcome::Unknown();
  Distribution d;
  d.mode = sheet.At(stc::kDistMode).value == 0 ? 0 : 1;
  (void)settings_fields::PeekInt(sheet, stc::kDistCount, d.count);
  (void)sheet.PeekValue(stc::kDistMin, u::kTime, d.min);
  (void)sheet.PeekValue(stc::kDistMax, u::kTime, d.max);
  (void)sheet.PeekValue(stc::kDistStep, u::kTime, d.step);
  std::vector<double> added;
  if (Check r = DistributionTimes(d, added)) return PressOutcome::Refused(*r);
  outputTimes_.insert(outputTimes_.end(), added.begin(), added.end());
  MergeOutputTimes(outputTimes_);
  ShowOutputTimes(sheet, static_cast<int>(outputTimes_.size()));
  return PressOutcome::Done(false);
}

}  // namespace modeller
