#include "modeller/ui/dialogs/imports/stl_tree_icons.hpp"
#include "modeller/ui/look/icon_strip.hpp"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include <array>

namespace modeller::ui {
namespace {

using namespace stl_tree_icons;

constexpr std::uint32_t kSeeThrough = 0xFF00FF;  // COLORREF of the strips' transparent pixels
constexpr int kKindWidth = kMarkX - 1, kMarkWidth = kWidth - kMarkX;

void Block(wxDC& dc, int x, int y, int w, int h, const wxColour& face) {
  dc.SetPen(wxPen(wxColour(40, 40, 40)));
  dc.SetBrush(wxBrush(face));
  dc.DrawRectangle(x, y, w, h);
}

// Cell 0 the assembly (three stacked blocks), cell 1 a part (one block).
wxBitmap KindStrip() {
  return IconStrip(2, kKindWidth, kHeight, [](wxDC& dc, int k, const wxRect& r) {
    if (k == 0) {
      Block(dc, r.x + 1, r.y + 9, 7, 6, wxColour(70, 120, 210));
      Block(dc, r.x + 8, r.y + 9, 7, 6, wxColour(70, 120, 210));
      Block(dc, r.x + 4, r.y + 2, 8, 7, wxColour(70, 120, 210));
    } else {
      Block(dc, r.x + 2, r.y + 3, 12, 10, wxColour(160, 160, 170));
    }
  });
}

// Cell 0 unselected (nothing), cell 1 the selection mark.
wxBitmap MarkStrip() {
  return IconStrip(2, kMarkWidth, kHeight, [](wxDC& dc, int k, const wxRect& r) {
    if (k == 0) return;
    dc.SetPen(wxPen(kMark));
    dc.SetBrush(wxBrush(kMark));
    dc.DrawRectangle(r.x, r.y + 4, r.width, 8);
  });
}

// An eye: open with a black pupil (drawn), or shut and grey (hidden).
wxBitmap Eye(bool open) {
  wxBitmap eye(16, 15, 24);
  wxMemoryDC dc(eye);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (open) {
    dc.SetPen(wxPen(wxColour(40, 40, 40)));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawEllipse(1, 4, 14, 8);
    dc.SetPen(wxPen(kPupil));
    dc.SetBrush(wxBrush(kPupil));
    dc.DrawCircle(8, 8, 2);
  } else {
    dc.SetPen(wxPen(wxColour(150, 150, 150), 2));
    dc.DrawLine(2, 8, 14, 8);
    dc.DrawLine(4, 9, 3, 12);
    dc.DrawLine(12, 9, 13, 12);
  }
  dc.SelectObject(wxNullBitmap);
  return eye;
}

}  // namespace

bool CStlTreeIcons::Build(wxImageList& items, wxImageList& states) {
  const std::array<common::IconLayer, 2> layers = {
      common::IconLayer{0, wxRect(0, 0, kKindWidth, kHeight), KindStrip(), kSeeThrough},
      common::IconLayer{1, wxRect(kMarkX, 0, kMarkWidth, kHeight), MarkStrip(), kSeeThrough}};
  states.Add(Eye(true));
  states.Add(Eye(false));
  return layered_.Build(items, layers);
}

int CStlTreeIcons::ImageOf(bool assembly, bool selected) const {
  const std::array<int, 2> states = {assembly ? 0 : 1, selected ? 1 : 0};
  return layered_.GetImageIndex(states);
}

}  // namespace modeller::ui
