#include "modeller/forms/frame/modal_edit.hpp"

#include "modeller/document/core/commit.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

CModalEditCommit::CModalEditCommit(CKelviaDoc* doc, CNodeObj* edited) : edited_(edited) {
  if (doc != nullptr) commit_ = std::make_unique<CCommit>(*doc, CommitKind::kEdit, "Properties", edited);
}

CModalEditCommit::~CModalEditCommit() = default;

void CModalEditCommit::End(const CPropDlgBaseForm& form) {
  if (!commit_) return;
  if (form.Accepted()) {
    commit_->Stage(Change::kValuesSet, edited_);
    if (const std::uint64_t extra = form.AcceptedHints()) commit_->Also(extra, nullptr);
    commit_->Push();
  } else {
    commit_->Revert();
  }
  commit_.reset();
}

}  // namespace modeller
