#include "modeller/forms/studies/opt_method_page_form.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/unstaged_marks.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/settings/settings_fields.hpp"
#include "modeller/forms/studies/opt_center_ids.hpp"
#include "modeller/studies/opt_center.hpp"

namespace modeller {

namespace {
namespace oc = opt_center_controls;
constexpr double kLeastThreshold = 1e-7, kMostThreshold = 0.1;
}  // namespace

COptCenterMethodPageForm::COptCenterMethodPageForm(CKelviaDoc& doc, COptCenter& center) : CSettingsPageForm("Study Type"), doc_(doc), center_(center) {
  studyType_ = center_.studyType;
  fixAutomatically_ = center_.fixAutomatically;
  unconverged_ = center_.unconvergedPrecision;
  casesPerParameter_ = writtenCases_ = center_.casesPerParameter;
  optPrecision_ = center_.optimisationPrecision;
  const CSolverSettings* solver = doc_.GetSolverSettings();
  iterations_ = solver != nullptr ? solver->maxIterations : 500;
  convergence_ = solver != nullptr ? solver->convergencePrecision : 0.001;
  const CProjectSettings* project = doc_.GetProjectSettings();
  threshold_ = project != nullptr ? project->closeSpacingThreshold : 0.001;
}

void COptCenterMethodPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  sheet.AddCheckBox(oc::kParametric, page);
  sheet.AddCheckBox(oc::kOptimisation, page);
  for (int id : {oc::kIterations, oc::kConvergence, oc::kUnconverged, oc::kThreshold, oc::kCasesPerParameter, oc::kOptPrecision})
    sheet.AddEdit(id, page);
  sheet.AddCheckBox(oc::kFixAutomatically, page);
}

void COptCenterMethodPageForm::Load(CSettingsSheetForm& sheet) {
  sheet.At(oc::kParametric).value = studyType_ == 0 ? 1 : 0;
  sheet.At(oc::kOptimisation).value = studyType_ == 1 ? 1 : 0;
  sheet.At(oc::kFixAutomatically).value = fixAutomatically_ != 0 ? 1 : 0;
  sheet.At(oc::kIterations).text = std::to_string(iterations_);
  sheet.ShowValue(oc::kConvergence, -1, convergence_);
  sheet.ShowValue(oc::kUnconverged, -1, unconverged_);
  sheet.ShowValue(oc::kThreshold, -1, threshold_);
  sheet.At(oc::kCasesPerParameter).text = std::to_string(casesPerParameter_);
  sheet.ShowValue(oc::kOptPrecision, -1, optPrecision_);
  ApplyStudyTypeRule(sheet);
}

void COptCenterMethodPageForm::ApplyStudyTypeRule(CSettingsSheetForm& sheet) {
  const bool optimisation = studyType_ == 1;
  // The window enables the group and the labels with their edits.
  for (int id : {oc::kCasesPerParameter, oc::kOptPrecision}) sheet.SetEnabled(id, optimisation);
}

Check COptCenterMethodPageForm::Exchange(CSettingsSheetForm& sheet) {
  // The controls in the page's exchange order, each read into a local first: a refused page
  // keeps the members it had.
  const std::int32_t type = sheet.At(oc::kOptimisation).value != 0 ? 1 : 0;
  const std::int32_t fix = sheet.At(oc::kFixAutomatically).value != 0 ? 1 : 0;
  std::int32_t iterations = 0, cases = 0;
  double convergence = 0, unconverged = 0, threshold = 0, precision = 0;
  if (Check r = settings_fields::ReadInt(sheet, oc::kIterations, iterations)) return r;
  if (Check r = sheet.ReadValue(oc::kConvergence, -1, convergence)) return r;
  if (Check r = sheet.ReadValue(oc::kUnconverged, -1, unconverged)) return r;
  if (Check r = sheet.ReadValue(oc::kThreshold, -1, threshold)) return r;
  if (Check r = ValidateInRange(threshold, kLeastThreshold, kMostThreshold, sheet.LimitOf(-1, oc::kThreshold))) return r;
  if (Check r = settings_fields::ReadInt(sheet, oc::kCasesPerParameter, cases)) return r;
  if (Check r = sheet.ReadValue(oc::kOptPrecision, -1, precision)) return r;
  // The page's own limits, the first failure refusing.
  if (Check r = ValidateAbove(iterations, 0, sheet.LimitOf(-1, oc::kIterations))) return r;
  if (Check r = ValidateNotBelow(convergence, 0, sheet.LimitOf(-1, oc::kConvergence))) return r;
  if (Check r = ValidateNotBelow(cases, 0, sheet.LimitOf(-1, oc::kCasesPerParameter))) return r;
  if (Check r = ValidateAbove(precision, 0, sheet.LimitOf(-1, oc::kOptPrecision))) return r;
  if (Check r = ValidateNotAbove(precision, 1, sheet.LimitOf(-1, oc::kOptPrecision))) return r;
  studyType_ = type;
  fixAutomatically_ = fix;
  iterations_ = iterations;
  convergence_ = convergence;
  unconverged_ = unconverged;
  threshold_ = threshold;
  casesPerParameter_ = cases;
  optPrecision_ = precision;
  return std::nullopt;
}

