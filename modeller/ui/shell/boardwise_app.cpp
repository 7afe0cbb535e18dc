#include "modeller/ui/shell/boardwise_app.hpp"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/evtloop.h>

#include <ctime>
#include <filesystem>

#include "common/ui/messages.hpp"
#include "modeller/app/interrupt.hpp"
#include "modeller/ui/dialogs/props/register_dialogs.hpp"
#include "modeller/ui/shell/register_constructor_dialogs.hpp"
#include "modeller/ui/shell/register_look_dialogs.hpp"
#include "modeller/ui/shell/small_window_rows.hpp"
#include "modeller/ui/shell/splash_wnd.hpp"
#include "modeller/ui/shell/register_tool_dialogs.hpp"
#include "modeller/ui/shell/crash_reports.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "modeller/ui/shell/object_clipboard.hpp"

namespace modeller::ui {
namespace {

// How often the loop asks whether a signal asked the program to end.
constexpr int kInterruptCheckMs = 100;

std::array<int, 2> ScreenSize() {
  const wxRect screen = wxDisplay(0u).GetGeometry();
  return {screen.width, screen.height};
}

}  // namespace

BoardwiseApp::BoardwiseApp(CAppObj& app, ProfileFile& profile, std::string project)
    : app_(app), profile_(profile), project_(std::move(project)) {
  SetTitle("Boardwise");
}

BoardwiseApp::~BoardwiseApp() {
  UnregisterPropertyDialogs(app_);  // they hold this program's application object
  UnregisterToolDialogs(app_);
  UnregisterConstructorDialogs(app_);
  UnregisterLookDialogs(app_);
  // The document's questions went to this object's prompt.
  app_.Context().SetPrompt(nullptr);
}

bool BoardwiseApp::OnInit() {
  // The command line is our own (read before the toolkit started).
  crash_ = SetUpCrashReports();
  user_prompt_ = std::make_unique<common::AppUserPrompt>(*this);
  app_.Context().SetPrompt(user_prompt_.get());
  layout_.Load(profile_, "Layout", "Layout", ScreenSize());
  document_ = std::make_unique<ProjectDocument>(app_);
  documents_ = std::make_unique<gui::DocManager>(*document_, current_prompt_);
  documents_->SetOpenDialog("Open", "Boardwise Project Files (*.hcb)|*.hcb|All Files (*.*)|*|");
  documents_->LoadRecent(profile_.Profile());
  look_ = profile_.ReadInt("Workspace", "ApplicationLook").value_or(0);
  RegisterPropertyDialogs(app_);
  RegisterToolDialogs(app_);
  RegisterConstructorDialogs(app_);
  // Through the main frame's help, as its own windows ask for theirs.
  RegisterLookDialogs(app_, {[this] { return help_ != nullptr && std::filesystem::exists(help_->Path()); },
                            [this](int context) {
                              if (main_frame_ != nullptr && main_frame_->show_help) main_frame_->show_help(context);
                            }});
  main_frame_ = new CMainFrameWnd(app_, layout_, *documents_, *document_, look_);
  documents_->SetAfterOpen([this](bool) {
    if (main_frame_ == nullptr) return;
    main_frame_->ShowDocument();
    main_frame_->RestoreViewConfiguration();  // a new project has no file: nothing
  });
  help_ = std::make_unique<gui::HelpBook>(gui::ProgramFolder() / "boardwise.htb");
  main_frame_->show_help = [this](int context) { ShowHelp(context); };
  const ProfileFile installation("boardwise-install",
                                 installationFolder.empty() ? gui::ProgramFolder() : installationFolder);
  updates_ = std::make_unique<UpdateCommand>(app_, *this, ReadUpdateServer(installation));
  main_frame_->check_updates = [this] { updates_->Check(false); };
  // Another modeller's copy: the record of what this one copied last goes.
  requests_ = std::make_unique<gui::RequestServer>(kModellerService, nullptr);
  requests_->OnCopied([this] {
    if (main_frame_ != nullptr) main_frame_->ObjectsClipboard().source = nullptr;
  });
  if (!requests_->Start()) requests_.reset();
  main_frame_->own_socket = [this] { return requests_ ? requests_->SocketPath() : std::filesystem::path(); };
  main_frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    if (e.GetWindow() == main_frame_) main_frame_ = nullptr;
    e.Skip();
  });
  SetTopWindow(main_frame_);
  SetModalFrames([this] {
    std::vector<wxWindow*> frames;
    if (main_frame_ != nullptr) frames.push_back(main_frame_);
    return frames;
  });
  interrupt_check_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (InterruptRequested()) EndOnRequest();
  });
  interrupt_check_.Start(kInterruptCheckMs);
  main_frame_->Show();
  main_frame_->RestoreLayout();
  if (showStartWindows && app_.Profile().MiscInt(misc::kSplash) != 0) CSplashWnd::Show(main_frame_);
  if (project_.empty() || !documents_->OpenDocumentFile(project_)) documents_->NewDocument();
  // Once the window shows: where the last crash's report went; then the weekly update check.
  CallAfter([this] {
    if (const std::optional<std::string> text = TakeCrashMessage(crash_, &app_.Support()))
      MessageBox(*text, gui::Buttons::ok, gui::Icon::error);
    if (TakeAutomaticCheckDue(app_.Profile(), updates_->Server(), static_cast<std::int64_t>(std::time(nullptr))))
      updates_->Check(true);
    if (showStartWindows && main_frame_ != nullptr) ShowStartupTip(app_, main_frame_);
  });
  return true;
}

void BoardwiseApp::EndOnRequest() {
  // A modal window's loop runs above ours, and the window may be a caller's stack object that the
  // frame's destruction would delete: the innermost modal window is cancelled (only its loop can
  // end now; a start's message can stand under a notice), and the timer asks again until only our
  // own loop runs. Before that loop has begun (the start's own messages) there is nothing to end.
  if (GetMainLoop() == nullptr || wxEventLoopBase::GetActive() != GetMainLoop()) {
    if (wxDialog* dialog = InnermostModal(); dialog != nullptr && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    return;
  }
  interrupt_check_.Stop();
  if (app_.HasSession() && app_.Session().IsSolverRunning()) app_.Session().Abort();
  if (main_frame_ != nullptr) main_frame_->Destroy();
  ExitMainLoop();
}

void BoardwiseApp::ShowHelp(int context) {
  if (help_ && help_->Show(context)) return;
  MessageBox("This help topic doesn't exist. Contact\nVornholt for an updated help file.", gui::Buttons::ok,
             gui::Icon::none);
}

int BoardwiseApp::OnExit() {
  updates_.reset();  // a check still asking ends within its time limit
  layout_.Save(profile_, "Layout", "Layout", ScreenSize());
  profile_.WriteInt("Workspace", "ApplicationLook", look_);
  if (documents_) documents_->SaveRecent(profile_.Profile());
  return gui::App::OnExit();
}

}  // namespace modeller::ui
