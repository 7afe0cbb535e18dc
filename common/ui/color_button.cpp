#include "common/ui/color_button.hpp"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "platform/gui/app.hpp"

namespace common {

namespace {
wxColour FromRef(ColorRef c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>(r) | static_cast<ColorRef>(g) << 8 | static_cast<ColorRef>(b) << 16;
}
}  // namespace

CustomColors& DefaultCustomColors() {
  static CustomColors colors = {Rgb(96, 96, 96),    Rgb(0, 96, 96),     Rgb(160, 160, 128), Rgb(112, 160, 192),
                                Rgb(39, 194, 233),  Rgb(190, 109, 228), Rgb(9, 219, 162),   Rgb(85, 175, 69),
                                Rgb(200, 111, 72),  Rgb(231, 193, 46),  Rgb(247, 248, 199), Rgb(206, 174, 242),
                                Rgb(91, 145, 130),  Rgb(193, 251, 106), Rgb(219, 240, 251), Rgb(240, 240, 224)};
  return colors;
}

CColorButton::CColorButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS), custom_(&DefaultCustomColors()) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Draw(dc, GetClientRect(), HasFocus(), pressed_);
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    pressed_ = true;
    SetFocus();
    Refresh();
    e.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    bool was_pressed = pressed_;
    pressed_ = false;
    Refresh();
    if (was_pressed && GetClientRect().Contains(e.GetPosition())) Click();
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_SPACE || e.GetKeyCode() == WXK_RETURN) {
      Click();
    } else {
      e.Skip();
    }
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
}

void CColorButton::SetColor(ColorRef color) {
  if (color == color_) return;
  color_ = color;
  Refresh();
}

void CColorButton::Click() {
  if (editable) {
    std::optional<ColorRef> chosen;
    gui::TheApp().RunWithFramesDisabled([&] { chosen = gui::TheApp().GetPrompt().ChooseColour(color_, *custom_, this); });
    if (!chosen) return;  // Cancel: the parent hears nothing
    SetColor(*chosen);
  }
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}

void CColorButton::Draw(wxDC& dc, wxRect r, bool focused, bool pressed) const {
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const bool disabled = !IsThisEnabled();
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  if (focused) {
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
    dc.DrawRectangle(r);
    r.Deflate(1);
  }
  if (pressed) {
    dc.SetPen(wxPen(shadow));
    dc.DrawRectangle(r);
    r.Deflate(1);
    dc.SetPen(wxPen(face));
    dc.DrawRectangle(r);
    r.Deflate(1);
  } else {
    dc.SetPen(wxPen(shadow));
    dc.DrawRectangle(r);
    r.Deflate(1);
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(face));
  dc.DrawRectangle(r);
  r.Deflate(focused ? 1 : 2);
  if (pressed) r.Offset(1, 1);
  // "..." at the right, greyed when disabled.
  dc.SetFont(GetFont());
  const wxString dots = "...";
  wxSize extent = dc.GetTextExtent(dots);
  dc.SetTextForeground(wxSystemSettings::GetColour(disabled ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_BTNTEXT));
  dc.DrawText(dots, r.GetRight() + 1 - extent.x - 4, r.GetTop());
  if (focused) {
    wxRect focus(r.GetRight() + 1 - (extent.x + 8) + 2, r.GetTop() + 2, extent.x + 8 - 4, r.GetHeight() - 4);
    wxRendererNative::Get().DrawFocusRect(const_cast<CColorButton*>(this), dc, focus);
  }
  // The swatch: what is left of the "..." part, framed; empty when disabled.
  r.width -= extent.x + 8;
  if (r.width <= 0 || r.height <= 0) return;
  dc.SetPen(wxPen(shadow));
  dc.SetBrush(disabled ? wxBrush(face) : wxBrush(FromRef(color_)));
  dc.DrawRectangle(r);
}

}  // namespace common
