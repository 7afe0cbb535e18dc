// What the parameters bar's mode bars share: the way to the main frame's commands, the
// program's message box, and Esc giving the focus back to the main window.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <string>

namespace modeller::ui {

class CModeBarBase : public wxPanel {
 public:
  // `send`: a command to the main frame's routing; `message`: a message box of the program;
  // `focus_main`: Esc.
  CModeBarBase(wxWindow* parent, int id, std::function<void(int)> send, std::function<void(const std::string&)> message,
               std::function<void()> focus_main)
      : wxPanel(parent, id), send_(std::move(send)), message_(std::move(message)), focus_main_(std::move(focus_main)) {
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_ESCAPE && focus_main_) {
        focus_main_();
        return;
      }
      e.Skip();
    });
  }

 protected:
  void Send(int command) const {
    if (send_) send_(command);
  }
  void Tell(const std::string& text) const {
    if (message_) message_(text);
  }

 private:
  std::function<void(int)> send_;
  std::function<void(const std::string&)> message_;
  std::function<void()> focus_main_;
};

}  // namespace modeller::ui
