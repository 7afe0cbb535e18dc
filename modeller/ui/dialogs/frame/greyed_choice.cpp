#include "modeller/ui/dialogs/frame/greyed_choice.hpp"

#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>

namespace modeller {

namespace greyed_choice {
constexpr int kItemHeight = 15;
}  // namespace greyed_choice

CGreyedChoice::CGreyedChoice(wxWindow* parent, int id, const wxArrayString& items)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, items, wxCB_READONLY) {}

void CGreyedChoice::SetGreyed(const std::vector<int>& greyed) {
  if (greyed == greyed_) return;
  greyed_ = greyed;
  Refresh();
}

bool CGreyedChoice::IsGreyed(int item) const { return std::find(greyed_.begin(), greyed_.end(), item) != greyed_.end(); }

void CGreyedChoice::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  if (item == wxNOT_FOUND || item >= static_cast<int>(GetCount())) return;
  const wxColour old_text = dc.GetTextForeground(), old_back = dc.GetTextBackground();
  wxColour text, back;
  if (!IsEnabled()) {
    back = wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVEBORDER);
    text = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  } else if ((flags & wxODCB_PAINTING_SELECTED) != 0) {
    back = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    text = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  } else {
    back = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    text = wxSystemSettings::GetColour(IsGreyed(item) ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_WINDOWTEXT);
  }
  // The control's own face keeps the toolkit's background; the list's rows fill theirs.
  if ((flags & wxODCB_PAINTING_CONTROL) == 0) {
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
  }
  dc.SetTextForeground(text);
  dc.SetTextBackground(back);
  const wxString label = GetString(static_cast<unsigned>(item));
  const wxCoord y = rect.y + (rect.height - dc.GetCharHeight()) / 2;
  dc.DrawText(label, rect.x + 3, y);
  dc.SetTextForeground(old_text);
  dc.SetTextBackground(old_back);
}

wxCoord CGreyedChoice::OnMeasureItem(size_t) const { return std::max(FromDIP(greyed_choice::kItemHeight), GetCharHeight() + 2); }

}  // namespace modeller
