#include "modeller/ui/dialogs/studies/iconed_status_line.hpp"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace iconed_status_line {
constexpr int kIconSize = 16;
constexpr int kTextLeft = 21;  // the text starts past the icon

// The warning: a yellow triangle with a black mark, in a 16-pixel square.
void DrawWarning(wxDC& dc, int top) {
  const wxPoint triangle[] = {{8, top + 1}, {15, top + 14}, {1, top + 14}};
  dc.SetPen(wxPen(wxColour(120, 90, 0)));
  dc.SetBrush(wxBrush(wxColour(255, 200, 0)));
  dc.DrawPolygon(3, triangle);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.DrawRectangle(7, top + 5, 2, 5);
  dc.DrawRectangle(7, top + 11, 2, 2);
}
}  // namespace iconed_status_line

CIconedStatusLineWnd::CIconedStatusLineWnd(wxWindow* parent, wxWindowID id)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  SetInitialSize(DoGetBestSize());
}

wxSize CIconedStatusLineWnd::DoGetBestSize() const {
  return wxSize(200, std::max(iconed_status_line::kIconSize, GetCharHeight()) + 2);
}

void CIconedStatusLineWnd::SetText(const std::string& text) {
  const int icon = text.empty() ? -1 : kWarningIcon;
  if (text == text_ && icon == icon_) return;
  text_ = text;
  icon_ = icon;
  SetToolTip(text_.empty() ? wxString() : gui::ToWx(text_));
  Refresh();
}

void CIconedStatusLineWnd::OnPaint() {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc, GetClientSize());
}

void CIconedStatusLineWnd::Draw(wxDC& dc, const wxSize& size) const {
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU)));
  dc.Clear();
  if (icon_ == kWarningIcon) iconed_status_line::DrawWarning(dc, (size.GetHeight() - iconed_status_line::kIconSize) / 2);
  if (text_.empty()) return;
  dc.SetFont(GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT));
  const int width = size.GetWidth() - iconed_status_line::kTextLeft;
  const wxString shown = wxControl::Ellipsize(gui::ToWx(text_), dc, wxELLIPSIZE_END, width > 0 ? width : 0);
  dc.DrawText(shown, iconed_status_line::kTextLeft, (size.GetHeight() - dc.GetCharHeight()) / 2);
}

}  // namespace modeller
