// The program's grid: a wxGrid that hands its clicks, keys, characters and cell moves to the
// dialog that owns it through one small interface, so that every table dialog handles its grid
// the same way. Inside a dialog Tab and Shift+Tab leave the grid as they leave any control, and
// Enter belongs to the grid: it never presses the dialog's default button.
#pragma once

#include <wx/grid.h>

namespace common {

class CMyUG : public wxGrid {
 public:
  class IUGhelper {
   public:
    virtual void OnClicked(int /*col*/, int /*row*/, bool /*down*/) {}
    virtual void OnDoubleClicked(int /*col*/, int /*row*/) {}
    // A key other than Tab; the handler may change the code. `processed`: the grid has handled it.
    virtual void OnKeyDown(int* /*key*/, bool /*processed*/) {}
    virtual void OnCharTyped(int* /*character*/, bool /*processed*/) {}
    virtual void OnCellChanged(int /*old_col*/, int /*new_col*/, int /*old_row*/, int /*new_row*/) {}
    virtual void OnShiftTab() {}
    virtual void OnTab() {}

   protected:
    ~IUGhelper() = default;
  };

  CMyUG(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  // The owner, not owned; none: the grid only keeps the keyboard rules (Tab leaves it).
  void SetHelper(IUGhelper* helper) { helper_ = helper; }
  // The focus to the dialog's next (or previous) control.
  void LeaveGrid(bool forward);

 private:
  void OnKey(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);

  IUGhelper* helper_ = nullptr;
};

}  // namespace common
