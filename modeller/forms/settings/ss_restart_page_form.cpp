#include "modeller/forms/settings/ss_restart_page_form.hpp"

#include <stdexcept>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/settings/settings_fields.hpp"
#include "modeller/project-io/run-files/run_files.hpp"

namespace modeller {

namespace {
namespace rc = restart_controls;
}  // namespace

CSSRestartPageForm::CSSRestartPageForm(CKelviaDoc& doc, int page) : CSettingsPageForm("Restart File"), doc_(doc), page_(page) {
  const CSolverSettings& s = *doc_.GetSolverSettings();
  save_ = s.saveRestart != 0;
  path_ = GetOutputFieldsPath(s, doc_.GetPathName());
  frequency_ = s.saveFrequency;
  keep_ = s.filesToKeep;
  autoFrequency_ = s.autoSaveFrequency != 0;
  autoKeep_ = s.autoFilesToKeep != 0;
  transient_ = s.IsTransient();
}

// Its own controls by page: the Plot File page has a save box and a path of the same ids.
FormControl& CSSRestartPageForm::C(CSettingsSheetForm& sheet, int id) const {
  return PageControl(sheet, id, page_, "restart page");
}

void CSSRestartPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  CheckAddedAt(page, page_, "restart page");
  sheet.AddCheckBox(rc::kSave, page);
  sheet.AddEdit(rc::kPath, page);
  sheet.AddButtonOn(rc::kBrowse, page);
  sheet.AddEdit(rc::kFrequency, page);
  sheet.AddCheckBox(rc::kAutoFrequency, page);
  sheet.AddEdit(rc::kKeep, page);
  sheet.AddCheckBox(rc::kAutoKeep, page);
}

void CSSRestartPageForm::Load(CSettingsSheetForm& sheet) {
  loaded_ = true;
  C(sheet, rc::kSave).value = save_ ? 1 : 0;
  C(sheet, rc::kPath).text = path_;
  C(sheet, rc::kFrequency).text = std::to_string(frequency_);
  C(sheet, rc::kAutoFrequency).value = autoFrequency_ ? 1 : 0;
  C(sheet, rc::kKeep).text = std::to_string(keep_);
  C(sheet, rc::kAutoKeep).value = autoKeep_ ? 1 : 0;
  SaveRule(sheet);
}

void CSSRestartPageForm::RefreshAutomatic(CSettingsSheetForm& sheet) {
  autoFrequency_ = C(sheet, rc::kAutoFrequency).value != 0;
  autoKeep_ = C(sheet, rc::kAutoKeep).value != 0;
  if (autoFrequency_) C(sheet, rc::kFrequency).text = std::to_string(transient_ ? 10 : 100);
  if (autoKeep_) C(sheet, rc::kKeep).text = std::to_string(transient_ ? 3 : 1);
}

void CSSRestartPageForm::SaveRule(CSettingsSheetForm& sheet) {
  save_ = C(sheet, rc::kSave).value != 0;
  for (int id : {rc::kPath, rc::kBrowse, rc::kAutoFrequency, rc::kAutoKeep}) C(sheet, id).enabled = save_;
  C(sheet, rc::kFrequency).enabled = save_ && C(sheet, rc::kAutoFrequency).value == 0;
  C(sheet, rc::kKeep).enabled = save_ && C(sheet, rc::kAutoKeep).value == 0;
  if (save_) RefreshAutomatic(sheet);
}

void CSSRestartPageForm::SetTransient(CSettingsSheetForm& sheet, bool transient) {
  transient_ = transient;
  if (loaded_) RefreshAutomatic(sheet);
}

Check CSSRestartPageForm::Exchange(CSettingsSheetForm& sheet) {
  std::int32_t frequency = 0, keep = 0;
  if (Check r = settings_fields::ReadInt(sheet, rc::kFrequency, frequency)) return r;
  if (Check r = settings_fields::ReadInt(sheet, rc::kKeep, keep)) return r;
  namespace lim = settings_fields::stored_limits;
  if (Check r = ValidateAbove(frequency, 0.0, sheet.LimitOf(-1, rc::kFrequency))) return r;
  if (Check r = ValidateNotAbove(frequency, lim::kCount, sheet.LimitOf(-1, rc::kFrequency))) return r;
  if (Check r = ValidateInRange(keep, 0.0, lim::kFilesToKeep, sheet.LimitOf(-1, rc::kKeep))) return r;
  save_ = C(sheet, rc::kSave).value != 0;
  path_ = C(sheet, rc::kPath).text;
  frequency_ = frequency;
  keep_ = keep;
  autoFrequency_ = C(sheet, rc::kAutoFrequency).value != 0;
  autoKeep_ = C(sheet, rc::kAutoKeep).value != 0;
  return std::nullopt;
}

void CSSRestartPageForm::Store(CSettingsSheetForm&) {
  CSolverSettings& s = *doc_.GetSolverSettings();
  s.saveRestart = save_ ? 1 : 0;
  SetOutputFieldsPath(s, path_, doc_.GetPathName());
  s.saveFrequency = frequency_;
  s.autoSaveFrequency = autoFrequency_ ? 1 : 0;
  s.filesToKeep = keep_;
  s.autoFilesToKeep = autoKeep_ ? 1 : 0;
  // The automatic values of the run type stored (the Steady/Transient page stores first).
  s.ApplyDefaultSaveFrequency();
}

PressOutcome CSSRestartPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id == rc::kSave || id == rc::kAutoFrequency || id == rc::kAutoKeep) {
    SaveRule(sheet);
    return std::nullopt;
  }
  if (id != rc::kBrowse) return PressOutcome::Unknown();
  settings_fields::BrowseForFile(sheet, C(sheet, rc::kPath), "Restart Files (*.fld)|*.fld|All Files (*.*)|*.*|", ".fld");
  return PressOutcome::Done(false);
}

}  // namespace modeller
