// The frame's placement and its panels' arrangement, kept in the layout settings at the end and
// given back at the start; the views' configuration of the open project.
#include "modeller/ui/shell/main_frame.hpp"

#include "modeller/ui/objects-manager/objects_manager_frame.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/views/view_commands.hpp"

namespace modeller::ui {

void CMainFrameWnd::RestoreLayout() {
  if (second_) return;
  const WindowPlacementRecord& frame = layout_.frame;
  if (frame.IsSet() && frame.right > frame.left && frame.bottom > frame.top) {
    SetSize(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    if (frame.show == 3) Maximize();
  } else {
    Maximize();
  }
  ShowObjectsManager(layout_.objects_manager_shown != 0);
  ShowControlBar(layout_.control_bar_shown == 1);
  tool_bars_->Restore(layout_.tool_bars);
}

void CMainFrameWnd::StoreLayout() {
  if (second_) return;
  const wxRect r = GetRect();
  const bool maximised = IsMaximized();
  // A maximised frame keeps the normal rectangle it had.
  if (!maximised || !layout_.frame.IsSet())
    layout_.frame = {44, 0, maximised ? 3 : 1, -1, -1, -1, -1, r.x, r.y, r.x + r.width, r.y + r.height};
  else
    layout_.frame.show = 3;
  layout_.control_bar_shown = control_->Panel()->IsShown() ? 1 : 0;
  tool_bars_->Store(layout_.tool_bars);
  for (int i = 0; i < 4; ++i) layout_.panel_types[static_cast<std::size_t>(i)] = panels_->PanelType(i);
  layout_.panel_layout = panels_->PanelLayout();
  layout_.second_panel_layout = panels_->DefaultPanelLayout();
  for (int i = 0; i < 4; ++i) layout_.default_panel_types[static_cast<std::size_t>(i)] = panels_->DefaultPanelType(i);
  if (ObjectsManager() != nullptr) ObjectsManager()->StorePlacement();
  monitor_.KeepPlacement();
}

std::vector<wxWindow*> CMainFrameWnd::AllPanelViews() const {
  std::vector<wxWindow*> out(8, nullptr);
  for (int i = 0; panels_ != nullptr && i < 4; ++i) out[static_cast<std::size_t>(i)] = panels_->Panel(i);
  const CMultiPanelWnd* second = second_window_ != nullptr ? second_window_->Panels() : nullptr;
  for (int i = 0; second != nullptr && i < 4; ++i) out[static_cast<std::size_t>(4 + i)] = second->Panel(i);
  return out;
}

void CMainFrameWnd::RestoreViewConfiguration() {
  if (const CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr)
    LoadAutomaticViewConfiguration(app_, doc->GetPathName(), AllPanelViews());
  views_as_opened_ = CaptureViewConfiguration(AllPanelViews());
}

}  // namespace modeller::ui
