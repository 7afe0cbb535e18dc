#include "modeller/forms/settings/preferences_form.hpp"

#include "modeller/profile/app_profile.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/project_settings.hpp"

namespace modeller {

namespace preferences_sheet {
constexpr int kGeneral = 0, kColors = 1, kWarnings = 2, kSnapping = 3, kDefaults = 4;
// What OK tells the views: the preferences changed; with large-model rendering changed they also
// build their model drawing anew.
constexpr std::uint64_t kOptionsChanged = doc_hints::kDisplayOptions;
constexpr std::uint64_t kLargeModelRenderingChanged = doc_hints::kDisplayOptions | doc_hints::kEditMode;
}  // namespace preferences_sheet
using namespace preferences_sheet;

CPreferencesDlgForm::CPreferencesDlgForm(CAppProfile& profile, CKelviaDoc* doc, SheetHost host, std::function<void()> profileStored,
                                         CPrefColorsPageForm::Chooser chooseColour)
    : CSettingsSheetForm(std::move(host), "Options"), profile_(profile), doc_(doc), profileStored_(std::move(profileStored)) {
  auto general = CPrefProfilePageForm::General(profile_, kGeneral);
  general_ = general.get();
  AddPage(std::move(general));
  auto colors = std::make_unique<CPrefColorsPageForm>(profile_, std::move(chooseColour), kColors);
  colors_ = colors.get();
  AddPage(std::move(colors));
  auto warnings = CPrefProfilePageForm::Warnings(profile_, kWarnings);
  warnings_ = warnings.get();
  AddPage(std::move(warnings));
  CProjectSettings* project = doc_ != nullptr ? doc_->GetProjectSettings() : nullptr;
  auto snap = std::make_unique<CPrefSnapPageForm>(profile_, project, doc_ != nullptr ? doc_->GetLargestEnclosureSize() : 1.0);
  snap_ = snap.get();
  AddPage(std::move(snap));
  auto defaults = std::make_unique<CPrefDefaultPageForm>(profile_);
  defaults_ = defaults.get();
  AddPage(std::move(defaults));
  Controls().Add(sheet_controls::kReset, ControlKind::kButton);
  const int last = RememberedPage(kMemoryName);
  SetStartPage(last >= 0 && last < PageCount() ? last : 0);
}

void CPreferencesDlgForm::StoreProperties() {
  CGlobalSettings* global = doc_ != nullptr ? doc_->GetGlobalSettings() : nullptr;
  const bool defaultsMade = IsPageMade(kDefaults);
  // The project's values in one undoable step, only when they change: the profile is not the project's.
  const bool projectChanges = (IsPageMade(kSnapping) && snap_->ChangesProject()) ||
                              (defaultsMade && global != nullptr && global->fTemperature != defaults_->AmbientTemperature());
  if (doc_ != nullptr && projectChanges) {
    CCommit commit = doc_->Commit(CommitKind::kProject, "Options");
    commit.Stage(Change::kSettings);
    StoreMadePages();
    if (defaultsMade && global != nullptr) global->fTemperature = defaults_->AmbientTemperature();
    commit.Push();
  } else {
    StoreMadePages();
  }
  const bool rendering = IsPageMade(kGeneral) && general_->LargeModelRenderingChanged();
  sent_ = rendering ? kLargeModelRenderingChanged : kOptionsChanged;
  if (doc_ != nullptr) doc_->TellOptionsClosed(rendering);
  if (profileStored_) profileStored_();
}

void CPreferencesDlgForm::NotifyModified(bool) { RememberPage(kMemoryName, ActivePage()); }

void CPreferencesDlgForm::Reset() {
  // Every default written at once: Cancel keeps them.
  profile_.SetDefaults();
  if (doc_ != nullptr && doc_->GetProjectSettings() != nullptr) {
    CCommit commit = doc_->Commit(CommitKind::kProject, "Options Reset");
    commit.Stage(Change::kSettings);
    doc_->GetProjectSettings()->SetDefaults();
    commit.Push();
  }
  general_->LoadFromProfile();
  colors_->LoadFromProfile();
  warnings_->LoadFromProfile();
  snap_->LoadFromProfile();
  defaults_->LoadFromProfile();
  Load();
  if (profileStored_) profileStored_();
}

PressOutcome CPreferencesDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id != sheet_controls::kReset) return CSettingsSheetForm::OnControl(event);
  Reset();
  return PressOutcome::Done(false);
}

}  // namespace modeller
