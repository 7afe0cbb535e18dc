#include "common/ui/probe_tip.hpp"

#include <wx/dcclient.h>

namespace common {

CMonitorProbeTip::CMonitorProbeTip(wxWindow* parent, const wxColour& background)
    : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(25, 25), wxBORDER_SIMPLE), background_(background) {
  Hide();
  Bind(wxEVT_PAINT, &CMonitorProbeTip::OnPaint, this);
}

void CMonitorProbeTip::Draw(wxDC& dc) {
  dc.SetFont(*wxSWISS_FONT);
  const wxSize text = dc.GetTextExtent(text_);
  const wxSize want(text.x + 10, text.y + 5);
  if (GetSize() != want || GetScreenPosition() != top_left_)
    SetSize(GetParent()->ScreenToClient(top_left_).x, GetParent()->ScreenToClient(top_left_).y, want.x, want.y);
  const wxSize client = GetClientSize();
  dc.SetBrush(wxBrush(background_));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(0, 0, client.x, client.y);
  dc.SetTextForeground(*wxBLACK);
  dc.DrawLabel(text_, wxRect(0, 0, client.x, client.y), wxALIGN_CENTRE);
}

void CMonitorProbeTip::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}

}  // namespace common
