// The modeller with its windows: the application object of the toolkit over the one without
// windows. It reads the layout and the recent files from the profile, makes the main window,
// opens the project of the command line, and writes the layout back when the window has gone.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <wx/timer.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/frame_layout.hpp"
#include "modeller/ui/shell/profile_file.hpp"
#include "modeller/ui/shell/project_document.hpp"
#include "modeller/ui/shell/update_command.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/crash_report.hpp"
#include "platform/gui/documents.hpp"
#include "platform/gui/help_book.hpp"
#include "platform/gui/open_request.hpp"

namespace common {
class IUserPrompt;
}

namespace modeller::ui {

class CMainFrameWnd;

class BoardwiseApp : public gui::App {
 public:
  // `project`: the file to open at the start (empty: a new project).
  BoardwiseApp(CAppObj& app, ProfileFile& profile, std::string project);
  ~BoardwiseApp() override;

  bool OnInit() override;
  // The splash window and the tip of the day at the start (by the profile's switches); off for
  // windows made in tests.
  bool showStartWindows = false;
  int OnExit() override;

  CMainFrameWnd* MainFrame() const { return main_frame_; }
  gui::DocManager& Documents() { return *documents_; }
  FrameLayoutSettings& Layout() { return layout_; }
  int Look() const { return look_; }
  CAppObj& Modeller() { return app_; }
  // The book's topic of `context` (its contents for 0 or a context it has not), or the message
  // that it cannot be read.
  void ShowHelp(int context = 0);
  // Help -> Check for Updates and the weekly check; its server is the installation's
  // ("boardwise-install.conf" beside the program, section "Update").
  UpdateCommand& Updates() { return *updates_; }
  // Where "boardwise-install.conf" is read at the start (the program's folder unless a test
  // gives its own before the start).
  std::filesystem::path installationFolder;
  // Where this modeller serves "Boardwise" (the other modellers' copy notices come there).
  const gui::RequestServer* Requests() const { return requests_.get(); }
  // "boardwise.htb" beside the program unless a test gives its own.
  void SetHelpBook(const std::filesystem::path& path) { help_ = std::make_unique<gui::HelpBook>(path); }
  gui::HelpBook* Help() { return help_.get(); }
  const gui::CrashReportSettings& CrashSettings() const { return crash_; }

 private:
  // Every question of the document goes to the prompt the program shows now (tests install
  // their own).
  class CurrentPrompt : public gui::Prompt {
   public:
    gui::Answer Message(const gui::MessageRequest& r) override { return gui::TheApp().GetPrompt().Message(r); }
    std::optional<std::string> ChooseFile(const gui::FileRequest& r) override {
      return gui::TheApp().GetPrompt().ChooseFile(r);
    }
    std::optional<std::uint32_t> ChooseColour(std::uint32_t initial, std::array<std::uint32_t, 16>& custom,
                                              wxWindow* owner) override {
      return gui::TheApp().GetPrompt().ChooseColour(initial, custom, owner);
    }
    int ChooseMenuItem(wxWindow* owner, wxMenu& menu, const wxPoint& at) override {
      return gui::TheApp().GetPrompt().ChooseMenuItem(owner, menu, at);
    }
    std::optional<std::string> ChooseFolder(const gui::FolderRequest& r) override {
      return gui::TheApp().GetPrompt().ChooseFolder(r);
    }
    int RunDialog(wxDialog& dialog) override { return gui::TheApp().GetPrompt().RunDialog(dialog); }
  };

  CAppObj& app_;
  ProfileFile& profile_;
  std::string project_;
  FrameLayoutSettings layout_;
  CurrentPrompt current_prompt_;
  std::unique_ptr<common::IUserPrompt> user_prompt_;
  std::unique_ptr<ProjectDocument> document_;
  std::unique_ptr<gui::DocManager> documents_;
  std::unique_ptr<gui::HelpBook> help_;
  std::unique_ptr<UpdateCommand> updates_;
  std::unique_ptr<gui::RequestServer> requests_;
  gui::CrashReportSettings crash_;
  CMainFrameWnd* main_frame_ = nullptr;
  int look_ = 0;  // the workspace integer "ApplicationLook"
  // A termination or interrupt request, asked after by the loop: the solver is killed and the
  // windows go without questions, so that the run folder is removed as a scripted run's is.
  wxTimer interrupt_check_;
  void EndOnRequest();
};

}  // namespace modeller::ui
