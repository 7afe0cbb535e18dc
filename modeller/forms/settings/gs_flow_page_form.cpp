#include "modeller/forms/settings/gs_flow_page_form.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"

namespace modeller {

namespace {
namespace fc = flow_controls;
constexpr int kViscosityKinematic = 27;
constexpr int kAllControls[] = {fc::kRegime, fc::kModel, fc::kLevel, fc::kConstantC, fc::kPrandtl, fc::kRelax};
}  // namespace

int TurbulenceModelIndex(std::int32_t stored) {
  for (std::size_t i = 0; i < kTurbulenceModelCodes.size(); ++i)
    if (kTurbulenceModelCodes[i] == stored) return static_cast<int>(i);
  return 0;
}

CGSFlowPageForm::CGSFlowPageForm(CKelviaDoc& doc, const bool& vacuum) : CGSFlowPageForm(doc, *doc.GetGlobalSettings(), vacuum) {}

CGSFlowPageForm::CGSFlowPageForm(CKelviaDoc& doc, const CGlobalSettings& settings, const bool& vacuum)
    : CSettingsPageForm("Flow"),
      doc_(doc),
      vacuum_(vacuum),
      regime_(settings.bEnableFlow == 0 ? 0 : settings.nFlowMode == 0 ? 1 : 2),
      model_(TurbulenceModelIndex(settings.nTurbModel)),
      prandtl_(settings.fPrandtlNum),
      constantC_(settings.fConstantC),
      relax_(settings.fUrelaxFactor),
      level_(settings.fTurbulence),
      levelDM_(settings.fTurbulenceDM) {}

void CGSFlowPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  sheet.AddChoiceBox(fc::kRegime, page, {"No Flow", "Laminar Flow", "Turbulent Flow"});
  sheet.AddChoiceBox(fc::kModel, page, {"Algebraic", "Differential", "Eddy viscosity", "Spalart-Allmaras"});
  sheet.AddEdit(fc::kLevel, page);
  sheet.AddEdit(fc::kConstantC, page);
  sheet.AddEdit(fc::kPrandtl, page).shown = false;
  sheet.AddEdit(fc::kRelax, page).shown = false;
}

void CGSFlowPageForm::Rules(CSettingsSheetForm& sheet) {
  regime_ = sheet.At(fc::kRegime).value;
  model_ = sheet.At(fc::kModel).value;
  const bool turbulent = regime_ == 2;
  sheet.SetEnabled(fc::kModel, turbulent);
  sheet.SetEnabled(fc::kLevel, turbulent);
  sheet.SetEnabled(fc::kPrandtl, turbulent);
  sheet.SetEnabled(fc::kRelax, turbulent && (model_ == 2 || model_ == 3));
  sheet.SetEnabled(fc::kConstantC, turbulent && model_ == 0);
  sheet.SetShown(fc::kConstantC, turbulent && model_ == 0);
  sheet.SetEnabled(fc::kRegime, true);
  if (Differential())
    sheet.ShowValue(fc::kLevel, -1, levelDM_);
  else
    sheet.ShowValue(fc::kLevel, kViscosityKinematic, level_);
  if (!enabled_) EnableAllControls(sheet, false);
}

void CGSFlowPageForm::Load(CSettingsSheetForm& sheet) {
  loaded_ = true;
  sheet.At(fc::kRegime).value = regime_;
  sheet.At(fc::kModel).value = model_;
  sheet.ShowValue(fc::kPrandtl, -1, prandtl_);
  sheet.ShowValue(fc::kConstantC, -1, constantC_);
  sheet.ShowValue(fc::kRelax, -1, relax_);
  Rules(sheet);
}

Check CGSFlowPageForm::Exchange(CSettingsSheetForm& sheet) {
  double prandtl = 0, c = 0, relax = 0, level = 0;
  const int regime = sheet.At(fc::kRegime).value, model = sheet.At(fc::kModel).value;
  if (Check r = sheet.ReadValue(fc::kPrandtl, -1, prandtl)) return r;
  if (Check r = sheet.ReadValue(fc::kConstantC, -1, c)) return r;
  if (Check r = sheet.ReadValue(fc::kRelax, -1, relax)) return r;
  const bool differential = model == 1;
  if (Check r = sheet.ReadValue(fc::kLevel, differential ? -1 : kViscosityKinematic, level)) return r;
  const double dm = differential ? level : levelDM_, kinematic = differential ? level_ : level;
  if (regime == 2) {
    if (Check r = ValidateNotBelow(dm, 0.0, sheet.LimitOf(-1, fc::kLevel))) return r;
    if (Check r = ValidateBelow(dm, 1.0, sheet.LimitOf(-1, fc::kLevel))) return r;
    if (Check r = ValidateNotBelow(kinematic, 0.0, sheet.LimitOf(kViscosityKinematic, fc::kLevel))) return r;
    if (model == 0) {
      if (Check r = ValidateInRange(c, 0.1, 0.26, sheet.LimitOf(-1, fc::kConstantC))) return r;
    } else if (model == 2 || model == 3) {
      if (Check r = ValidateAbove(relax, 0.0, sheet.LimitOf(-1, fc::kRelax))) return r;
      if (Check r = ValidateNotAbove(relax, 1.0, sheet.LimitOf(-1, fc::kRelax))) return r;
    }
  }
  if (Check r = ValidateAbove(prandtl, 0.0, sheet.LimitOf(-1, fc::kPrandtl))) return r;
  if (Check r = ValidateNotAbove(prandtl, 1.0, sheet.LimitOf(-1, fc::kPrandtl))) return r;
  regime_ = regime;
  model_ = model;
  prandtl_ = prandtl;
  constantC_ = c;
  relax_ = relax;
  levelDM_ = dm;
  level_ = kinematic;
  return std::nullopt;
}

void CGSFlowPageForm::Store(CSettingsSheetForm&) {
  CGlobalSettings& settings = *doc_.GetGlobalSettings();
  settings.bEnableFlow = regime_ != 0 && !vacuum_ ? 1 : 0;
  settings.nFlowMode = regime_ == 2 ? 1 : 0;
  settings.nTurbModel = kTurbulenceModelCodes.at(static_cast<std::size_t>(model_));
  settings.fPrandtlNum = prandtl_;
  settings.fConstantC = constantC_;
  settings.fUrelaxFactor = relax_;
  settings.fTurbulence = level_;
  settings.fTurbulenceDM = levelDM_;
}

PressOutcome CGSFlowPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id != fc::kRegime && id != fc::kModel) return PressOutcome::Unknown();
  // The level shown changes its meaning with the model: keep what was typed under the old one.
  const bool was_differential = Differential();
  double typed = 0;
  if (sheet.PeekValue(fc::kLevel, was_differential ? -1 : kViscosityKinematic, typed))
    (was_differential ? levelDM_ : level_) = typed;
  Rules(sheet);
  return std::nullopt;
}

void CGSFlowPageForm::ToggleExpert(CSettingsSheetForm& sheet) {
  const bool show = !sheet.At(fc::kPrandtl).shown;
  for (int id : {fc::kPrandtl, fc::kRelax}) sheet.SetShown(id, show);
}

void CGSFlowPageForm::EnableAllControls(CSettingsSheetForm& sheet, bool enable) {
  enabled_ = enable;
  if (enable) {
    if (loaded_) Rules(sheet);  // on again as the choices shown say, not every control at once
    return;
  }
  for (int id : kAllControls) sheet.SetEnabled(id, false);
}

}  // namespace modeller
