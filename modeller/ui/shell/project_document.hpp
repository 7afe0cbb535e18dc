// The open project as the platform's document manager sees it: read, emptied, saved, asked
// about its changes. A project that cannot be read gives its message and leaves a new one.
#pragma once

#include <string>

#include "modeller/app/app_obj.hpp"
#include "platform/gui/documents.hpp"

namespace modeller::ui {

class ProjectDocument : public gui::Document {
 public:
  explicit ProjectDocument(CAppObj& app) : app_(app) {}
  bool Read(const std::string& path) override;
  void MakeEmpty() override;
  // The project's question, then the application's (libraries, a running solver).
  bool SaveModified() override;
  // Before the program closes: the questions say so and the texture libraries are asked too.
  bool SaveModifiedAtClose();
  std::string Path() const override;
  std::string Title() const override;
  // Save to the project's own file (Save As when it has none); false when not saved.
  bool Save();
  bool SaveAs();

 private:
  bool SaveModified(bool closing);

  CAppObj& app_;
  // A new project has a path (its folder is where its runs go) but no file of its own: its
  // first Save asks for a name as Save As does, instead of writing "Untitled.hcb" into the
  // folder the program was started from (over a file of that name there, without a word).
  bool named_ = false;
};

}  // namespace modeller::ui
