#include "platform/gui/app.hpp"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/window.h>

namespace gui {

App::App() : prompt_(std::make_unique<DialogPrompt>()) {
  // Settings live in our own profile files; the toolkit makes no configuration file of its own.
  wxConfigBase::DontCreateOnDemand();
  Bind(wxEVT_IDLE, &App::OnIdleEvent, this);
}

App::~App() = default;

App& TheApp() { return *static_cast<App*>(wxTheApp); }

void App::RunWithFramesDisabled(const std::function<void()>& body) {
  std::vector<wxWindow*> frames;
  if (modal_frames_) frames = modal_frames_();
  std::vector<wxWindow*> were_enabled;
  for (wxWindow* w : frames) {
    if (w != nullptr && w->IsEnabled()) {
      w->Disable();
      were_enabled.push_back(w);
    }
  }
  struct Enable {
    std::vector<wxWindow*>& windows;
    ~Enable() {
      for (wxWindow* w : windows) w->Enable();
    }
  } enable{were_enabled};
  body();
}

Answer App::MessageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
  MessageRequest request;
  request.title = title.empty() ? title_ : title;
  request.text = text;
  request.buttons = buttons;
  request.icon = icon;
  if (icon == Icon::none && (buttons == Buttons::ok || buttons == Buttons::ok_cancel ||
                             buttons == Buttons::yes_no_cancel || buttons == Buttons::yes_no)) {
    request.icon = Icon::warning;
  }
  // Above the modal window whose loop runs, whatever has the focus (a notice owned by the main
  // window went behind the dialog); else above the window the user is in.
  wxWindow* focus = wxWindow::FindFocus();
  request.owner = focus != nullptr ? wxGetTopLevelParent(focus) : GetTopWindow();
  if (request.owner == owner_) request.owner = GetTopWindow();
  if (wxDialog* modal = modal_windows_.Innermost(); modal != nullptr && modal->IsShown()) request.owner = modal;
  Answer answer = DismissAnswer(buttons);
  RunWithFramesDisabled([&] { answer = prompt_->Message(request); });
  return answer;
}

int App::AddIdleTask(std::function<void()> task) {
  int id = next_idle_id_++;
  idle_tasks_.emplace(id, std::move(task));
  return id;
}

void App::RemoveIdleTask(int id) { idle_tasks_.erase(id); }

void App::OnIdleEvent(wxIdleEvent& event) {
  // A task may remove itself or others: walk over the ids present now.
  std::vector<int> ids;
  for (const auto& [id, task] : idle_tasks_) ids.push_back(id);
  for (int id : ids) {
    auto it = idle_tasks_.find(id);
    if (it != idle_tasks_.end()) it->second();
  }
  event.Skip();
}

wxFrame* App::OwnerFrame() {
  if (owner_ == nullptr) {
    // Never shown: it only owns the floating frames, which go with it.
    owner_ = new wxFrame(nullptr, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(1, 1),
                         wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    owner_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
      if (e.GetEventObject() == owner_) owner_ = nullptr;
      e.Skip();
    });
  }
  return owner_;
}

void App::DestroyOwnerFrame() {
  if (owner_ == nullptr) return;
  wxFrame* owner = owner_;
  owner_ = nullptr;
  // Children first: a frame destroyed with its owner still gets its own destroy handling.
  for (wxWindow* child : wxWindowList(owner->GetChildren())) {
    if (child->IsTopLevel()) child->Destroy();
  }
  owner->Destroy();
}

int App::FilterEvent(wxEvent& event) {
  if (key_filter_ && event.GetEventType() == wxEVT_KEY_DOWN) {
    if (key_filter_(static_cast<wxKeyEvent&>(event))) return Event_Processed;
  }
  return wxApp::FilterEvent(event);
}

int App::OnExit() {
  DestroyOwnerFrame();
  return wxApp::OnExit();
}

}  // namespace gui
