// The frame's menu, and its tool bars' rules at idle time with the run buttons and the control
// bar after them (the bars themselves are MainToolBars').
#include "modeller/ui/shell/main_frame.hpp"

#include "modeller/ui/shell/main_menu_bar.hpp"
#include "platform/gui/action_builders.hpp"

namespace modeller::ui {

void CMainFrameWnd::BuildMenus() {
  wxMenuBar* menus = BuildMainMenuBar(MainMenuLayout(), registry_, documents_.History(), registry_.ToolkitId(cmd::kExit));
  SetMenuBar(menus);
  SetAcceleratorTable(gui::BuildAccelerators(registry_, menus));
}

void CMainFrameWnd::UpdateBars() {
  tool_bars_->Update();
  if (wxAuiToolBar* main_bar = bars_->Bar("Main"))
    for (int slot : {0, 1}) run_buttons_.Show(*main_bar, registry_, slot, solve_.RunButtonCommand(slot));
  const CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
  control_->Update(doc != nullptr ? doc->GetEditMode() : -1, doc_state_.mouse_tool == 6);  // 6: the Mate tool
}

}  // namespace modeller::ui
