#include "platform/gui/frames.hpp"

#include <wx/dnd.h>

#include "platform/gui/app.hpp"
#include "platform/gui/window_manager.hpp"
#include "platform/gui/wx_text.hpp"

namespace gui {

bool ApplyPlacement(wxTopLevelWindow& window, const Placement& p) {
  if (p.state < 0) return false;
  if (window.IsIconized()) window.Iconize(false);
  // Asked also when the window does not know itself maximised (no window manager answered).
  window.Maximize(false);
  window.SetSize(p.normal);
  if (p.state == 1) window.Maximize(true);
  return true;
}

bool RoutingFrame::TryBefore(wxEvent& event) {
  wxEventType type = event.GetEventType();
  if (!routing_ && targets_ && (type == wxEVT_MENU || type == wxEVT_UPDATE_UI)) {
    routing_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{routing_};
    for (wxEvtHandler* target : targets_()) {
      if (target != nullptr && target != this && target->ProcessEventLocally(event)) return true;
    }
  }
  return wxFrame::TryBefore(event);
}

CommandState QueryCommand(wxEvtHandler& handler, int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(&handler);
  CommandState state;
  state.handled = handler.ProcessEvent(event);
  if (event.GetSetEnabled()) state.enabled = event.GetEnabled();
  if (event.GetSetChecked()) state.checked = event.GetChecked();
  state.handled = state.handled || event.GetSetEnabled() || event.GetSetChecked();
  return state;
}

FloatingFrame::FloatingFrame(FrameListener* listener, wxFrame* main_frame, const wxString& title, bool topmost,
                             long extra_style)
    : RoutingFrame(TheApp().OwnerFrame(), wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_FRAME_STYLE | (topmost ? wxSTAY_ON_TOP : 0) | extra_style),
      listener_(listener),
      main_frame_(main_frame) {
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
    if (e.GetActive() && !IsIconized() && listener_ != nullptr) listener_->OnFrameActivated(*this);
    e.Skip();
  });
  Bind(wxEVT_MOVE, [this](wxMoveEvent& e) {
    if (HoldPlace()) return;
    Record();
    e.Skip();
  });
  placing_end_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndPlacing(); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Record();
    e.Skip();
  });
  Bind(wxEVT_MAXIMIZE, [this](wxMaximizeEvent& e) {
    Record();
    e.Skip();
  });
  Bind(wxEVT_ICONIZE, [this](wxIconizeEvent& e) {
    Record();
    e.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (close_ends_program_ && e.CanVeto() && main_frame_ != nullptr) {
      e.Veto();
      main_frame_->Close();
    } else {
      e.Skip();
    }
  });
}

FloatingFrame::~FloatingFrame() {
  if (listener_ != nullptr) listener_->OnFrameDestroyed(*this);
}

void FloatingFrame::Maximize(bool maximize) {
  RoutingFrame::Maximize(maximize);
  maximized_ = maximize;
  reported_ = IsMaximized();
  Record();
}

bool FloatingFrame::ShownMaximized() const {
  // A state the window manager reports after the request overrides it (the user's own
  // maximising and restoring); until then the request stands.
  const bool now = IsMaximized();
  return now != reported_ ? now : maximized_;
}

void FloatingFrame::Record() {
  maximized_ = ShownMaximized();
  reported_ = IsMaximized();
  if (placement_ == nullptr || !IsShown()) return;
  if (IsIconized()) {
    placement_->state = 2;
  } else if (ShownMaximized()) {
    placement_->state = 1;  // the normal rectangle stays the one from before
  } else {
    placement_->state = 0;
    // While the place is held, a place the window manager chose is not the user's.
    placement_->normal = placing_ ? wxRect(held_.GetPosition(), GetSize()) : GetRect();
  }
}

void FloatingFrame::ShowPlaced() {
  held_ = GetRect();
  // Without a manager nothing else places a window; a maximised one is the manager's to place.
  placing_ = !ShownMaximized() && WindowManagerRuns();
  corrections_ = 0;
  Show();
  // Timed from the first idle pass: by then the events of the mapping have come in, however
  // long the first drawing kept the loop busy.
  CallAfter([this] {
    if (placing_) placing_end_.StartOnce(1000);
  });
}

void FloatingFrame::EndPlacing() {
  placing_ = false;
  placing_end_.Stop();
}

bool FloatingFrame::HoldPlace() {
  if (!placing_ || correcting_ || IsIconized() || ShownMaximized() || GetPosition() == held_.GetPosition()) return false;
  if (corrections_ >= 3) {
    EndPlacing();  // a manager that insists keeps its place
    return false;
  }
  ++corrections_;
  correcting_ = true;
  Move(held_.GetPosition());
  correcting_ = false;
  return true;
}

void FloatingFrame::DoSetSize(int x, int y, int width, int height, int flags) {
  RoutingFrame::DoSetSize(x, y, width, height, flags);
  if (placing_ && !correcting_) held_ = GetRect();
}

bool FloatingFrame::TryAfter(wxEvent& event) {
  // Commands not handled here go on to the main frame (and its routing), not to the owner.
  if (main_frame_ != nullptr && (event.GetEventType() == wxEVT_MENU || event.GetEventType() == wxEVT_UPDATE_UI) &&
      event.ShouldPropagate()) {
    if (main_frame_->GetEventHandler()->ProcessEvent(event)) return true;
  }
  return RoutingFrame::TryAfter(event);
}

namespace {
class FileDrop : public wxFileDropTarget {
 public:
  explicit FileDrop(std::function<void(const std::vector<std::string>&)> open) : open_(std::move(open)) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    std::vector<std::string> paths;
    for (const wxString& name : names) paths.push_back(FromWx(name));
    if (!paths.empty()) open_(paths);
    return !paths.empty();
  }

 private:
  std::function<void(const std::vector<std::string>&)> open_;
};
}  // namespace

void AcceptFileDrops(wxWindow* window, std::function<void(const std::vector<std::string>& paths)> open) {
  window->SetDropTarget(new FileDrop(std::move(open)));
}

ToolWindow::ToolWindow(wxFrame* main_frame, const wxString& title, long extra_style)
    : wxFrame(main_frame, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT | extra_style) {}

}  // namespace gui
