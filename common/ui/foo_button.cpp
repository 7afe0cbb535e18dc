#include "common/ui/foo_button.hpp"

#include <wx/dcmemory.h>

namespace common {

namespace {
constexpr int kArrowWidth = 9, kArrowHeight = 6;
}  // namespace

wxBitmap FooButton::ArrowBitmap() {
  wxBitmap bitmap(kArrowWidth, kArrowHeight, 24);
  {
    wxMemoryDC dc(bitmap);
    const wxColour magenta(0xFF, 0x00, 0xFF);
    dc.SetBackground(wxBrush(magenta));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    // Rows narrowing downwards, one pixel each side per row.
    for (int row = 0; row < kArrowHeight - 1; ++row) dc.DrawLine(row, row + 1, kArrowWidth - row, row + 1);
  }
  bitmap.SetMask(new wxMask(bitmap, wxColour(0xFF, 0x00, 0xFF)));
  return bitmap;
}

FooButton::FooButton(wxWindow* parent, wxWindowID id) : wxBitmapButton(parent, id, ArrowBitmap()) {}

}  // namespace common
