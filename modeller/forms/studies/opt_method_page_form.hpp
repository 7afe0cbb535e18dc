// The optimisation centre's "Study Type" page: parametric or optimisation study, the solver's
// convergence limits, the closely-spaced-components threshold and the optimisation's options.
// Choosing the study type takes the page's values first and gives the type to the study at
// once; the rest goes to the study and the project's settings when the page commits (leaving
// it, or the sheet's close).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class COptCenter;

class COptCenterMethodPageForm : public CSettingsPageForm {
 public:
  COptCenterMethodPageForm(CKelviaDoc& doc, COptCenter& center);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  Check Leave(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  // Whether Store would change anything of the study or the project's settings.
  bool Differs() const;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  // How the page's store runs when it is left (the sheet's undo step); none: stored as is.
  void SetCommitOnLeave(std::function<void()> commit) { commitLeaving_ = std::move(commit); }

 private:
  void ApplyStudyTypeRule(CSettingsSheetForm& sheet);

  CKelviaDoc& doc_;
  COptCenter& center_;
  std::int32_t studyType_, fixAutomatically_, iterations_, casesPerParameter_;
  double convergence_, unconverged_, threshold_, optPrecision_;
  std::int32_t writtenCases_;  // the cases per parameter last written to the study
  std::function<void()> commitLeaving_;
};

}  // namespace modeller
