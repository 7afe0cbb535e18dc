#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

FormHost CToolDlgForm::WithoutDocument(FormHost host) {
  host.doc = nullptr;
  return host;
}

// Run as modeless by the frame's rules: its close reaches Finish, whichever button ended it.
CToolDlgForm::CToolDlgForm(CKelviaDoc* doc, FormHost host) : CPropDlgBaseForm(WithoutDocument(std::move(host))), doc_(doc) {
  SetModeless(true);
}

}  // namespace modeller
