// Shared by the import-save-open harnesses (STL bodies, DXF outlines, HVAC tables): an import
// into a new project as the program makes it, then the save and the open of that project. An
// import either refuses its file, with words, or builds what a saved project holds: a project
// that saves and does not open again is a finding (the user's work would be lost at the next
// start), reported with the reader's own words before the abort.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace fuzz::import_reopen {

// Yes to every question (the import's "the current model will be erased"), no file chosen; the
// last text shown is kept.
class YesPrompt : public common::IUserPrompt {
 public:
  common::PromptAnswer Ask(const std::string& text, common::PromptButtons, common::PromptIcon) override {
    last = text;
    return common::PromptAnswer::Yes;
  }
  std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseOpenFile(const common::OpenFileRequest&) override { return std::nullopt; }
  std::string last;
};

// The program's context, made once a process: every kind a saved project may hold registered.
inline modeller::CAppContext& App(YesPrompt*& prompt) {
  static YesPrompt yes;
  static modeller::CAppContext context;
  static modeller::CAppContext* const app = [] {
    modeller::RegisterParametricKinds();
    modeller::RegisterDataCentreKinds();
    context.SetPrompt(&yes);
    return &context;
  }();
  prompt = &yes;
  return *app;
}

// Saves the document into the context's temporary folder and opens it in a new one; aborts,
// saying why, when the save fails or the saved project does not open.
inline void CheckSavedProjectOpens(modeller::CAppContext& app, modeller::CKelviaDoc& doc, const char* road) {
  const std::string path = app.TempFolder() + "import-reopen.hcb";
  if (!doc.SaveProject(path)) {
    std::fprintf(stderr, "%s: the imported project was not saved\n", road);
    std::abort();
  }
  modeller::CKelviaDoc again(app);
  if (!again.OpenProject(path)) {
    std::fprintf(stderr, "%s: the saved project does not open: %s\n", road, again.OpenRefusal().c_str());
    std::abort();
  }
  std::remove(path.c_str());
}

}  // namespace fuzz::import_reopen
