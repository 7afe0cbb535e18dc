#include "modeller/ui/shell/project_document.hpp"

#include <filesystem>

#include "platform/gui/app.hpp"

namespace modeller::ui {

bool ProjectDocument::Read(const std::string& path) {
  if (app_.Session().Open(path)) return named_ = true;
  gui::TheApp().MessageBox("Unable to open the project " + path + ".", gui::Buttons::ok, gui::Icon::error);
  return false;
}

void ProjectDocument::MakeEmpty() {
  app_.Session().New();
  named_ = false;
}

std::string ProjectDocument::Path() const {
  return app_.HasSession() ? const_cast<CAppObj&>(app_).Session().Document().GetPathName() : std::string();
}

std::string ProjectDocument::Title() const {
  const std::string path = Path();
  return path.empty() ? std::string() : std::filesystem::path(path).stem().string();
}

bool ProjectDocument::SaveModified() { return SaveModified(false); }

bool ProjectDocument::SaveModifiedAtClose() { return SaveModified(true); }

bool ProjectDocument::SaveModified(bool closing) {
  // The project's own question first: a solver stopped for a close the user then cancels
  // would be lost for nothing.
  if (app_.HasSession() && app_.Session().Document().IsModified()) {
    const std::string title = Title().empty() ? std::string(gui::kUntitled) : Title();
    switch (gui::TheApp().MessageBox("Save changes to " + title + "?", gui::Buttons::yes_no_cancel)) {
      case gui::Answer::yes:
        if (!Save()) return false;
        break;
      case gui::Answer::no: break;
      default: return false;
    }
  }
  return app_.SaveModifiedAll(closing);
}

bool ProjectDocument::Save() {
  const std::string path = Path();
  return path.empty() || !named_ ? SaveAs() : app_.Session().Save(path);
}

bool ProjectDocument::SaveAs() {
  gui::FileRequest request;
  request.save = true;
  request.title = "Save As";
  request.filter = "Boardwise Project Files (*.hcb)|*.hcb|";
  request.default_extension = "hcb";
  request.overwrite_prompt = true;
  const auto path = gui::TheApp().GetPrompt().ChooseFile(request);
  if (!path || !app_.Session().Save(*path)) return false;
  named_ = true;
  return true;
}

}  // namespace modeller::ui
