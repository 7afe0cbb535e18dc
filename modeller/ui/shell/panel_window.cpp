#include "modeller/ui/shell/panel_window.hpp"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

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

CSwitchBar::CSwitchBar(CMultiPanelWnd* owner)
    : wxWindow(owner, 10, wxPoint(0, 0), wxSize(100, 16), wxFULL_REPAINT_ON_RESIZE), owner_(owner) {
  Hide();
  Bind(wxEVT_PAINT, &CSwitchBar::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    // The width follows the captions; a bar sized to nothing keeps the one it had.
    if (e.GetSize().x > 0 && e.GetSize().y > 0) {
      int widest = 0;
      for (const std::string& caption : captions_) widest = std::max(widest, GetTextExtent(gui::ToWx(caption)).x);
      button_width_ = widest + 12;
    }
    e.Skip();
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    const int index = SwitchButtonAt(e.GetX(), button_width_, ButtonCount());
    if (index >= 0) owner_->ActivatePanel(index);
  });
}

void CSwitchBar::SetButtonCount(int count) {
  captions_ = SwitchBarCaptions(count);
  active_ = 0;
  int widest = 0;
  for (const std::string& caption : captions_) widest = std::max(widest, GetTextExtent(gui::ToWx(caption)).x);
  button_width_ = widest + 12;
  Refresh();
}

void CSwitchBar::SetActiveButton(int index) {
  active_ = index;
  Refresh();
}

void CSwitchBar::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  const int h = size.y - 3;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.DrawRectangle(0, 1, size.x, h);
  dc.SetFont(GetFont());
  int x = 0;
  for (int i = 0; i < ButtonCount(); ++i, x += button_width_) {
    if (i == active_) {
      dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
      dc.DrawRectangle(x + 1, 1, button_width_ - 3, h);
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    } else {
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    }
    const wxString caption = gui::ToWx(captions_[static_cast<std::size_t>(i)]);
    dc.DrawText(caption, x + (button_width_ - GetTextExtent(caption).x) / 2, 2);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(x + button_width_ - 2, 1, x + button_width_ - 2, 1 + h);
    dc.SetPen(*wxTRANSPARENT_PEN);
  }
}

CMultiPanelWnd::CMultiPanelWnd(wxWindow* parent, const FrameLayoutSettings& layout, ViewMaker make_view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN),
      make_view_(std::move(make_view)),
      layout_(layout.panel_layout),
      default_layout_(layout.second_panel_layout >= 0 && layout.second_panel_layout < ConfigurePanelsFields::kLayouts
                          ? layout.second_panel_layout
                          : 0) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
  for (int i = 0; i < 4; ++i) SetDefaultPanelType(i, layout.default_panel_types[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 4; ++i) views_[i] = MakeView(i, layout.panel_types[i]);
  switch_bar_ = new CSwitchBar(this);
  switch_bar_->SetButtonCount(PanelCount(layout_));
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    LayoutCurrent();
    e.Skip();
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { views_[active_]->SetFocus(); });
}

wxWindow* CMultiPanelWnd::MakeView(int index, int type) {
  types_[static_cast<std::size_t>(index)] = type;
  wxWindow* view = make_view_ ? make_view_(this, type + 1, type) : new CPlaceholderView(this, type);
  view->Bind(wxEVT_SET_FOCUS, [this, index](wxFocusEvent& e) {
    active_ = index;
    switch_bar_->SetActiveButton(index);
    for (wxWindow* v : views_)
      if (v != nullptr) v->Refresh();
    e.Skip();
  });
  return view;
}

int CMultiPanelWnd::PanelType(int index) const { return index >= 0 && index < 4 ? types_[index] : -1; }
int CMultiPanelWnd::DefaultPanelType(int index) const { return index >= 0 && index < 4 ? default_types_[index] : -1; }

void CMultiPanelWnd::SetDefaultPanelType(int index, int type) {
  if (index >= 0 && index < 4 && type >= 0 && type < kPanelViewTypes) default_types_[static_cast<std::size_t>(index)] = type;
}

wxWindow* CMultiPanelWnd::Panel(int index) const { return index >= 0 && index < 4 ? views_[index] : nullptr; }

void CMultiPanelWnd::LayoutCurrent() {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  const PanelRect client{0, 0, size.x, size.y};
  const int bar = std::max(16, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
  rects_ = maximised_ ? LayOutMaximised(client, bar) : LayOutPanels(layout_, client, rects_);
  if (maximised_) switch_bar_->SetSize(0, 0, size.x, bar);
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
  switch_bar_->Show(maximised_);
}

void CMultiPanelWnd::ActivatePanel(int index) {
  if (index < 0 || index >= 4) return;
  active_ = index;
  switch_bar_->SetActiveButton(index);
  if (maximised_) ShowPanels();
  views_[index]->SetFocus();
}

void CMultiPanelWnd::SetPanelLayout(int layout, bool as_default) {
  if (as_default) {
    if (layout >= 0 && layout < ConfigurePanelsFields::kLayouts) default_layout_ = layout;
    return;
  }
  if (!maximised_) {
    const bool count_changed = PanelCount(layout) != PanelCount(layout_);
    layout_ = layout;
    if (count_changed) switch_bar_->SetButtonCount(PanelCount(layout_));
    if (active_ >= PanelCount(layout_)) active_ = 0;
  }
  LayoutCurrent();
}

void CMultiPanelWnd::SetPanelViewType(int index, int type) {
  if (index < 0 || index >= 4 || type < 0 || type >= kPanelViewTypes) return;
  const bool was_active = index == active_;
  wxWindow* old = views_[index];
  if (was_active) ActivatePanel(NextPanel(index, PanelCount(layout_), false));
  views_[index] = MakeView(index, type);
  LayoutCurrent();
  old->Destroy();
  if (was_active) ActivatePanel(index);
}

void CMultiPanelWnd::ToggleMaximize() {
  maximised_ = !maximised_;
  if (!maximised_) switch_bar_->SetButtonCount(PanelCount(layout_));
  switch_bar_->SetActiveButton(active_);
  LayoutCurrent();
}

void CMultiPanelWnd::LeaveMaximised() {
  if (maximised_) ToggleMaximize();
}

void CMultiPanelWnd::CycleFocus(bool backward) { ActivatePanel(NextPanel(active_, PanelCount(layout_), backward)); }

}  // namespace modeller::ui
