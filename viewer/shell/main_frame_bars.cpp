// The main frame's menu bar (FrameMenus') and bars: the frame's size from its bars, and the bars'
// rules asked at idle time.
#include "shell/main_frame.hpp"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/documents.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/menu_keys.hpp"

namespace viewer::shell {

void CMainFrame::BuildMenus() {
  SetMenuBar(menus_.Build());
  Resize();
}

wxSize CMainFrame::SizeFromBars() const {
  const wxSize bars = bars_ ? bars_->ShownBarsSize() : wxSize(0, 0);
  int width = bars.x;
  if (width <= 0 && GetMenuBar() != nullptr) {
    // No bar shows: the menu's items, each with a margin of the menu bar's height.
    wxMenuBar* menu = GetMenuBar();
    const int height = menu->GetSize().y > 0 ? menu->GetSize().y : GetCharHeight() + 8;
    for (std::size_t i = 0; i < menu->GetMenuCount(); ++i)
      width += GetTextExtent(wxMenuItem::GetLabelText(menu->GetMenuLabel(i))).x + height;
  }
  const int status = GetStatusBar() != nullptr && GetStatusBar()->IsShown() ? GetStatusBar()->GetSize().y : 0;
  return {width + 7, bars.y + status};
}

void CMainFrame::Resize() {
  const wxSize inner = SizeFromBars();
  // The frame is as wide as its bars and only as high as they are; the client area stays empty.
  const int chrome = GetSize().y - GetClientSize().y;
  SetSize(wxSize(inner.x, chrome + inner.y));
}

void CMainFrame::UpdateBars() {
  // As a command no one answers for: a button without a handler is disabled.
  gui::UpdateToolBar(*standard_, *this);
  gui::UpdateToolBar(*tools_, *this);
  // The palette frame's range buttons.
  if (CFloatingFrame* palette = FindFrame(FrameKind::palette); palette != nullptr && palette->GetToolBar() != nullptr) {
    wxToolBar* bar = palette->GetToolBar();
    for (std::size_t i = 0; i < bar->GetToolsCount(); ++i) {
      const int id = bar->GetToolByPos(static_cast<int>(i))->GetId();
      const gui::CommandState state = gui::QueryCommand(*this, id);
      if (bar->GetToolEnabled(id) != (state.handled && state.enabled)) bar->EnableTool(id, state.handled && state.enabled);
    }
  }
  variables_->UpdateEnabling();
}

}  // namespace viewer::shell
