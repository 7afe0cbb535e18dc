#include "modeller/ui/monitor/monitor_cursors.hpp"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <functional>

namespace modeller {

namespace {

// A 32 x 32 (cursor) or 16 x 16 (tool) picture on a magenta ground that becomes transparent.
wxImage Drawn(int size, const std::function<void(wxDC&)>& draw) {
  wxBitmap bitmap(size, size, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    draw(dc);
  }
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(255, 0, 255);
  return image;
}

wxCursor CentredCursor(wxImage image) {
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, image.GetWidth() / 2);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, image.GetHeight() / 2);
  return wxCursor(image);
}

void Hand(wxDC& dc, int x, int y, int scale, bool closed) {
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRoundedRectangle(x, y + 4 * scale, 8 * scale, 7 * scale, scale);  // the palm
  const int finger = closed ? 2 * scale : 5 * scale;
  for (int k = 0; k < 4; ++k) dc.DrawRectangle(x + 2 * k * scale, y + 4 * scale - finger, 2 * scale, finger + scale);
  dc.DrawRectangle(x - 2 * scale, y + 6 * scale, 3 * scale, 2 * scale);  // the thumb
}

void Magnifier(wxDC& dc, int x, int y, int r) {
  dc.SetPen(wxPen(*wxBLACK, 2));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawCircle(x, y, r);
  dc.DrawLine(x + r * 7 / 10, y + r * 7 / 10, x + r * 17 / 10, y + r * 17 / 10);
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawLine(x - r / 2, y, x + r / 2 + 1, y);
  dc.DrawLine(x, y - r / 2, x, y + r / 2 + 1);
}

}  // namespace

wxCursor MakeZoomCursor() {
  return CentredCursor(Drawn(32, [](wxDC& dc) {
    Magnifier(dc, 16, 16, 6);
    dc.SetPen(*wxBLACK_PEN);
    // Arrows to the four sides.
    dc.DrawLine(16, 1, 16, 6), dc.DrawLine(14, 3, 16, 1), dc.DrawLine(18, 3, 16, 1);
    dc.DrawLine(1, 16, 6, 16), dc.DrawLine(3, 14, 1, 16), dc.DrawLine(3, 18, 1, 16);
    dc.DrawLine(26, 16, 31, 16), dc.DrawLine(29, 14, 31, 16), dc.DrawLine(29, 18, 31, 16);
    dc.DrawLine(16, 26, 16, 31), dc.DrawLine(14, 29, 16, 31), dc.DrawLine(18, 29, 16, 31);
  }));
}

wxCursor MakeHandCursor(bool closed) {
  return CentredCursor(Drawn(32, [closed](wxDC& dc) { Hand(dc, 10, 8, 2, closed); }));
}

wxBitmap MakeToolImage(MonitorToolImage image) {
  return wxBitmap(Drawn(16, [image](wxDC& dc) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    switch (image) {
      case MonitorToolImage::kCopy:  // two sheets
        dc.DrawRectangle(1, 1, 9, 11);
        dc.DrawRectangle(6, 4, 9, 11);
        for (int y = 7; y <= 12; y += 2) dc.DrawLine(8, y, 13, y);
        break;
      case MonitorToolImage::kPan:
        Hand(dc, 4, 2, 1, false);
        break;
      case MonitorToolImage::kZoom:
        Magnifier(dc, 6, 6, 5);
        break;
      case MonitorToolImage::kReset:  // the full view: a frame with arrows to its corners
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(1, 1, 14, 14);
        dc.DrawLine(4, 4, 12, 12), dc.DrawLine(12, 4, 4, 12);
        break;
    }
  }));
}

}  // namespace modeller
