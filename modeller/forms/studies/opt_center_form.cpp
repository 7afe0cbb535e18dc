#include "modeller/forms/studies/opt_center_form.hpp"

#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/studies/opt_center_ids.hpp"
#include "modeller/studies/opt_center.hpp"

namespace modeller {

namespace {
namespace oc = opt_center_controls;
}  // namespace

COptCenterDlgForm::COptCenterDlgForm(CKelviaDoc& doc, COptCenter& center, SheetHost host, OptCenterRuns runs,
                                     OptObjectChooser choose)
    : CSettingsSheetForm(std::move(host), "Tunestra"), doc_(doc), center_(center) {
  auto method = std::make_unique<COptCenterMethodPageForm>(doc_, center_);
  method_ = method.get();
  // Leaving the page stores it as its own undo step, as the close does.
  method_->SetCommitOnLeave([this] {
    if (!closing_) StoreProperties();
  });
  AddPage(std::move(method));
  for (OptEntryKind kind : {OptEntryKind::kParameter, OptEntryKind::kObjective, OptEntryKind::kConstraint}) {
    auto page = std::make_unique<COptCenterEntriesPageForm>(kind, doc_, center_, choose);
    entries_[static_cast<std::size_t>(kind)] = page.get();
    AddPage(std::move(page));
  }
  auto task = std::make_unique<COptCenterTaskPageForm>(center_, std::move(runs));
  task_ = task.get();
  AddPage(std::move(task));
  AddButton(oc::kHelp);
  AddButton(oc::kClose);
  SetModeless(true);
  const int last = RememberedPage(kMemoryName);
  SetStartPage(last >= 0 && last < PageCount() ? last : 0);
}

void COptCenterDlgForm::ShowCaseProgress(std::int32_t state, int index) {
  if (ActivePage() != kTaskPage && !SelectPage(kTaskPage)) return;
  task_->UpdateCaseRow(*this, state, index);
}

PressOutcome COptCenterDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  // A press finds the study as it runs now; the pages' own controls are the sheet's.
  if (!event.Pressed()) return CSettingsSheetForm::OnControl(event);
  task_->SyncWithStudy(*this);
  if (id == oc::kClose) {
    if (task_->IsRunning() || center_.IsStudyRunning()) return PressOutcome::Refused(Refusal{649, kMsgStopStudyFirst, 0});
    // The close stores the pages once, in its own step.
    closing_ = true;
    PressOutcome out = Ok();
    closing_ = false;
    return out;
  }
  // Help is the window's (the program's help, as F1 opens it).
  if (id == oc::kHelp) return PressOutcome::Done(false);
  return CSettingsSheetForm::OnControl(event);
}

void COptCenterDlgForm::StoreProperties() {
  // A page left as it was leaves the project so: no undo step, no question at the program's end.
  if (!IsPageMade(0) || !method_->Differs()) return;
  CCommit commit = doc_.Commit(CommitKind::kProject, "Tunestra");
  commit.Stage(Change::kSettings);
  method_->Store(*this);
  commit.Push();
}

void COptCenterDlgForm::NotifyModified(bool /*accepted*/) { RememberPage(kMemoryName, ActivePage()); }

}  // namespace modeller
