// The modal "Options" sheet without a window: the user's preferences in the profile (General,
// Colors, Warnings, Snapping, Default Settings) and the open project's snap steps and radius. OK stores
// the made pages, the project's values in one step when they change, and tells the views
// (the display options' hint, with the edit mode's when large-model rendering changed); Reset writes every default at once.
#pragma once

#include <cstdint>
#include <functional>

#include "modeller/forms/settings/pref_colors_page_form.hpp"
#include "modeller/forms/settings/pref_default_page_form.hpp"
#include "modeller/forms/settings/pref_profile_page_form.hpp"
#include "modeller/forms/settings/pref_snap_page_form.hpp"

namespace modeller {

class CPreferencesDlgForm : public CSettingsSheetForm {
 public:
  // `doc`: the open project (none: its values are not offered); `profileStored`: the program
  // takes the stored profile (its preferences, the profile file); `chooseColour`: the colour
  // chooser of the Colors page (none: nothing is chosen).
  CPreferencesDlgForm(CAppProfile& profile, CKelviaDoc* doc, SheetHost host, std::function<void()> profileStored,
                      CPrefColorsPageForm::Chooser chooseColour = {});
  CPrefColorsPageForm& ColorsPage() { return *colors_; }

  // The program remembers the page active when a sheet last closed by this name (the next one
  // opens on it).
  static constexpr const char* kMemoryName = "Options";
  // The hint the last OK sent (0 before one).
  std::uint64_t SentHint() const { return sent_; }

 protected:
  void StoreProperties() override;
  void NotifyModified(bool accepted) override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  void Reset();

  CAppProfile& profile_;
  CKelviaDoc* doc_;
  std::function<void()> profileStored_;
  CPrefProfilePageForm* general_;
  CPrefColorsPageForm* colors_;
  CPrefProfilePageForm* warnings_;
  CPrefSnapPageForm* snap_;
  CPrefDefaultPageForm* defaults_;
  std::uint64_t sent_ = 0;
};

}  // namespace modeller
