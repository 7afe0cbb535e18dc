#pragma once
// The modal windows showing, innermost last. The toolkit runs each modal window's loop inside the
// one before, and its end of a loop ends the innermost loop whichever window asks: a program that
// cancels its modal windows must cancel the innermost first and the next one only once that loop
// has returned, or the outer loop runs on with nothing left to end it.
// In the header alone: the test sessions keep one too, without the rest of the layer.
#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <vector>

namespace gui {

class ModalWindows : public wxModalDialogHook {
 public:
  ModalWindows() { Register(); }
  ~ModalWindows() override { Unregister(); }
  ModalWindows(const ModalWindows&) = delete;
  ModalWindows& operator=(const ModalWindows&) = delete;

  // The innermost modal window whose loop still runs, or null.
  wxDialog* Innermost() const { return showing_.empty() ? nullptr : showing_.back(); }

 protected:
  int Enter(wxDialog* dialog) override {
    showing_.push_back(dialog);
    return wxID_NONE;  // the window shows as asked
  }
  void Exit(wxDialog* dialog) override {
    // Loops end innermost first; a window's record goes wherever it stands all the same.
    const auto it = std::find(showing_.rbegin(), showing_.rend(), dialog);
    if (it != showing_.rend()) showing_.erase(std::next(it).base());
    // The window manager hands the focus back to the ended window's owner and may raise it over
    // the modal window still waiting (a notice inside a start's message left the message under
    // the objects manager): the one whose loop runs now comes up again.
    if (wxDialog* now = Innermost()) now->CallAfter([now] {
        if (now->IsShown()) now->Raise();
      });
  }

 private:
  std::vector<wxDialog*> showing_;
};

}  // namespace gui
