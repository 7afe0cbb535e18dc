// The main window's client area: four panels of model views in one of five layouts, or the
// active one alone. Until the model views come, each panel holds a placeholder view that shows
// its view's name and takes the focus.
#pragma once

#include <wx/window.h>

#include <array>
#include <functional>

#include "modeller/app/frame_layout.hpp"
#include "modeller/commands/panel_layouts.hpp"

namespace modeller::ui {

class CPlaceholderView : public wxWindow {
 public:
  CPlaceholderView(wxWindow* parent, int type);
  int Type() const { return type_; }

 private:
  void OnPaint(wxPaintEvent& event);
  int type_;
};

class CMultiPanelWnd : public wxWindow {
 public:
  // The layout and the panels' view types from `layout`, a bad one taking its default.
  CMultiPanelWnd(wxWindow* parent, const FrameLayoutSettings& layout);

  int Layout() const { return layout_; }
  int ActivePanel() const { return active_; }
  bool IsMaximised() const { return maximised_; }
  int PanelType(int index) const;
  CPlaceholderView* Panel(int index) const;
  void ActivatePanel(int index);
  void SetPanelLayout(int layout);
  void SetPanelViewType(int index, int type);
  void ToggleMaximize();
  // Ctrl+Tab, Ctrl+F6 (backward with Shift).
  void CycleFocus(bool backward);
  const PanelRects& Rects() const { return rects_; }
  void LayoutCurrent();

 private:
  void ShowPanels();
  std::array<CPlaceholderView*, 4> views_{};
  PanelRects rects_{};
  int layout_ = 0;
  int active_ = 0;
  bool maximised_ = false;
};

}  // namespace modeller::ui
