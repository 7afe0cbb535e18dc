// The open dialog of the current object: its modeless property dialog or a constructor filling a
// new group (one at a time), with the commit (one undo step) it holds from its opening to its
// close, its way to be cancelled, and a new objects array's pattern its Cancel puts back.
#pragma once

#include <functional>
#include <memory>

#include "modeller/document/core/commit.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "modeller/model/tree/ui_hooks.hpp"

namespace modeller {

class CKelviaDoc;

class ObjectDialogSession {
 public:
  ObjectDialogSession() = default;
  ObjectDialogSession(const ObjectDialogSession&) = delete;
  ObjectDialogSession& operator=(const ObjectDialogSession&) = delete;
  ~ObjectDialogSession() = default;

  CPropertyPanel* Dialog() const { return dialog_; }
  bool ShowCurrent(CKelviaDoc& doc, CParentWindow* parent);
  void Finish(CKelviaDoc& doc, bool ok);
  void SetCancel(std::function<void()> cancel) { cancel_ = std::move(cancel); }
  // Taken (and forgotten): the open dialog's Cancel.
  std::function<void()> TakeCancel();
  void SetArrayInsert(bool on) { array_insert_ = on; }
  bool IsArrayInsert() const { return array_insert_; }
  bool WrapInObjectsArray(CKelviaDoc& doc, CGroupObj* array, CNodeObj* pattern);
  // `open` fills the new group and sets the window (if any); false leaves nothing in the model.
  bool BeginConstruction(CKelviaDoc& doc, const std::function<bool(CGroupObj& group, CPropertyPanel*& window)>& open);
  void FinishConstruction(CKelviaDoc& doc, bool ok);
  // The project is emptied: no dialog, no array waiting.
  void Forget();
  // A dialog still open at the document's end: its step closes, nothing is put back (while the
  // document the commit names is whole).
  void DiscardCommit();

 private:
  void ForgetArray();
  void PutPatternBack(CKelviaDoc& doc);

  CPropertyPanel* dialog_ = nullptr;
  std::function<void()> cancel_;
  // The open dialog's commit (the property dialog's, a constructor's), from its opening to its
  // close: one undo step.
  std::unique_ptr<CCommit> commit_;
  bool array_insert_ = false;
  // The last array WrapInObjectsArray made and its pattern, until its dialog closes.
  Ref<CNodeObj> new_array_, array_pattern_;
};

}  // namespace modeller
