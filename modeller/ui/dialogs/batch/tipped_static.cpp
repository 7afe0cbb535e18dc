#include "modeller/ui/dialogs/batch/tipped_static.hpp"

#include <wx/settings.h>

namespace modeller {

namespace {
constexpr int kLineTipOffset = 14;
}

CTippedStatic::CTippedStatic(wxWindow* parent, int id, const wxSize& size)
    : wxGenericStaticText(parent, id, wxString(), wxDefaultPosition, size, wxST_NO_AUTORESIZE) {
  // One line high even while empty, as the toolkit's label is.
  SetMinSize(wxSize(size.x, GetCharHeight() + 2));
  tip_ = new common::CMonitorProbeTip(parent, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
  Bind(wxEVT_MOTION, &CTippedStatic::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CTippedStatic::OnLeave, this);
}

void CTippedStatic::SetTexts(const wxString& shown, const wxString& whole) {
  if (shown != GetLabel()) SetLabel(shown);
  whole_ = whole;
  shortened_ = shown != whole;
  // The tip shown keeps up with the line; a line now whole has none.
  if (!tip_shown_) return;
  if (!shortened_) return HideTip();
  tip_->SetText(whole_);
  tip_->Refresh();
}

void CTippedStatic::OnMotion(wxMouseEvent& e) {
  e.Skip();
  if (!shortened_ || tip_shown_) return;
  tip_->Hide();
  tip_->SetText(whole_);
  tip_->SetTopLeft(ClientToScreen(e.GetPosition()) + wxPoint(kLineTipOffset, kLineTipOffset));
  tip_->Show();
  tip_->Raise();
  tip_->Refresh();
  tip_shown_ = true;
}

void CTippedStatic::OnLeave(wxMouseEvent& e) {
  e.Skip();
  HideTip();
}

void CTippedStatic::HideTip() {
  tip_->SetText(wxString());
  tip_->SetTopLeft({0, 0});
  tip_->Hide();
  tip_shown_ = false;
}

}  // namespace modeller
