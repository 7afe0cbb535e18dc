#include "modeller/forms/settings/ss_plot_page_form.hpp"

#include <stdexcept>

#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/settings/settings_fields.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/project-io/run-files/run_files.hpp"

namespace modeller {

namespace {
namespace pc = plot_controls;
namespace u = unit_categories;
constexpr std::size_t kHtcIndex = 6;
}  // namespace

CSSPlotPageForm::CSSPlotPageForm(CKelviaDoc& doc, int page) : CSettingsPageForm("Plot File"), doc_(doc), page_(page) {
  const CSolverSettings& s = *doc_.GetSolverSettings();
  save_ = s.savePlot != 0;
  path_ = GetPlotFilePath(s, doc_.GetPathName());
  variables_ = s.plotVars;
  htcReference_ = s.htcReferenceTemperature == -1 ? doc_.GetTemperatureFloor() : s.htcReferenceTemperature;
  htcAtOpening_ = htcReference_;
  refine_ = s.refineTriangularGrid != 0;
  singleFile_ = s.singlePlotFile != 0;
  transient_ = s.IsTransient();
}

// Its own controls by page: the Restart File page has a save box and a path of the same ids.
FormControl& CSSPlotPageForm::C(CSettingsSheetForm& sheet, int id) const {
  return PageControl(sheet, id, page_, "plot page");
}

void CSSPlotPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  CheckAddedAt(page, page_, "plot page");
  sheet.AddCheckBox(pc::kSave, page);
  sheet.AddEdit(pc::kPath, page);
  sheet.AddButtonOn(pc::kBrowse, page);
  for (int id : pc::kVariables) sheet.AddCheckBox(id, page);
  C(sheet, pc::kTurbulenceEnergy).shown = false;
  sheet.AddEdit(pc::kHtcReference, page);
  sheet.AddCheckBox(pc::kRefine, page);
  sheet.AddCheckBox(pc::kSingleFile, page);
}

void CSSPlotPageForm::Load(CSettingsSheetForm& sheet) {
  loaded_ = true;
  C(sheet, pc::kSave).value = save_ ? 1 : 0;
  C(sheet, pc::kPath).text = path_;
  for (std::size_t i = 0; i < pc::kVariables.size(); ++i) C(sheet, pc::kVariables[i]).value = variables_[i] != 0 ? 1 : 0;
  const double shown = sheet.Sheet().units->FromSICurrent(u::kTemperature, htcReference_, false);
  C(sheet, pc::kHtcReference).text = common::FormatDouble(shown);
  if (htcReference_ == htcAtOpening_) htcShown_ = C(sheet, pc::kHtcReference).text;
  C(sheet, pc::kRefine).value = refine_ ? 1 : 0;
  C(sheet, pc::kSingleFile).value = singleFile_ ? 1 : 0;
  C(sheet, pc::kSingleFile).enabled = transient_;
  SaveRule(sheet);
}

void CSSPlotPageForm::ReferenceRule(CSettingsSheetForm& sheet) {
  C(sheet, pc::kHtcReference).enabled = C(sheet, pc::kSave).value != 0 && C(sheet, pc::kHtc).value != 0;
}

void CSSPlotPageForm::SaveRule(CSettingsSheetForm& sheet) {
  const bool save = C(sheet, pc::kSave).value != 0;
  C(sheet, pc::kPath).enabled = save;
  C(sheet, pc::kBrowse).enabled = save;
  bool any = false;
  for (int id : pc::kVariables) {
    C(sheet, id).enabled = save;
    any = any || (id != pc::kTurbulenceEnergy && C(sheet, id).value != 0);
  }
  if (save && !any) C(sheet, pc::kPressure).value = 1;
  ReferenceRule(sheet);
}

void CSSPlotPageForm::SetTransient(CSettingsSheetForm& sheet, bool transient) {
  transient_ = transient;
  if (loaded_) C(sheet, pc::kSingleFile).enabled = transient;
}

Check CSSPlotPageForm::Exchange(CSettingsSheetForm& sheet) {
  double reference = htcReference_;
  if (C(sheet, pc::kHtcReference).text != htcShown_) {
    double typed = 0;
    if (!common::ParseDouble(C(sheet, pc::kHtcReference).text.c_str(), typed))
      return WarnAndFocus(form_messages::kNotANumber, pc::kHtcReference);
    reference = sheet.Sheet().units->ToSICurrent(u::kTemperature, typed, false);
  } else {
    reference = htcAtOpening_;
  }
  namespace lim = settings_fields::stored_limits;
  if (Check r = ValidateAbove(reference, 0.0, sheet.LimitOf(u::kTemperature, pc::kHtcReference))) return r;
  if (Check r = ValidateNotAbove(reference, lim::kTemperature, sheet.LimitOf(u::kTemperature, pc::kHtcReference))) return r;
  save_ = C(sheet, pc::kSave).value != 0;
  path_ = C(sheet, pc::kPath).text;
  for (std::size_t i = 0; i < pc::kVariables.size(); ++i) variables_[i] = C(sheet, pc::kVariables[i]).value;
  htcReference_ = reference;
  refine_ = C(sheet, pc::kRefine).value != 0;
  singleFile_ = C(sheet, pc::kSingleFile).value != 0;
  return std::nullopt;
}

void CSSPlotPageForm::Store(CSettingsSheetForm&) {
  CSolverSettings& s = *doc_.GetSolverSettings();
  s.savePlot = save_ ? 1 : 0;
  SetPlotFilePath(s, path_, doc_.GetPathName());
  s.plotVars = variables_;
  // Untouched, the reference stays "not set" and goes on following the ambient temperature.
  if (htcReference_ != htcAtOpening_) s.htcReferenceTemperature = htcReference_;
  s.refineTriangularGrid = refine_ ? 1 : 0;
  s.singlePlotFile = singleFile_ ? 1 : 0;
}

PressOutcome CSSPlotPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id == pc::kBrowse) {
    settings_fields::BrowseForFile(sheet, C(sheet, pc::kPath), "Plot Binary Files (*.plt)|*.plt|All Files (*.*)|*.*|", ".plt");
    return PressOutcome::Done(false);
  }
  if (id == pc::kSave) {
    SaveRule(sheet);
    return std::nullopt;
  }
  bool variable = false, any = false;
  for (int v : pc::kVariables) {
    variable = variable || v == id;
    any = any || (v != pc::kTurbulenceEnergy && C(sheet, v).value != 0);
  }
  if (!variable) return PressOutcome::Unknown();
  if (!any) {
    C(sheet, pc::kSave).value = 0;
    SaveRule(sheet);
  }
  ReferenceRule(sheet);
  return std::nullopt;
}

}  // namespace modeller
