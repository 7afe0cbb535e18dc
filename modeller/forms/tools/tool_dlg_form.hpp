// The base of the tool dialogs' forms: the frame's steps (fields, refusals, OK, Apply, Cancel,
// unit changes) without the property dialogs' commit. A tool acts on the document itself, in a
// commit of its own from its opening to its close, so that whatever its Apply steps made is one
// undo step when it is kept and nothing when it is not.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CToolDlgForm : public CPropDlgBaseForm {
 public:
  // `doc` may be null (nothing to act on: the fields alone); the host's document is not used.
  CToolDlgForm(CKelviaDoc* doc, FormHost host);
  CKelviaDoc* Document() const { return doc_; }
  // The dialog's number: the windows' layouts are found by it.
  virtual int DialogId() const = 0;
  // The document is going while the dialog is still open (a modeless tool window): the form lets
  // go of it at once and acts on nothing from then on.
  virtual void ForgetDocument() { doc_ = nullptr; }

 protected:
  // Once, when the dialog closes (OK, or Cancel: `accepted` after an Apply that stayed).
  virtual void Finish(bool /*accepted*/) {}

 private:
  void NotifyModified(bool accepted) final { Finish(accepted); }
  static FormHost WithoutDocument(FormHost host);

  CKelviaDoc* doc_;
};

}  // namespace modeller
