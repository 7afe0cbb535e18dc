#include "modeller/forms/settings/ss_amg_page_form.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/settings/settings_fields.hpp"

namespace modeller {

namespace ss_amg_page {
namespace ac = amg_controls;

// The lists show the solver's codes; the stored value is the list index.
const std::vector<std::string> kCoarsenTypes = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "21", "22"};
const std::vector<std::string> kCycleTypes = {"V", "W"};
const std::vector<std::string> kRelaxTypes = {"0", "1", "2", "3", "4", "5", "6", "8", "17", "18", "9"};
const std::vector<std::string> kInterpTypes = {"0", "2", "3", "4", "5", "6", "7", "8", "9", "12", "13", "14"};
const std::vector<std::string> kAggInterpTypes = {"1", "2", "3", "4"};

struct ListField {
  int id;
  const std::vector<std::string>* items;
  std::int32_t AmgRecord::*member;
};
const ListField kLists[] = {
    {ac::kCoarsenType, &kCoarsenTypes, &AmgRecord::coarsenType},
    {ac::kCycleType, &kCycleTypes, &AmgRecord::cycleType},
    {ac::kRelaxType, &kRelaxTypes, &AmgRecord::relaxType},
    {ac::kCoarseRelaxType, &kRelaxTypes, &AmgRecord::coarseRelaxType},
    {ac::kInterpType, &kInterpTypes, &AmgRecord::interpType},
    {ac::kAggInterpType, &kAggInterpTypes, &AmgRecord::aggInterpType},
};

// Whole numbers with the project reader's upper limit (more would save a project that no longer
// opens; the aggressive coarsening's counts it does not limit).
struct WholeField {
  int id;
  std::int32_t AmgRecord::*member;
  double most;
};
const WholeField kWholes[] = {
    {ac::kMaxIterations, &AmgRecord::maxIterations, solver_settings_limits::kCount},
    {ac::kMaxLevels, &AmgRecord::maxLevels, 1e3},
    {ac::kMaxCoarseSize, &AmgRecord::maxCoarseSize, solver_settings_limits::kCount},
    {ac::kSweeps, &AmgRecord::numSweeps, 1e4},
    {ac::kAggLevels, &AmgRecord::aggNumLevels, 2147483647.0},
    {ac::kAggPaths, &AmgRecord::aggNumPaths, 2147483647.0},
};

// Reals of 0 to 1 in the project reader.
struct RealField {
  int id;
  double AmgRecord::*member;
};
const RealField kReals[] = {
    {ac::kTolerance, &AmgRecord::tolerance},
    {ac::kThreshold, &AmgRecord::strongThreshold},
    {ac::kRowSum, &AmgRecord::maxRowSum},
};

constexpr int kDependent[] = {ac::kTolerance, ac::kMaxIterations, ac::kPreconditioner, ac::kMaxLevels, ac::kMaxCoarseSize,
                              ac::kThreshold, ac::kRowSum, ac::kSweeps, ac::kCoarsenType, ac::kCycleType, ac::kRelaxType,
                              ac::kCoarseRelaxType, ac::kInterpType, ac::kAggLevels, ac::kAggInterpType, ac::kAggPaths,
                              ac::kReset};
}  // namespace ss_amg_page
using namespace ss_amg_page;

CSSAMGPageForm::CSSAMGPageForm(CKelviaDoc& doc, int entry, int page, std::function<void(CSettingsSheetForm&, bool)> useChanged)
    : CSettingsPageForm(entry == CSolverSettings::kAmgPressure ? "p AMG" : "T AMG"),
      doc_(doc),
      entry_(entry),
      page_(page),
      useChanged_(std::move(useChanged)) {
  values_ = doc_.GetSolverSettings()->amg[static_cast<std::size_t>(entry_)];
}

// Its own controls by page: both multigrid pages bear the same ids.
FormControl& CSSAMGPageForm::C(CSettingsSheetForm& sheet, int id) const {
  return PageControl(sheet, id, page_, "multigrid page");
}

void CSSAMGPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  CheckAddedAt(page, page_, "multigrid page");
  sheet.AddCheckBox(ac::kUseAmg, page);
  sheet.AddCheckBox(ac::kPreconditioner, page);
  for (const RealField& f : kReals) sheet.AddEdit(f.id, page);
  for (const WholeField& f : kWholes) sheet.AddEdit(f.id, page);
  for (const ListField& f : kLists) sheet.AddChoiceBox(f.id, page, *f.items);
  sheet.AddButtonOn(ac::kReset, page);
}

void CSSAMGPageForm::Load(CSettingsSheetForm& sheet) {
  loaded_ = true;
  C(sheet, ac::kUseAmg).value = values_.useAmg != 0 ? 1 : 0;
  C(sheet, ac::kPreconditioner).value = values_.usePreconditioner != 0 ? 1 : 0;
  for (const RealField& f : kReals) C(sheet, f.id).text = common::FormatDouble(values_.*f.member);
  for (const WholeField& f : kWholes) C(sheet, f.id).text = std::to_string(values_.*f.member);
  for (const ListField& f : kLists) {
    const std::int32_t index = values_.*f.member;
    C(sheet, f.id).value = index >= 0 && index < static_cast<std::int32_t>(f.items->size()) ? index : -1;
  }
  EnableRule(sheet);
}

void CSSAMGPageForm::EnableRule(CSettingsSheetForm& sheet) {
  const bool on = C(sheet, ac::kUseAmg).value != 0;
  for (int id : kDependent) C(sheet, id).enabled = on;
}

void CSSAMGPageForm::SetUseAmg(CSettingsSheetForm& sheet, bool on) {
  values_.useAmg = on ? 1 : 0;
  if (!loaded_) return;
  C(sheet, ac::kUseAmg).value = on ? 1 : 0;
  EnableRule(sheet);
}

PressOutcome CSSAMGPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id == ac::kUseAmg) {
    EnableRule(sheet);
    if (useChanged_) useChanged_(sheet, C(sheet, id).value != 0);
    return std::nullopt;
  }
  if (id != ac::kReset) return PressOutcome::Unknown();
  // The defaults of this solver's entry; "Use AMG" stays as it is.
  CSolverSettings defaults;
  defaults.ResetAmgDefaults(0);
  const std::int32_t use = C(sheet, ac::kUseAmg).value != 0 ? 1 : 0;
  values_ = defaults.amg[static_cast<std::size_t>(entry_)];
  values_.useAmg = use;
  Load(sheet);
  return PressOutcome::Done(false);
}

Check CSSAMGPageForm::Exchange(CSettingsSheetForm& sheet) {
  AmgRecord read = values_;
  for (const RealField& f : kReals) {
    // The reader's own limit; a text that is no number refuses at the control.
    if (Check r = settings_fields::ReadRealOf(C(sheet, f.id), read.*f.member)) return r;
    if (Check r = ValidateInRange(read.*f.member, 0.0, 1.0, sheet.LimitOf(-1, f.id))) return r;
  }
  for (const WholeField& f : kWholes) {
    if (Check r = settings_fields::ReadIntOf(C(sheet, f.id), read.*f.member)) return r;
    if (Check r = ValidateInRange(read.*f.member, 0.0, f.most, sheet.LimitOf(-1, f.id))) return r;
  }
  for (const ListField& f : kLists)
    if (C(sheet, f.id).value >= 0) read.*f.member = C(sheet, f.id).value;
  read.useAmg = C(sheet, ac::kUseAmg).value != 0 ? 1 : 0;
  read.usePreconditioner = C(sheet, ac::kPreconditioner).value != 0 ? 1 : 0;
  values_ = read;
  return std::nullopt;
}

void CSSAMGPageForm::Store(CSettingsSheetForm&) { doc_.GetSolverSettings()->amg[static_cast<std::size_t>(entry_)] = values_; }

}  // namespace modeller
