#include "modeller/ui/shell/painting_combo.hpp"

#include <wx/dc.h>

#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

// The profile keeps colours as 0x00BBGGRR.
wxColour FromColorRef(std::uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

CComboBoxPainting::CComboBoxPainting(wxWindow* parent, int id, CMruPainting& paintings, CListenerList& listeners,
                                     std::function<void()> paint)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(80, -1), 0, nullptr, wxCB_READONLY),
      paintings_(paintings),
      listeners_(listeners),
      paint_(std::move(paint)) {
  SetPopupMaxHeight(150);
  listeners_.Add(this);
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
    const int n = e.GetSelection();
    if (n < 0) return;
    paintings_.MoveToFront(static_cast<std::size_t>(n));  // its broadcast syncs this list
    if (paint_) paint_();
  });
  SyncEntries();
}

CComboBoxPainting::~CComboBoxPainting() { listeners_.Remove(this); }

void CComboBoxPainting::OnUpdate(const void*, std::uint64_t hint, CNodeObj*) {
  if ((hint & kRecentPaintingsHint) != 0) SyncEntries();
}

void CComboBoxPainting::SyncEntries() {
  const unsigned wanted = static_cast<unsigned>(paintings_.Count());
  while (GetCount() < wanted) Append(wxEmptyString);
  while (GetCount() > wanted) Delete(GetCount() - 1);
  if (wanted > 0) SetSelection(0);
  Refresh();
}

void CComboBoxPainting::DrawEntry(wxDC& dc, const wxRect& rect, int n) const {
  dc.SetPen(*wxGREY_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(rect);
  wxRect inside = rect;
  inside.Deflate(2);
  if (n < 0 || static_cast<std::size_t>(n) >= paintings_.Count()) return;
  if (paintings_.IsTexture(static_cast<std::size_t>(n))) {
    dc.DrawText(gui::ToWx(paintings_.GetTexture(static_cast<std::size_t>(n))->name()), inside.x, inside.y - 1);
    return;
  }
  const wxColour colour = FromColorRef(paintings_.GetColor(static_cast<std::size_t>(n)));
  dc.SetPen(wxPen(colour));
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(inside);
}

void CComboBoxPainting::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int) const { DrawEntry(dc, rect, item); }

}  // namespace modeller::ui
