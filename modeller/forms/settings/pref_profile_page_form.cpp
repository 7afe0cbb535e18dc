#include "modeller/forms/settings/pref_profile_page_form.hpp"

#include <stdexcept>

#include "modeller/profile/app_profile.hpp"
#include "modeller/forms/settings/settings_fields.hpp"

namespace modeller {

namespace pref_profile_page {
namespace gc = pref_general_controls;
namespace wc = pref_warning_controls;
using K = ProfileRowKind;

const std::vector<ProfileRow> kGeneralRows = {
    {gc::kAutoSave, misc::kAutoSave, K::kFlag},
    {gc::kAutoSavePeriod, misc::kAutoSavePeriod, K::kWhole},
    {gc::kBackupFiles, misc::kBackupFiles, K::kFlag},
    {gc::kSolverCopy, misc::kNoSolverCopy, K::kInvertedFlag},  // shown as "create", stored as "don't"
    {gc::kOpenLast, misc::kOpenLastProject, K::kFlag},
    {gc::kSplash, misc::kSplash, K::kFlag},
    {gc::kUndoDepth, misc::kUndoDepth, K::kWhole},
    {gc::kLibraryUndoDepth, misc::kLibraryUndoDepth, K::kWhole},
    {gc::kReferencePoint, misc::kShowReferencePoint, K::kFlag},
    {gc::kLargeModel, misc::kLargeModelRendering, K::kFlag},
    {gc::kUpdateCheck, misc::kAutoUpdateCheck, K::kFlag},
    {gc::kReverseWheel, misc::kReverseWheel, K::kFlag},
};

const std::vector<ProfileRow> kWarningRows = {
    {wc::kConfirmDelete, misc::kConfirmDelete, K::kFlag},
    {wc::kConfirmMoveSize, misc::kConfirmChanges, K::kFlag},
    {wc::kConfirmDisable, misc::kConfirmDisable, K::kFlag},
};
}  // namespace pref_profile_page
using namespace pref_profile_page;

std::unique_ptr<CPrefProfilePageForm> CPrefProfilePageForm::General(CAppProfile& profile, int page) {
  return std::make_unique<CPrefProfilePageForm>(profile, "General", kGeneralRows, page);
}

std::unique_ptr<CPrefProfilePageForm> CPrefProfilePageForm::Warnings(CAppProfile& profile, int page) {
  return std::make_unique<CPrefProfilePageForm>(profile, "Warnings", kWarningRows, page);
}

CPrefProfilePageForm::CPrefProfilePageForm(CAppProfile& profile, std::string title, std::vector<ProfileRow> rows, int page)
    : CSettingsPageForm(std::move(title)), profile_(profile), rows_(std::move(rows)), page_(page) {
  LoadFromProfile();
  largeModelAtLoad_ = profile_.MiscInt(misc::kLargeModelRendering);
}

void CPrefProfilePageForm::LoadFromProfile() {
  values_.clear();
  for (const ProfileRow& row : rows_) {
    const std::int32_t stored = profile_.MiscInt(row.offset);
    values_.push_back(row.kind == K::kInvertedFlag ? (stored != 0 ? 0 : 1) : row.kind == K::kFlag ? (stored != 0 ? 1 : 0) : stored);
  }
}

// Its own controls by page: the Colors page's tree bears the id of the solver-copy box.
FormControl& CPrefProfilePageForm::C(CSettingsSheetForm& sheet, int id) const {
  return PageControl(sheet, id, page_, "options page");
}

void CPrefProfilePageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  CheckAddedAt(page, page_, "options page");
  for (const ProfileRow& row : rows_) {
    if (row.kind == K::kWhole)
      sheet.AddEdit(row.control, page);
    else
      sheet.AddCheckBox(row.control, page);
  }
}

void CPrefProfilePageForm::Load(CSettingsSheetForm& sheet) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    FormControl& c = C(sheet, rows_[i].control);
    if (rows_[i].kind == K::kWhole)
      c.text = std::to_string(values_[i]);
    else
      c.value = values_[i];
  }
  AutoSaveRule(sheet);
}

void CPrefProfilePageForm::AutoSaveRule(CSettingsSheetForm& sheet) {
  FormControl* autosave = sheet.Controls().FindIn(gc::kAutoSave, page_);
  if (autosave != nullptr) C(sheet, gc::kAutoSavePeriod).enabled = autosave->value != 0;
}

PressOutcome CPrefProfilePageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (id != gc::kAutoSave) return PressOutcome::Unknown();
  AutoSaveRule(sheet);
  return std::nullopt;
}

Check CPrefProfilePageForm::Exchange(CSettingsSheetForm& sheet) {
  std::vector<std::int32_t> read = values_;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].kind != K::kWhole) {
      read[i] = C(sheet, rows_[i].control).value != 0 ? 1 : 0;
      continue;
    }
    if (Check r = settings_fields::ReadInt(sheet, rows_[i].control, read[i])) return r;
  }
  values_ = std::move(read);
  return std::nullopt;
}

void CPrefProfilePageForm::Store(CSettingsSheetForm&) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::int32_t v = values_[i];
    profile_.SetMiscInt(rows_[i].offset, rows_[i].kind == K::kInvertedFlag ? (v != 0 ? 0 : 1) : v);
  }
  largeModelChanged_ = profile_.MiscInt(misc::kLargeModelRendering) != largeModelAtLoad_;
}

}  // namespace modeller
