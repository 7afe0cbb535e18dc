// The program's grid inside a dialog: Tab and Shift+Tab go to the owner (never as a key of the
// table) or, without an owner, leave the grid; Enter is the grid's and never the default button's.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "common/ui/grid_control.hpp"
#include "tests/ui_support.hpp"

namespace common::testing {
namespace grid_control_test {

using gui::testing::WxSession;

struct Recorder : CMyUG::IUGhelper {
  std::vector<std::string> calls;
  void OnKeyDown(int* key, bool) override { calls.push_back("key " + std::to_string(*key)); }
  void OnCellChanged(int, int new_col, int, int new_row) override {
    calls.push_back("cell " + std::to_string(new_col) + "," + std::to_string(new_row));
  }
  void OnShiftTab() override { calls.push_back("shift-tab"); }
  void OnTab() override { calls.push_back("tab"); }
};

struct GridControlTest : UiFixture {
  wxDialog* dialog = nullptr;
  wxButton* before = nullptr;
  wxButton* after = nullptr;
  CMyUG* grid = nullptr;
  int pressed = 0;  // the default button's presses
  void Build() {
    dialog = new wxDialog(frame, wxID_ANY, "table");
    before = new wxButton(dialog, 10262, "&Add", wxPoint(0, 0));
    grid = new CMyUG(dialog, 10267, wxPoint(0, 40), wxSize(200, 120));
    grid->CreateGrid(3, 2);
    after = new wxButton(dialog, wxID_OK, "OK", wxPoint(0, 170));
    after->SetDefault();
    dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++pressed; }, wxID_OK);
  }
  void Key(int code, bool shift = false, bool control = false) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetShiftDown(shift);
    event.SetControlDown(control);
    event.SetEventObject(grid->GetGridWindow());
    grid->GetGridWindow()->GetEventHandler()->ProcessEvent(event);
    WxSession::Pump();
  }
};

TEST_F(GridControlTest, TabGoesToTheOwnerAndEnterNeverPressesTheDefaultButton) {
  Build();
  Recorder owner;
  grid->SetHelper(&owner);
  dialog->Show();
  WxSession::Pump();
  Key(WXK_TAB);
  Key(WXK_TAB, true);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"tab", "shift-tab"}));
  // A grid has no cursor until it is first focused, which a loaded display may not have done yet.
  grid->SetGridCursor(0, 0);
  WxSession::Pump();
  owner.calls.clear();
  Key(WXK_RETURN);
  Key(WXK_RETURN, false, true);
  EXPECT_EQ(pressed, 0);
  ASSERT_GE(owner.calls.size(), 2u);
  EXPECT_EQ(owner.calls.front(), "key " + std::to_string(WXK_RETURN));
  EXPECT_EQ(grid->GetGridCursorRow(), 1);  // plain Enter moved down a row, Ctrl+Enter did nothing
  EXPECT_NE(std::find(owner.calls.begin(), owner.calls.end(), "cell 0,1"), owner.calls.end());
  grid->SetHelper(nullptr);
}

TEST_F(GridControlTest, WithoutAnOwnerTabLeavesTheGrid) {
  Build();
  dialog->Show();
  grid->SetFocus();
  WxSession::Pump();
  Key(WXK_TAB);
  EXPECT_EQ(wxWindow::FindFocus(), after);
  grid->SetFocus();
  WxSession::Pump();
  Key(WXK_TAB, true);
  EXPECT_EQ(wxWindow::FindFocus(), before);
}

}  // namespace grid_control_test
}  // namespace common::testing
