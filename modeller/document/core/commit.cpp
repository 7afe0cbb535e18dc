// The commit of one user action: the undo step, the modified mark and the hints in one place.
#include "modeller/document/core/commit.hpp"

#include <span>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

CCommit::CCommit(CKelviaDoc& doc, CommitKind kind, std::string label, const CNodeObj* place)
    : doc_(doc), kind_(kind), label_(std::move(label)), place_(place), outer_(doc.open_commit_) {
  doc.open_commit_ = this;
  const bool whole = kind == CommitKind::kWhole || kind == CommitKind::kProjectWhole;
  if (InProjectHistory()) {
    // The history's own copy of the opening is kept only by the outermost step.
    outermost_ = doc.history_nesting_ == 0 && doc.app_.Preferences().undoDepth > 0;
    if (!outermost_) opening_ = doc.SnapshotBytes(whole);
    doc.BeginHistoryStep(whole);
    return;
  }
  library_ = doc.LibraryOfPlace(place);
  if (library_ != nullptr) {
    opening_ = library_->Snapshot();
  } else {
    outermost_ = doc.history_nesting_ == 0 && doc.app_.Preferences().undoDepth > 0;
    if (!outermost_) opening_ = doc.SnapshotBytes(whole);
  }
  doc.BeginPlaceStep(whole, place);
}

CCommit::~CCommit() {
  if (!open_) return;
  if (!HasChanges()) {
    Close(false);
    return;
  }
  try {
    Revert();
  } catch (...) {
    // Going away during an unwinding: the step is closed below at least.
  }
  if (open_) Close(false);
}

CCommit& CCommit::Stage(Change change, CNodeObj* object) {
  doc_.field_steps_.Stage(change, object);
  const ChangeRow& row = RowOf(change);
  staged_.push_back(change);
  marks_modified_ = marks_modified_ || row.marks_modified;
  const std::uint64_t hint = HintOf(change, object != nullptr && object == doc_.GetCurrentObject());
  if (hint != 0) AddNotice(object, hint);
  return *this;
}

CCommit& CCommit::Relink(CNodeObj* node, CGroupObj* into) {
  doc_.field_steps_.Relink(node, into);
  return *this;
}

CCommit& CCommit::Also(std::uint64_t state_hint, CNodeObj* object) {
  doc_.field_steps_.Also();
  AddNotice(object, state_hint);
  return *this;
}

void CCommit::AddNotice(CNodeObj* object, std::uint64_t hint) {
  for (Notice& n : notices_)
    if (n.object == object) {
      n.hint |= hint;
      return;
    }
  notices_.push_back({object, hint});
}

void CCommit::Close(bool keep) {
  open_ = false;
  if (doc_.open_commit_ == this) {
    doc_.open_commit_ = outer_;
  } else {
    // A commit opened inside this one outlives it (a dialog's, open past the action that
    // opened it): it is inside this one's outer from now on.
    for (CCommit* inner = doc_.open_commit_; inner != nullptr; inner = inner->outer_)
      if (inner->outer_ == this) {
        inner->outer_ = outer_;
        break;
      }
  }
  if (InProjectHistory())
    doc_.EndHistoryStep(keep);
  else
    doc_.EndPlaceStep(keep);
}

bool CCommit::Push() {
  if (!open_) return false;
  const bool keep = HasChanges();
  Close(keep);
  if (!keep) return false;
  if (outer_ != nullptr) outer_->inner_pushed_ = true;
  if (marks_modified_) {
    if (library_ != nullptr)
      doc_.SetLibraryModified(true);
    else
      doc_.SetModifiedFlag(true);
  }
  doc_.last_commit_label_ = label_;
  doc_.NotifyRound(notices_);
  return true;
}

void CCommit::Discard() {
  if (open_) Close(false);
}

void CCommit::Revert() {
  if (!open_) return;
  try {
    if (library_ != nullptr) {
      if (library_ == doc_.GetEditedLibrary()) library_->Restore(opening_);
    } else if (outermost_) {
      // The history's copy lives until its step ends.
      doc_.RestoreStep(std::span<const std::uint8_t>(doc_.snapshot_.Buffer(), doc_.snapshot_.GetLength()));
    } else {
      doc_.RestoreStep(opening_);
    }
  } catch (const std::exception& e) {
    if (!doc_.app_.quietMessages)
      common::ShowErrorMessage(doc_.app_.Prompt(), std::string("Unable to restore the undo step: ") + e.what());
  }
  Close(false);
}

}  // namespace modeller
