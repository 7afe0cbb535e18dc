#include "modeller/forms/settings/global_settings_form.hpp"

#include <stdexcept>

#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"

namespace modeller {

namespace {
constexpr std::int32_t kVacuumMedium = 3;

CGlobalSettings& SettingsOf(CKelviaDoc& doc) {
  CGlobalSettings* settings = doc.GetGlobalSettings();
  if (settings == nullptr) throw std::logic_error("Global Settings opened on a document without settings");
  return *settings;
}
}  // namespace

CGlobalSettingsDlgForm::CGlobalSettingsDlgForm(CKelviaDoc& doc, SheetHost host, int start_page, HeatPageModel model)
    : CSettingsSheetForm(std::move(host), "Global Settings"),
      doc_(doc),
      vacuum_(SettingsOf(doc).nMediumType == kVacuumMedium) {
  auto env = std::make_unique<CGSEnvPageForm>(doc_);
  env_ = env.get();
  AddPage(std::move(env));
  auto medium = std::make_unique<CGSMediumPageForm>(
      doc_, vacuum_, [this](CSettingsSheetForm& sheet, bool on) {
        if (flow_ != nullptr) flow_->EnableAllControls(sheet, on);
      });
  medium_ = medium.get();
  AddPage(std::move(medium));
  auto flow = std::make_unique<CGSFlowPageForm>(doc_, vacuum_);
  flow_ = flow.get();
  AddPage(std::move(flow));
  auto heat = std::make_unique<CGSHeatPageForm>(doc_, std::move(model));
  heat_ = heat.get();
  AddPage(std::move(heat));
  SetStartPage(start_page >= 0 && start_page < PageCount() ? start_page : RememberedPage(kMemoryName, PageCount()));
}

CGlobalSettings& CGlobalSettingsDlgForm::Settings() { return SettingsOf(doc_); }

void CGlobalSettingsDlgForm::StoreProperties() {
  // The step's opening holds the settings as they were before the altitude's and the sun's previews.
  env_->PutBackPreview();
  heat_->PutBackPreview();
  CCommit commit = doc_.Commit(CommitKind::kProject, "Global Settings");
  commit.Stage(Change::kSettings);
  StoreMadePages();
  Settings().UpdateSolarDirection();
  commit.Also(doc_hints::kGlobalSettingsClosed);
  commit.Push();
}

bool CGlobalSettingsDlgForm::RevertChanges() {
  env_->PutBackPreview();
  heat_->PutBackPreview();
  return false;
}

void CGlobalSettingsDlgForm::NotifyModified(bool accepted) {
  RememberPage(kMemoryName, ActivePage());
  if (accepted) return;  // the stores' commit told everything
  // Closed without storing: still marked and told, as the sheet always was.
  CCommit commit = doc_.Commit(CommitKind::kProject, "Global Settings");
  commit.Stage(Change::kDialogEdits);
  Settings().UpdateSolarDirection();
  commit.Also(doc_hints::kGlobalSettingsClosed);
  commit.Push();
}

}  // namespace modeller
