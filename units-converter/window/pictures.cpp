#include "window/pictures.hpp"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/icon.h>

namespace unitra::window {

namespace {

const wxColour kBand(kLogoRed, kLogoGreen, kLogoBlue);
const wxColour kMark(0xF2, 0xB1, 0x34);

// A ruler along the bottom: a tick every tenth of the width, longer at the middle.
void DrawScale(wxDC& dc, const wxSize& size) {
  dc.SetPen(wxPen(kMark, 1));
  const int base = size.y - 2;
  dc.DrawLine(2, base, size.x - 2, base);
  for (int i = 0; i <= 10; ++i) {
    const int x = 2 + (size.x - 4) * i / 10;
    const int length = i == 5 ? size.y / 4 : size.y / 8;
    dc.DrawLine(x, base, x, base - length);
  }
}

}  // namespace

wxBitmap DrawLogo(const wxSize& size) {
  wxBitmap bitmap(size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(kBand));
  dc.Clear();
  DrawScale(dc, size);
  wxFont font(wxFontInfo(std::max(8, size.y / 3)).Bold().Family(wxFONTFAMILY_SWISS));
  dc.SetFont(font);
  dc.SetTextForeground(*wxWHITE);
  const wxString name = "Unitra";
  const wxSize text = dc.GetTextExtent(name);
  dc.DrawText(name, (size.x - text.x) / 2, std::max(0, (size.y - text.y) / 2 - size.y / 8));
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxIconBundle DrawIcons() {
  wxIconBundle icons;
  for (int side : {16, 32}) {
    wxBitmap bitmap(side, side, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(kBand));
      dc.Clear();
      // Two arrows, one each way: a value converted both ways.
      dc.SetPen(wxPen(kMark, std::max(1, side / 10)));
      const int a = side / 4, b = side - side / 4, m1 = side / 3, m2 = side - side / 3;
      dc.DrawLine(a, m1, b, m1);
      dc.DrawLine(b, m1, b - side / 6, m1 - side / 6);
      dc.DrawLine(b, m2, a, m2);
      dc.DrawLine(a, m2, a + side / 6, m2 + side / 6);
    }
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    icons.AddIcon(icon);
  }
  return icons;
}

}  // namespace unitra::window
