// The optimisation centre's modeless sheet "Tunestra" without a window: "Study Type",
// "Parameterization", "Objective Function", "Constraints" and "Case Map" over the project's
// study, opened on the page left last. No Apply: its Close
// takes the pages' values (one undo step for the solver and project settings they hold) and is
// refused while a study runs.
#pragma once

#include <array>

#include "modeller/forms/studies/opt_entries_page_form.hpp"
#include "modeller/forms/studies/opt_method_page_form.hpp"
#include "modeller/forms/studies/opt_task_page_form.hpp"

namespace modeller {

class COptCenterDlgForm : public CSettingsSheetForm {
 public:
  // `choose`: the objects the entry pages' "Add object..." adds.
  COptCenterDlgForm(CKelviaDoc& doc, COptCenter& center, SheetHost host, OptCenterRuns runs, OptObjectChooser choose = {});
  static constexpr int kMethodPage = 0, kParameterPage = 1, kObjectivePage = 2, kConstraintPage = 3, kTaskPage = 4;

  // The program remembers the page active when a sheet last closed by this name (the next one
  // opens on it).
  static constexpr const char* kMemoryName = "Tunestra";

  COptCenterMethodPageForm& MethodPage() { return *method_; }
  COptCenterTaskPageForm& TaskPage() { return *task_; }
  COptCenterEntriesPageForm& EntriesPage(OptEntryKind kind) { return *entries_[static_cast<std::size_t>(kind)]; }
  // The centre's case notice: the Case Map page is brought forward and told.
  void ShowCaseProgress(std::int32_t state, int index);

 protected:
  void StoreProperties() override;
  void NotifyModified(bool accepted) override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  CKelviaDoc& doc_;
  COptCenter& center_;
  COptCenterMethodPageForm* method_;
  COptCenterTaskPageForm* task_;
  std::array<COptCenterEntriesPageForm*, 3> entries_{};
  bool closing_ = false;  // the close's own store runs, not the page's leaving one
};

}  // namespace modeller
