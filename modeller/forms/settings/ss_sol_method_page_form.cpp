#include "modeller/forms/settings/ss_sol_method_page_form.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/settings/settings_fields.hpp"

namespace modeller {

namespace {
namespace smc = solver_method_controls;
}  // namespace

CSSSolMethodPageForm::CSSSolMethodPageForm(CKelviaDoc& doc) : CSettingsPageForm("Solver Selection"), doc_(doc) {
  const CSolverSettings& s = *doc_.GetSolverSettings();
  pressure_ = s.amg[CSolverSettings::kAmgPressure].useAmg != 0 ? 1 : 0;
  temperature_ = s.amg[CSolverSettings::kAmgTemperature].useAmg != 0 ? 1 : 0;
  format_ = s.doublePrecision != 0 ? 1 : 0;
  cores_ = s.cpuCores;
  allCores_ = cores_ == 0;
  momentumIterations_ = s.momentumIterations;
  momentumPrecision_ = s.momentumPrecision;
  advancedOutlet_ = s.advancedOutlet != 0;
}

void CSSSolMethodPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  sheet.AddChoiceBox(smc::kPressureSolver, page, {"Economy", "Fast"});
  sheet.AddChoiceBox(smc::kTemperatureSolver, page, {"Economy", "Fast"});
  sheet.AddChoiceBox(smc::kFloatFormat, page, {"&32-bit", "&64-bit"});
  sheet.AddEdit(smc::kCores, page);
  sheet.AddCheckBox(smc::kAllCores, page);
  sheet.AddEdit(smc::kMomentumIterations, page);
  sheet.AddEdit(smc::kMomentumPrecision, page);
  sheet.AddCheckBox(smc::kAdvancedOutlet, page).shown = false;
}

void CSSSolMethodPageForm::ShowCores(CSettingsSheetForm& sheet) {
  sheet.SetEnabled(smc::kCores, !allCores_);
  sheet.At(smc::kCores).text = allCores_ ? "All" : std::to_string(cores_);
}

void CSSSolMethodPageForm::Load(CSettingsSheetForm& sheet) {
  sheet.At(smc::kPressureSolver).value = pressure_;
  sheet.At(smc::kTemperatureSolver).value = temperature_;
  sheet.At(smc::kFloatFormat).value = format_;
  sheet.At(smc::kAllCores).value = allCores_ ? 1 : 0;
  sheet.At(smc::kMomentumIterations).text = std::to_string(momentumIterations_);
  sheet.ShowValue(smc::kMomentumPrecision, -1, momentumPrecision_);
  sheet.At(smc::kAdvancedOutlet).value = advancedOutlet_ ? 1 : 0;
  ShowCores(sheet);
}

Check CSSSolMethodPageForm::Exchange(CSettingsSheetForm& sheet) {
  const bool all = sheet.At(smc::kAllCores).value != 0;
  std::int32_t cores = cores_, iterations = 0;
  double precision = 0;
  if (!all)
    if (Check r = settings_fields::ReadInt(sheet, smc::kCores, cores)) return r;
  if (Check r = settings_fields::ReadInt(sheet, smc::kMomentumIterations, iterations)) return r;
  if (Check r = sheet.ReadValue(smc::kMomentumPrecision, -1, precision)) return r;
  namespace lim = settings_fields::stored_limits;
  if (Check r = ValidateAbove(precision, 0.0, sheet.LimitOf(-1, smc::kMomentumPrecision))) return r;
  if (Check r = ValidateNotAbove(precision, 1.0, sheet.LimitOf(-1, smc::kMomentumPrecision))) return r;
  if (Check r = ValidateInRange(iterations, 1.0, lim::kMomentumIterations, sheet.LimitOf(-1, smc::kMomentumIterations))) return r;
  // The solver takes 0 as all cores and 1.. as a count.
  if (!all)
    if (Check r = ValidateInRange(cores, 1.0, lim::kCores, sheet.LimitOf(-1, smc::kCores))) return r;
  pressure_ = sheet.At(smc::kPressureSolver).value == 1 ? 1 : 0;
  temperature_ = sheet.At(smc::kTemperatureSolver).value == 1 ? 1 : 0;
  format_ = sheet.At(smc::kFloatFormat).value == 1 ? 1 : 0;
  allCores_ = all;
  cores_ = all ? 0 : cores;
  momentumIterations_ = iterations;
  momentumPrecision_ = precision;
  advancedOutlet_ = sheet.At(smc::kAdvancedOutlet).value != 0;
  return std::nullopt;
}

void CSSSolMethodPageForm::Store(CSettingsSheetForm&) {
  CSolverSettings& s = *doc_.GetSolverSettings();
  s.amg[CSolverSettings::kAmgPressure].useAmg = pressure_;
  s.amg[CSolverSettings::kAmgTemperature].useAmg = temperature_;
  s.doublePrecision = static_cast<std::uint8_t>(format_);
  s.momentumIterations = momentumIterations_;
  s.momentumPrecision = momentumPrecision_;
  s.advancedOutlet = advancedOutlet_ ? 1 : 0;
  s.cpuCores = allCores_ ? 0 : cores_;
}

PressOutcome CSSSolMethodPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id != smc::kAllCores) return PressOutcome::Unknown();
  const bool all = sheet.At(smc::kAllCores).value != 0;
  if (all) {
    cores_ = 0;
  } else if (allCores_) {
    cores_ = 1;
  }
  allCores_ = all;
  ShowCores(sheet);
  return std::nullopt;
}

void CSSSolMethodPageForm::ToggleExpert(CSettingsSheetForm& sheet) { sheet.SetShown(smc::kAdvancedOutlet, true); }

}  // namespace modeller
