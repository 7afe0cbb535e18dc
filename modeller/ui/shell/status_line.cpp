#include "modeller/ui/shell/status_line.hpp"

#include <wx/dcmemory.h>

#include <algorithm>
#include <stdexcept>

#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

constexpr int kCheckPaneWidth = 80;
constexpr int kKeyPaneWidth = 40;
// A pane's room beside its text: its borders and the toolkit's margins either side, so that the
// text shows whole rather than cut with an ellipsis.
constexpr int kPaneMargins = 8;
// Left free at the right end: the size grip's corner.
constexpr int kGripRoom = 40;

}  // namespace

CStatusLine::CStatusLine(wxWindow* frame) : wxStatusBar(frame, wxID_ANY) {
  key_width_ = std::max(kKeyPaneWidth, GetTextExtent("SCRL").x + kPaneMargins);
  const int widths[kStatusPaneCount] = {350, 350, -1, check_width_, key_width_, key_width_, key_width_};
  SetFieldsCount(kStatusPaneCount, widths);
  wxStatusBar::SetStatusText("CAP", 4);
  wxStatusBar::SetStatusText("NUM", 5);
  wxStatusBar::SetStatusText("SCRL", 6);
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    wxRect pane;
    if (GetFieldRect(kCheckPane, pane) && pane.Contains(e.GetPosition()) && on_check_pane_double_click)
      on_check_pane_double_click();
  });
  icon_ = new wxStaticBitmap(this, wxID_ANY, IconPicture(CheckIndicator::Icon::none));
  icon_->Hide();
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    PlaceIcon();
    e.Skip();
  });
}

void CStatusLine::RecalcPaneWidths(int frame_width) {
  frame_width_ = frame_width;
  const auto text = StatusTextPaneWidths(frame_width, check_width_ + 3 * key_width_ + kGripRoom);
  const int widths[kStatusPaneCount] = {text[0], text[1], text[2], check_width_, key_width_, key_width_, key_width_};
  SetStatusWidths(kStatusPaneCount, widths);
  PlaceIcon();
}

void CStatusLine::SetPaneText(int pane, const std::string& text) {
  if (pane < 0 || pane >= kStatusPaneCount) return;
  SetStatusText(gui::ToWx(text), pane);
}

void CStatusLine::ClearPanes() {
  for (int pane = 0; pane < 3; ++pane) SetStatusText(wxString(), pane);
}

void CStatusLine::ShowCellCount(std::int64_t cells, const std::int32_t counts[3]) {
  std::locale user = std::locale::classic();
  try {
    user = std::locale("");
  } catch (const std::runtime_error&) {
    // A locale the system does not know: the digits ungrouped.
  }
  SetPaneText(0, CellCountText(cells, counts[0], counts[1], counts[2], user));
}

void CStatusLine::SetCheckResults(std::int32_t conflicts, std::int32_t warnings) {
  check_ = CheckResultsIndicator(conflicts, warnings);
  // The icon's room before the text.
  const wxString shown = check_.text.empty() ? wxString() : gui::ToWx("     " + check_.text);
  SetStatusText(shown, kCheckPane);
  const int width = std::max(kCheckPaneWidth, GetTextExtent(shown).x + kPaneMargins);
  if (width != check_width_) {
    check_width_ = width;
    RecalcPaneWidths(frame_width_ > 0 ? frame_width_ : GetSize().x);
  }
  icon_->SetBitmap(IconPicture(check_.icon));
  icon_->Show(check_.icon != CheckIndicator::Icon::none);
  PlaceIcon();
}

wxBitmap CStatusLine::IconPicture(CheckIndicator::Icon icon) {
  // Drawn anew, 16 x 16: a red disc for conflicts, an amber triangle for warnings.
  wxBitmap picture(16, 16, 24);
  wxMemoryDC dc(picture);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  if (icon == CheckIndicator::Icon::conflict) {
    dc.SetBrush(wxBrush(wxColour(220, 0, 0)));
    dc.SetPen(wxPen(wxColour(120, 0, 0)));
    dc.DrawEllipse(2, 2, 12, 12);
  } else if (icon == CheckIndicator::Icon::warning) {
    dc.SetBrush(wxBrush(wxColour(240, 180, 0)));
    dc.SetPen(wxPen(wxColour(120, 90, 0)));
    const wxPoint triangle[3] = {{8, 1}, {1, 14}, {15, 14}};
    dc.DrawPolygon(3, triangle);
  }
  dc.SelectObject(wxNullBitmap);
  return picture;
}

void CStatusLine::PlaceIcon() {
  wxRect pane;
  if (!GetFieldRect(kCheckPane, pane)) return;
  icon_->Move(pane.x + 2, pane.y + (pane.height - 16) / 2);
}

}  // namespace modeller::ui
