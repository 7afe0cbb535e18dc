// The main window's client area: four panels of model views in one of five layouts, or the
// active one alone. The views come from the window's view maker; without one, each panel holds
// a placeholder view that shows its view's name and takes the focus.
#pragma once

#include <wx/window.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "modeller/app/frame_layout.hpp"
#include "modeller/commands/configure_panels.hpp"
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

class CMultiPanelWnd;

// The strip of "Panel 1" to "Panel n" above a maximised panel; a click activates that panel.
class CSwitchBar : public wxWindow {
 public:
  explicit CSwitchBar(CMultiPanelWnd* owner);
  void SetButtonCount(int count);
  void SetActiveButton(int index);
  int ButtonCount() const { return static_cast<int>(captions_.size()); }
  int ActiveButton() const { return active_; }
  int ButtonWidth() const { return button_width_; }

 private:
  void OnPaint(wxPaintEvent& event);
  CMultiPanelWnd* owner_;
  std::vector<std::string> captions_;
  int active_ = 0;
  int button_width_ = 0;
};

class CMultiPanelWnd : public wxWindow, public IPanelHolder {
 public:
  // A panel's view of a view type (0-5 the projections, 6 the 3D view), made with the given id.
  using ViewMaker = std::function<wxWindow*(wxWindow* parent, wxWindowID id, int type)>;

  // The layout, the default layout and the panels' view types and default view types from
  // `layout`, a bad one taking its default.
  CMultiPanelWnd(wxWindow* parent, const FrameLayoutSettings& layout, ViewMaker make_view = nullptr);

  int PanelLayout() const override { return layout_; }
  int DefaultPanelLayout() const override { return default_layout_; }
  int ActivePanel() const override { return active_; }
  bool IsMaximised() const { return maximised_; }
  int PanelType(int index) const override;
  int DefaultPanelType(int index) const override;
  wxWindow* Panel(int index) const;
  void ActivatePanel(int index) override;
  void SetPanelLayout(int layout) { SetPanelLayout(layout, false); }
  void SetPanelLayout(int layout, bool as_default) override;
  void SetPanelViewType(int index, int type) override;
  void SetDefaultPanelType(int index, int type) override;
  void LeaveMaximised() override;
  void ToggleMaximize();
  // Ctrl+Tab, Ctrl+F6 (backward with Shift).
  void CycleFocus(bool backward);
  const PanelRects& Rects() const { return rects_; }
  CSwitchBar* SwitchBar() const { return switch_bar_; }
  void LayoutCurrent();

 private:
  void ShowPanels();
  wxWindow* MakeView(int index, int type);
  ViewMaker make_view_;
  std::array<wxWindow*, 4> views_{};
  std::array<int, 4> types_{};
  std::array<int, 4> default_types_{};
  CSwitchBar* switch_bar_ = nullptr;
  PanelRects rects_{};
  int layout_ = 0;
  int default_layout_ = 0;
  int active_ = 0;
  bool maximised_ = false;
};

}  // namespace modeller::ui
