// The package-resistance program lies beside the modeller and runs in the application's
// private temporary folder; a failed run is told to the user, or logged in unattended runs.
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/objects/packages/chip_layout.hpp"

namespace modeller {

TessarRunContext TessarContextFor(const CNodeObj& owner) {
  TessarRunContext run;
  auto* doc = dynamic_cast<CKelviaDoc*>(owner.GetDocument());
  if (doc == nullptr) {
    run.tempFolder = "/nonexistent/";  // outside a document nothing is run or written
    return run;
  }
  CAppContext& app = doc->App();
  if (!app.programFolder.empty()) run.program = app.programFolder + "tessar";
  run.tempFolder = app.TempFolder();
  run.report = [&app](const std::string& message) {
    if (app.quietMessages)
      app.AppendLog(message);
    else
      common::ShowErrorMessage(app.Prompt(), message);
  };
  return run;
}

}  // namespace modeller
