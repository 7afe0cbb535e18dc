// The Solver Settings' "Restart File" page: whether the solver saves its fields, where, how
// often and how many files it keeps. An automatic frequency or count shows the run type's
// value (steady 100 and 1, transient 10 and 3) and follows the Steady/Transient page's choice.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CKelviaDoc;

namespace restart_controls {
inline constexpr int kSave = 10544, kPath = 10546, kBrowse = 10538;
inline constexpr int kFrequency = 10575, kAutoFrequency = 11423;
inline constexpr int kKeep = 11422, kAutoKeep = 10928;
}  // namespace restart_controls

class CSSRestartPageForm : public CSettingsPageForm {
 public:
  // `page`: where the sheet adds it (its ids are shared with the Plot File page).
  CSSRestartPageForm(CKelviaDoc& doc, int page);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  // The Steady/Transient page's run type: the automatic values follow it once the page is made.
  void SetTransient(CSettingsSheetForm& sheet, bool transient);

 private:
  FormControl& C(CSettingsSheetForm& sheet, int id) const;
  void SaveRule(CSettingsSheetForm& sheet);
  void RefreshAutomatic(CSettingsSheetForm& sheet);

  CKelviaDoc& doc_;
  int page_;
  bool save_;
  std::string path_;
  std::int32_t frequency_, keep_;
  bool autoFrequency_, autoKeep_;
  bool transient_;
  bool loaded_ = false;
};

}  // namespace modeller