Check COptCenterMethodPageForm::Leave(CSettingsSheetForm& sheet) {
  // The other pages build and run with these values: the page commits when it is left.
  if (commitLeaving_) {
    commitLeaving_();
  } else {
    Store(sheet);
  }
  return std::nullopt;
}

PressOutcome COptCenterMethodPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id != oc::kParametric && id != oc::kOptimisation) return PressOutcome::Unknown();
  // A radio pair: the clicked one on, the other off; the type as it was when the page refuses.
  const std::int32_t wanted = id == oc::kOptimisation ? 1 : 0;
  sheet.At(oc::kParametric).value = wanted == 0 ? 1 : 0;
  sheet.At(oc::kOptimisation).value = wanted == 1 ? 1 : 0;
  if (Check refused = Exchange(sheet)) {
    sheet.At(oc::kParametric).value = studyType_ == 0 ? 1 : 0;
    sheet.At(oc::kOptimisation).value = studyType_ == 1 ? 1 : 0;
    return refused;
  }
  if (center_.studyType != studyType_) {
    center_.studyType = studyType_;
    MarkStudyChanged(doc_);
  }
  ApplyStudyTypeRule(sheet);
  return std::nullopt;
}

bool COptCenterMethodPageForm::Differs() const {
  const CSolverSettings* solver = doc_.GetSolverSettings();
  const CProjectSettings* project = doc_.GetProjectSettings();
  return center_.studyType != studyType_ || center_.fixAutomatically != fixAutomatically_ ||
         center_.unconvergedPrecision != unconverged_ || center_.casesPerParameter != casesPerParameter_ ||
         center_.optimisationPrecision != optPrecision_ || casesPerParameter_ != writtenCases_ ||
         (solver != nullptr && (solver->maxIterations != iterations_ || solver->convergencePrecision != convergence_)) ||
         (project != nullptr && project->closeSpacingThreshold != threshold_);
}

void COptCenterMethodPageForm::Store(CSettingsSheetForm& /*sheet*/) {
  // Switching a search's cases per parameter on or off changes the map the study would build.
  if (casesPerParameter_ != writtenCases_ && (casesPerParameter_ == 0 || writtenCases_ == 0)) center_.settingsChanged = 1;
  writtenCases_ = casesPerParameter_;
  const bool study_changed = center_.studyType != studyType_ || center_.fixAutomatically != fixAutomatically_ ||
                             center_.unconvergedPrecision != unconverged_ ||
                             center_.casesPerParameter != casesPerParameter_ ||
                             center_.optimisationPrecision != optPrecision_;
  center_.studyType = studyType_;
  center_.fixAutomatically = fixAutomatically_;
  center_.unconvergedPrecision = unconverged_;
  center_.casesPerParameter = casesPerParameter_;
  center_.optimisationPrecision = optPrecision_;
  if (CSolverSettings* solver = doc_.GetSolverSettings()) {
    solver->maxIterations = iterations_;
    solver->convergencePrecision = convergence_;
  }
  if (CProjectSettings* project = doc_.GetProjectSettings()) project->closeSpacingThreshold = threshold_;
  if (study_changed) MarkStudyChanged(doc_);
}

}  // namespace modeller
