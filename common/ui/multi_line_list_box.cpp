#include "common/ui/multi_line_list_box.hpp"

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace common {

CMultiLineListBox::CMultiLineListBox(wxWindow* parent, wxWindowID id)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN) {
  // A new width rewraps every item.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    RefreshAll();
    SetItemCount(items_.size());
    e.Skip();
  });
}

void CMultiLineListBox::AddItem(const std::string& text, const wxColour& background) {
  items_.push_back({wxString::FromUTF8(text), background});
  SetItemCount(items_.size());
  RefreshAll();
}

void CMultiLineListBox::ClearItems() {
  items_.clear();
  SetItemCount(0);
  RefreshAll();
}

int CMultiLineListBox::TextWidth() const { return std::max(GetClientSize().x - 2 * kMargin, 20); }

std::vector<wxString> CMultiLineListBox::WrappedLines(std::size_t item) const {
  std::vector<wxString> lines;
  if (item >= items_.size()) return lines;
  wxClientDC dc(const_cast<CMultiLineListBox*>(this));
  dc.SetFont(GetFont());
  const int width = TextWidth();
  wxString line;
  // Words go onto the line while they fit; a word wider than the line stands alone on its own.
  for (const wxString& word : wxSplit(items_[item].text, ' ', '\0')) {
    const wxString tried = line.empty() ? word : line + " " + word;
    if (!line.empty() && dc.GetTextExtent(tried).x > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = tried;
    }
  }
  lines.push_back(line);
  return lines;
}

wxCoord CMultiLineListBox::OnMeasureItem(size_t n) const {
  wxClientDC dc(const_cast<CMultiLineListBox*>(this));
  dc.SetFont(GetFont());
  return static_cast<wxCoord>(WrappedLines(n).size()) * dc.GetCharHeight() + 2 * kMargin;
}

void CMultiLineListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
  const bool selected = IsSelected(n);
  const wxColour colour =
      selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : (n < items_.size() ? items_[n].background : *wxWHITE);
  dc.SetBrush(wxBrush(colour));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
}

void CMultiLineListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  dc.SetFont(GetFont());
  dc.SetTextForeground(IsSelected(n) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT) : *wxBLACK);
  int y = rect.y + kMargin;
  for (const wxString& line : WrappedLines(n)) {
    dc.DrawText(line, rect.x + kMargin, y);
    y += dc.GetCharHeight();
  }
}

}  // namespace common
