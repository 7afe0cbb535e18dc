#include "modeller/forms/tools/tool_dlg_form.hpp"

#include "modeller/document/app/app_context.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

namespace {

// A tool's dialog remembers in the program of the document it works on, unless its host names
// the program's memory.
FormHost WithMemoryOf(CKelviaDoc* doc, FormHost host) {
  if (host.memory == nullptr && doc != nullptr) host.memory = &doc->App().Dialogs();
  return host;
}

}  // namespace

FormHost CToolDlgForm::WithoutDocument(FormHost host) {
  host.doc = nullptr;
  return host;
}

// Run as modeless by the frame's rules: its close reaches Finish, whichever button ended it.
CToolDlgForm::CToolDlgForm(CKelviaDoc* doc, FormHost host)
    : CPropDlgBaseForm(WithoutDocument(WithMemoryOf(doc, std::move(host)))), doc_(doc) {
  SetModeless(true);
}

}  // namespace modeller
