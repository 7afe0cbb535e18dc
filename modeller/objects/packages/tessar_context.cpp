// The package-resistance program lies beside the modeller and runs in the application's
// private temporary folder; a failed run is told to the user, or logged in unattended runs.
#include "modeller/objects/packages/chip_layout.hpp"
#include "modeller/objects/parametric/owner_program.hpp"

namespace modeller {

TessarRunContext TessarContextFor(const CNodeObj& owner) {
  TessarRunContext run;
  CAppContext* program = OwnerProgram(owner);
  if (program == nullptr) {
    run.tempFolder = "/nonexistent/";  // outside a document nothing is run or written
    return run;
  }
  CAppContext& app = *program;
  if (!app.programFolder.empty()) run.program = app.programFolder + "tessar";
  run.tempFolder = app.TempFolder();
  run.report = [&app](const std::string& message) { TellUser(app, message); };
  return run;
}

}  // namespace modeller
