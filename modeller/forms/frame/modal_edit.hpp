// The commit around a modal property dialog: opened before the dialog, kept when the edit was
// accepted (OK, or Cancel after an Apply that stayed) with the form's hints, else the opening
// put back. The dialog itself stores only (its Apply adds to this commit).
#pragma once

#include <memory>

namespace modeller {

class CCommit;
class CKelviaDoc;
class CNodeObj;
class CPropDlgBaseForm;

class CModalEditCommit {
 public:
  // No document: nothing to commit.
  CModalEditCommit(CKelviaDoc* doc, CNodeObj* edited);
  ~CModalEditCommit();
  CModalEditCommit(const CModalEditCommit&) = delete;
  CModalEditCommit& operator=(const CModalEditCommit&) = delete;
  // Once, when the dialog closed.
  void End(const CPropDlgBaseForm& form);

 private:
  std::unique_ptr<CCommit> commit_;
  CNodeObj* edited_;
};

}  // namespace modeller
