// The modeless "Global Settings" sheet without a window: its pages over the document's global
// settings, the last page left remembered for the session, and the closing every way it ends
// (OK stores the made pages in one step; Cancel puts the altitude preview back): the sun's
// direction recomputed, the project marked, the views told.
#pragma once

#include "modeller/forms/settings/gs_env_page_form.hpp"
#include "modeller/forms/settings/gs_flow_page_form.hpp"
#include "modeller/forms/settings/gs_heat_page_form.hpp"
#include "modeller/forms/settings/gs_medium_page_form.hpp"

namespace modeller {

class CGlobalSettings;

class CGlobalSettingsDlgForm : public CSettingsSheetForm {
 public:
  // Opens on `start_page` when it names a page, else on the page last left in the session.
  // `model`: what the Heat Transfer page reads of the model (its size, whether "Fast" fits it).
  CGlobalSettingsDlgForm(CKelviaDoc& doc, SheetHost host, int start_page = -1, HeatPageModel model = {});

  // The program remembers the page active when a sheet last closed by this name (the next one
  // opens on it).
  static constexpr const char* kMemoryName = "Global Settings";

  CGlobalSettings& Settings();
  bool Vacuum() const { return vacuum_; }
  CGSEnvPageForm& EnvPage() { return *env_; }
  CGSFlowPageForm& FlowPage() { return *flow_; }
  CGSMediumPageForm& MediumPage() { return *medium_; }
  CGSHeatPageForm& HeatPage() { return *heat_; }

 protected:
  void StoreProperties() override;
  bool RevertChanges() override;
  void NotifyModified(bool accepted) override;

 private:
  CKelviaDoc& doc_;
  bool vacuum_;
  CGSEnvPageForm* env_;
  CGSMediumPageForm* medium_;
  CGSFlowPageForm* flow_ = nullptr;
  CGSHeatPageForm* heat_ = nullptr;
};

}  // namespace modeller
