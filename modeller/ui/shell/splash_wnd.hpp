// The splash window: a borderless window of the program's picture, centred over the main
// window while it comes up, gone after its time (2 s at the start-up). At most one at a time.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

namespace modeller::ui {

class CSplashWnd : public wxFrame {
 public:
  // Null when one is already shown.
  static CSplashWnd* Show(wxWindow* parent, int milliseconds = 2000);
  static CSplashWnd* Current() { return current_; }
  const wxBitmap& Picture() const { return picture_; }
  ~CSplashWnd() override;

 private:
  CSplashWnd(wxWindow* parent, int milliseconds);
  static wxBitmap MakePicture();

  wxBitmap picture_;
  wxTimer timer_;
  static CSplashWnd* current_;
};

}  // namespace modeller::ui
