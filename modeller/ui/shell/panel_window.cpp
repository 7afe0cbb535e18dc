#include "modeller/ui/shell/panel_window.hpp"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

CPlaceholderView::CPlaceholderView(wxWindow* parent, int type)
    : wxWindow(parent, type + 1, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      type_(type) {
  // View colour kind 0: the views' background.
  SetBackgroundColour(*wxWHITE);
  Bind(wxEVT_PAINT, &CPlaceholderView::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    SetFocus();
    e.Skip();
  });
}

void CPlaceholderView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(gui::ToWx(PanelViewTypeName(type_)), 4, 2);
  if (HasFocus()) {
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxSize s = GetClientSize();
    dc.DrawRectangle(0, 0, s.x, s.y);
  }
}

CMultiPanelWnd::CMultiPanelWnd(wxWindow* parent, const FrameLayoutSettings& layout)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN), layout_(layout.panel_layout) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
  for (int i = 0; i < 4; ++i) {
    views_[i] = new CPlaceholderView(this, layout.panel_types[i]);
    const int index = i;
    views_[i]->Bind(wxEVT_SET_FOCUS, [this, index](wxFocusEvent& e) {
      active_ = index;
      for (CPlaceholderView* v : views_) v->Refresh();
      e.Skip();
    });
  }
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    LayoutCurrent();
    e.Skip();
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { views_[active_]->SetFocus(); });
}

int CMultiPanelWnd::PanelType(int index) const { return index >= 0 && index < 4 ? views_[index]->Type() : -1; }
CPlaceholderView* CMultiPanelWnd::Panel(int index) const { return index >= 0 && index < 4 ? views_[index] : nullptr; }

void CMultiPanelWnd::LayoutCurrent() {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  const PanelRect client{0, 0, size.x, size.y};
  rects_ = maximised_ ? LayOutMaximised(client, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this))
                      : LayOutPanels(layout_, client, rects_);
  for (int i = 0; i < 4; ++i) {
    const PanelRect& r = rects_[i];
    views_[i]->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  ShowPanels();
  Refresh();
}

void CMultiPanelWnd::ShowPanels() {
  const int count = PanelCount(layout_);
  for (int i = 0; i < 4; ++i) views_[i]->Show(maximised_ ? i == active_ : i < count);
}

void CMultiPanelWnd::ActivatePanel(int index) {
  if (index < 0 || index >= 4) return;
  active_ = index;
  if (maximised_) ShowPanels();
  views_[index]->SetFocus();
}

void CMultiPanelWnd::SetPanelLayout(int layout) {
  if (!maximised_) layout_ = layout;
  LayoutCurrent();
}

void CMultiPanelWnd::SetPanelViewType(int index, int type) {
  if (index < 0 || index >= 4 || type < 0 || type >= kPanelViewTypes) return;
  const bool was_active = index == active_;
  CPlaceholderView* old = views_[index];
  views_[index] = new CPlaceholderView(this, type);
  views_[index]->Bind(wxEVT_SET_FOCUS, [this, index](wxFocusEvent& e) {
    active_ = index;
    e.Skip();
  });
  LayoutCurrent();
  old->Destroy();
  if (was_active) views_[index]->SetFocus();
}

void CMultiPanelWnd::ToggleMaximize() {
  maximised_ = !maximised_;
  LayoutCurrent();
}

void CMultiPanelWnd::CycleFocus(bool backward) { ActivatePanel(NextPanel(active_, PanelCount(layout_), backward)); }

}  // namespace modeller::ui
