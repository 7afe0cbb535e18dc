#include "modeller/ui/dialogs/studies/two_line_header.hpp"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace two_line_header {
constexpr int kPadding = 4;
constexpr int kMark = 4;  // half the sort triangle's base
}  // namespace two_line_header

CTwoLineHeader::CTwoLineHeader(wxWindow* parent, wxWindowID id, std::function<void(int column)> clicked)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), clicked_(std::move(clicked)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    const int column = ColumnAt(e.GetX());
    if (column >= 0 && clicked_) clicked_(column);
  });
  SetInitialSize(DoGetBestSize());
}

wxSize CTwoLineHeader::DoGetBestSize() const {
  return wxSize(100, 2 * GetCharHeight() + 2 * two_line_header::kPadding);
}

void CTwoLineHeader::SetColumns(std::vector<std::string> captions, std::vector<int> widths) {
  if (captions == captions_ && widths == widths_) return;
  captions_ = std::move(captions);
  widths_ = std::move(widths);
  Refresh();
}

void CTwoLineHeader::SetSortMark(int column, bool ascending) {
  if (column == sorted_ && ascending == ascending_) return;
  sorted_ = column;
  ascending_ = ascending;
  Refresh();
}

void CTwoLineHeader::SetScrollOffset(int x) {
  if (x == offset_) return;
  offset_ = x;
  Refresh();
}

int CTwoLineHeader::ColumnAt(int x) const {
  int left = -offset_;
  for (std::size_t c = 0; c < widths_.size(); ++c) {
    if (x >= left && x < left + widths_[c]) return static_cast<int>(c);
    left += widths_[c];
  }
  return -1;
}

int CTwoLineHeader::CaptionWidth(const std::string& caption) const {
  int widest = 0;
  for (std::size_t from = 0;;) {
    const std::size_t cut = caption.find('\n', from);
    widest = std::max(widest, GetTextExtent(gui::ToWx(caption.substr(from, cut - from))).x);
    if (cut == std::string::npos) break;
    from = cut + 1;
  }
  return widest + 3 * two_line_header::kPadding + 2 * two_line_header::kMark;
}

void CTwoLineHeader::OnPaint() {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  const int line = dc.GetCharHeight();
  int left = -offset_;
  for (std::size_t c = 0; c < widths_.size() && c < captions_.size(); ++c) {
    const wxRect cell(left, 0, widths_[c], size.GetHeight());
    wxRendererNative::Get().DrawHeaderButton(this, dc, cell);
    dc.SetClippingRegion(cell);
    const std::string& caption = captions_[c];
    const std::size_t cut = caption.find('\n');
    const std::string first = caption.substr(0, cut);
    dc.DrawText(gui::ToWx(first), left + two_line_header::kPadding, two_line_header::kPadding);
    if (cut != std::string::npos)
      dc.DrawText(gui::ToWx(caption.substr(cut + 1)), left + two_line_header::kPadding, two_line_header::kPadding + line);
    if (static_cast<int>(c) == sorted_) {
      // A triangle at the caption's right end: up ascending, down descending.
      const int x = left + widths_[c] - two_line_header::kPadding - two_line_header::kMark;
      const int y = size.GetHeight() / 2;
      const int k = two_line_header::kMark;
      const wxPoint up[] = {{x - k, y + k / 2}, {x + k, y + k / 2}, {x, y - k / 2}};
      const wxPoint down[] = {{x - k, y - k / 2}, {x + k, y - k / 2}, {x, y + k / 2}};
      dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawPolygon(3, ascending_ ? up : down);
    }
    dc.DestroyClippingRegion();
    left += widths_[c];
  }
}

}  // namespace modeller
