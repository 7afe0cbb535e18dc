#pragma once
// The application object of an interactive program: its one message-box service (every box of
// the program goes through MessageBox, which disables the program's frames while it shows),
// idle tasks, and the hidden owner frame of the floating frames.
#include <wx/app.h>
#include <wx/frame.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/modal_windows.hpp"
#include "platform/gui/prompt.hpp"

namespace gui {

class App : public wxApp {
 public:
  App();
  ~App() override;

  // The title of every message box (e.g. "Vistrane").
  void SetTitle(const std::string& title) { title_ = title; }
  const std::string& Title() const { return title_; }

  // Prompt of the program (dialogs by default); tests install their own.
  void SetPrompt(std::unique_ptr<Prompt> prompt) { prompt_ = std::move(prompt); }
  Prompt& GetPrompt() { return *prompt_; }

  // The frames a message box disables while it shows (the main frame and the view frames).
  void SetModalFrames(std::function<std::vector<wxWindow*>()> frames) { modal_frames_ = std::move(frames); }

  // Shows a message box: title `title` (empty: Title()), owner the window with the focus (or the
  // main frame); a box without icon whose buttons are OK, OK/Cancel, Yes/No/Cancel or Yes/No gets
  // the exclamation icon.
  Answer MessageBox(const std::string& text, Buttons buttons = Buttons::ok, Icon icon = Icon::none,
                    const std::string& title = {});
  // Runs `body` with the frames of SetModalFrames disabled (for the program's own dialogs).
  void RunWithFramesDisabled(const std::function<void()>& body);
  // The innermost modal window whose loop runs, or null: the only one that can be ended now.
  wxDialog* InnermostModal() const { return modal_windows_.Innermost(); }

  // Work done when the program runs idle, in the order added; an id removes it again.
  int AddIdleTask(std::function<void()> task);
  void RemoveIdleTask(int id);

  // The hidden frame that owns every floating frame; made on first request.
  wxFrame* OwnerFrame();
  // Destroys the owner frame and with it every frame it owns.
  void DestroyOwnerFrame();

  // Sees every key pressed in any window of the program first (the main frame's keys that work
  // in every window: Ctrl+Tab, Alt+F4, menu letters); true consumes the key.
  void SetKeyFilter(std::function<bool(wxKeyEvent&)> filter) { key_filter_ = std::move(filter); }

  int OnExit() override;
  int FilterEvent(wxEvent& event) override;

 private:
  void OnIdleEvent(wxIdleEvent& event);

  std::string title_;
  std::unique_ptr<Prompt> prompt_;
  std::function<std::vector<wxWindow*>()> modal_frames_;
  std::function<bool(wxKeyEvent&)> key_filter_;
  std::map<int, std::function<void()>> idle_tasks_;
  int next_idle_id_ = 1;
  wxFrame* owner_ = nullptr;
  ModalWindows modal_windows_;
};

// The running App (wxTheApp); only valid in programs whose application object is one.
App& TheApp();

}  // namespace gui
