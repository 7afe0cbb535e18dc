#include "common/ui/grid_control.hpp"

namespace common {

CMyUG::CMyUG(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxGrid(parent, id, pos, size, wxWANTS_CHARS) {
  // The key events of the grid's inner windows reach the grid itself; handlers bound here run
  // before the grid's own.
  Bind(wxEVT_KEY_DOWN, &CMyUG::OnKey, this);
  Bind(wxEVT_CHAR, &CMyUG::OnChar, this);
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
    if (helper_ != nullptr) helper_->OnClicked(e.GetCol(), e.GetRow(), true);
    e.Skip();
  });
  Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& e) {
    if (helper_ != nullptr) helper_->OnDoubleClicked(e.GetCol(), e.GetRow());
    e.Skip();
  });
  Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
    const int old_col = GetGridCursorCol(), old_row = GetGridCursorRow();
    if (helper_ != nullptr && (old_col != e.GetCol() || old_row != e.GetRow()))
      helper_->OnCellChanged(old_col, e.GetCol(), old_row, e.GetRow());
    e.Skip();
  });
}

void CMyUG::LeaveGrid(bool forward) {
  // The dialog's tab order is its children's order. The toolkit's navigation starts from the
  // window with the focus, here one of the grid's inner windows, and finds no place to go on.
  wxWindow* parent = GetParent();
  if (parent == nullptr) return;
  const wxWindowList& children = parent->GetChildren();
  const auto count = static_cast<int>(children.size());
  const int self = children.IndexOf(this);
  if (self < 0) return;
  for (int step = 1; step < count; ++step) {
    const int at = ((forward ? self + step : self - step) % count + count) % count;
    wxWindow* next = children[static_cast<std::size_t>(at)];
    if (next->IsShown() && next->IsEnabled() && next->AcceptsFocusFromKeyboard()) {
      next->SetFocus();
      return;
    }
  }
}

void CMyUG::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_TAB) {
    const bool back = event.ShiftDown();
    if (helper_ == nullptr)
      LeaveGrid(!back);
    else if (back)
      helper_->OnShiftTab();
    else
      helper_->OnTab();
    return;
  }
  int key = event.GetKeyCode();
  if (helper_ != nullptr) helper_->OnKeyDown(&key, false);
  const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
  // The grid moves down on Enter, but with Ctrl it would pass it on to the default button.
  if (enter && event.ControlDown()) return;
  if (key != event.GetKeyCode()) {
    event.m_keyCode = key;
  }
  event.Skip();
}

void CMyUG::OnChar(wxKeyEvent& event) {
  int character = event.GetUnicodeKey() != WXK_NONE ? static_cast<int>(event.GetUnicodeKey()) : event.GetKeyCode();
  if (helper_ != nullptr) helper_->OnCharTyped(&character, false);
  event.Skip();
}

}  // namespace common
