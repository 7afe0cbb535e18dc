#include "modeller/ui/shell/splash_wnd.hpp"

#include <wx/statbmp.h>
#include <wx/dcmemory.h>

namespace modeller::ui {

// The program's one splash window while it shows: the start-up's, and a later one after it went.
CSplashWnd* CSplashWnd::current_ = nullptr;

wxBitmap CSplashWnd::MakePicture() {
  wxBitmap picture(400, 200, 24);
  wxMemoryDC dc(picture);
  dc.SetBackground(wxBrush(wxColour(0, 84, 147)));
  dc.Clear();
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFontInfo(wxSize(0, 36)).Family(wxFONTFAMILY_SWISS).Bold());
  dc.DrawText("Boardwise", 24, 24);
  dc.SetFont(wxFontInfo(wxSize(0, 14)).Family(wxFONTFAMILY_SWISS));
  dc.DrawText("Airflow and heat transfer in electronics", 24, 160);
  dc.SelectObject(wxNullBitmap);
  return picture;
}

CSplashWnd* CSplashWnd::Show(wxWindow* parent, int milliseconds) {
  if (current_ != nullptr) return nullptr;
  current_ = new CSplashWnd(parent, milliseconds);
  return current_;
}

CSplashWnd::CSplashWnd(wxWindow* parent, int milliseconds)
    : wxFrame(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT),
      picture_(MakePicture()),
      timer_(this) {
  // The picture as the frame's one child, which draws itself.
  new wxStaticBitmap(this, wxID_ANY, picture_, wxPoint(0, 0), picture_.GetSize());
  SetClientSize(picture_.GetSize());
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    wxWindow* owner = GetParent();
    Destroy();
    if (owner != nullptr) owner->Refresh();
  });
  CentreOnParent();
  wxFrame::Show();
  Update();
  timer_.StartOnce(milliseconds);
}

CSplashWnd::~CSplashWnd() {
  if (current_ == this) current_ = nullptr;
}

}  // namespace modeller::ui
