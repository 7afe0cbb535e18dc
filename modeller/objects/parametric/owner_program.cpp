#include "modeller/objects/parametric/owner_program.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

CAppContext* OwnerProgram(const CNodeObj& object) {
  auto* doc = dynamic_cast<CKelviaDoc*>(object.GetDocument());
  return doc != nullptr ? &doc->App() : nullptr;
}

void TellUser(CAppContext& app, const std::string& text) {
  if (app.quietMessages)
    app.AppendLog(text);
  else
    common::ShowErrorMessage(app.Prompt(), text);
}

}  // namespace modeller
