#include "controls/drawing.hpp"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace viewer::controls {

void DrawArrowHead(wxDC& dc, int x, int y, double dx, double dy, double head) {
  const int ex = x + static_cast<int>(std::lround(dx)), ey = y + static_cast<int>(std::lround(dy));
  if (ex != x || ey != y) dc.DrawLine(x, y, ex, ey);
  const double length = std::hypot(dx, dy);
  if (head < 1 || length == 0 || !std::isfinite(length)) return;
  const double ux = dx / length, uy = dy / length;
  const double nx = uy, ny = -ux;
  const auto round = [](double v) { return static_cast<int>(std::lround(v)); };
  const wxPoint corners[3] = {{round(ex + 0.33 * head * nx), round(ey + 0.33 * head * ny)},
                              {round(ex + head * ux), round(ey + head * uy)},
                              {round(ex - 0.33 * head * nx), round(ey - 0.33 * head * ny)}};
  dc.DrawPolygon(3, corners);
}

void DrawRectangleFromPoints(wxDC& dc, const wxPoint& a, const wxPoint& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  dc.DrawRectangle(left, top, std::max(a.x, b.x) - left + 1, std::max(a.y, b.y) - top + 1);
}

void DrawCrosshair(wxDC& dc, const PixelRect& rect, const wxPoint& point, const wxBrush* brush,
                   wxRasterOperationMode operation) {
  const wxBrush old_brush = dc.GetBrush();
  const wxPen old_pen = dc.GetPen();
  const wxRasterOperationMode old_function = dc.GetLogicalFunction();
  dc.SetPen(*wxTRANSPARENT_PEN);
  if (brush != nullptr) dc.SetBrush(*brush);
  dc.SetLogicalFunction(operation);
  dc.DrawRectangle(point.x, rect.top, 1, rect.Height());
  dc.DrawRectangle(rect.left, point.y, rect.Width(), 1);
  dc.SetLogicalFunction(old_function);
  dc.SetPen(old_pen);
  dc.SetBrush(old_brush);
}

void DrawMonoBitmapPart(wxDC& dc, int x, int y, const wxImage& glyph, int hot_x, int hot_y, const wxColour& colour,
                        const wxRect& part) {
  const wxRect r = part.Intersect(wxRect(0, 0, glyph.GetWidth(), glyph.GetHeight()));
  if (r.IsEmpty() || !glyph.IsOk()) return;
  // The colour where the glyph is black, nothing where it is white.
  wxImage painted(r.width, r.height);
  painted.InitAlpha();
  for (int j = 0; j < r.height; ++j)
    for (int i = 0; i < r.width; ++i) {
      const bool ink = glyph.GetRed(r.x + i, r.y + j) < 128;
      painted.SetRGB(i, j, colour.Red(), colour.Green(), colour.Blue());
      painted.SetAlpha(i, j, ink ? 255 : 0);
    }
  dc.DrawBitmap(wxBitmap(painted), x - hot_x + (r.x - part.x), y - hot_y + (r.y - part.y), true);
}

void DrawMonoBitmap(wxDC& dc, int x, int y, const wxImage& glyph, int hot_x, int hot_y, const wxColour& colour) {
  DrawMonoBitmapPart(dc, x, y, glyph, hot_x, hot_y, colour, wxRect(0, 0, glyph.GetWidth(), glyph.GetHeight()));
}

void SaveRect(wxDC& dc, const PixelRect& rect, wxBitmap& store) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  store = wxBitmap(rect.Width(), rect.Height(), 24);
  wxMemoryDC memory(store);
  memory.Blit(0, 0, rect.Width(), rect.Height(), &dc, rect.left, rect.top);
}

void RestoreRect(wxDC& dc, const PixelRect& rect, const wxBitmap& store) {
  if (!store.IsOk() || rect.Width() <= 0 || rect.Height() <= 0) return;
  wxMemoryDC memory;
  memory.SelectObjectAsSource(store);
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0);
}

void SaveCrosshair(wxDC& dc, const PixelRect& rect, const wxPoint& point, wxBitmap& row, wxBitmap& column) {
  SaveRect(dc, {rect.left, point.y, rect.right, point.y + 1}, row);
  SaveRect(dc, {point.x, rect.top, point.x + 1, rect.bottom}, column);
}

void RestoreCrosshair(wxDC& dc, const PixelRect& rect, const wxPoint& point, const wxBitmap& row,
                      const wxBitmap& column) {
  // In the reverse order of saving: the crossing pixel comes back as it was before both.
  RestoreRect(dc, {point.x, rect.top, point.x + 1, rect.bottom}, column);
  RestoreRect(dc, {rect.left, point.y, rect.right, point.y + 1}, row);
}

wxBrush CreateCheckerBrush(const wxColour& set, const wxColour& clear) {
  wxImage image(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Rows alternate 0xAA and 0x55: the set pixels form a checkerboard.
      const wxColour& c = (x + y) % 2 == 0 ? set : clear;
      image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
    }
  return wxBrush(wxBitmap(image));
}

void ThreeBandHeights(int height, int bands[3]) {
  const int third = height / 3, rest = height % 3;
  bands[0] = bands[2] = third + (rest == 2 ? 1 : 0);
  bands[1] = third + (rest == 1 ? 1 : 0);
}

bool DrawThreeBandBar(wxDC& dc, int x, int y, int width, int style, int height, const BandColours* colours) {
  const BandColours system{wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT),
                           wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW),
                           wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)};
  const BandColours& c = colours != nullptr ? *colours : system;
  int bands[3];
  ThreeBandHeights(height, bands);
  const wxColour fills[3] = {style == 3 ? c.dark : c.light, c.face, style == 3 ? c.light : c.dark};
  const wxBrush old_brush = dc.GetBrush();
  const wxPen old_pen = dc.GetPen();
  dc.SetPen(*wxTRANSPARENT_PEN);
  int top = y;
  for (int i = 0; i < 3; ++i) {
    dc.SetBrush(wxBrush(fills[i]));
    if (bands[i] > 0) dc.DrawRectangle(x, top, width, bands[i]);
    top += bands[i];
  }
  dc.SetPen(old_pen);
  dc.SetBrush(old_brush);
  return true;
}

bool GrowFrameRect(const PixelRect& rect, int style, int width, PixelRect& out) {
  out = rect;
  const auto grow = [&out](int l, int t, int r, int b) {
    out.left -= l, out.top -= t, out.right += r, out.bottom += b;
  };
  switch (style & 0x1F) {
    case 1: case 2: case 3:
      grow(width, width, width, width);
      break;
    case 4: case 5:
      grow(2 * width, 2 * width, 2 * width, 2 * width);
      break;
    case 6: case 7:
      grow(0, 0, width, width);
      break;
    case 8:
      grow(width, width, 0, 0);
      break;
    case 9: case 10:
      grow(2, 2, 2, 2);
      break;
    default:
      break;
  }
  if (style & 0x1000) grow(1, 1, 1, 1);
  if (style & 0x2000) grow(1, 1, 1, 1);
  return true;
}

void AlignRect(PixelRect& r, const PixelRect& outer, unsigned flags) {
  const int ow = outer.Width(), oh = outer.Height();
  if ((flags & kShrinkWidth) && r.Width() > ow) r.right = r.left + ow;
  if ((flags & kGrowWidth) && r.Width() < ow) r.right = r.left + ow;
  const int w = r.Width();
  if (flags & kAlignHCentre) {
    // Integer halves of both sums: the centres meet.
    const int shift = (outer.left + outer.right) / 2 - (r.left + r.right) / 2;
    r.left += shift, r.right += shift;
  } else if (flags & kAlignRight) {
    r.right = outer.right, r.left = outer.right - w;
  } else if (flags & kAlignLeft) {
    r.left = outer.left, r.right = outer.left + w;
  } else if (flags & kAlignHFill) {
    r.left = outer.left, r.right = outer.right;
  }
  if ((flags & kShrinkHeight) && r.Height() > oh) r.bottom = r.top + oh;
  if ((flags & kGrowHeight) && r.Height() < oh) r.bottom = r.top + oh;
  const int h = r.Height();
  if (flags & kAlignVCentre) {
    const int shift = (outer.top + outer.bottom) / 2 - (r.top + r.bottom) / 2;
    r.top += shift, r.bottom += shift;
  } else if (flags & kAlignBottom) {
    r.bottom = outer.bottom, r.top = outer.bottom - h;
  } else if (flags & kAlignTop) {
    r.top = outer.top, r.bottom = outer.top + h;
  } else if (flags & kAlignVFill) {
    r.top = outer.top, r.bottom = outer.bottom;
  }
}

PixelRect FitAspect(const PixelRect& rect, int a, int b) {
  PixelRect out = rect;
  const long long width = rect.Width(), height = rect.Height();
  if (a <= 0 || b <= 0) return out;
  if (static_cast<long long>(a) * height < static_cast<long long>(b) * width) {
    const int w = static_cast<int>(a * height / b);
    out.left = (rect.left + rect.right) / 2 - w / 2, out.right = out.left + w;
  } else {
    const int h = static_cast<int>(b * width / a);
    out.top = (rect.top + rect.bottom) / 2 - h / 2, out.bottom = out.top + h;
  }
  return out;
}

void AxisDecorationExtent(const AxisStyle& style, bool mirrored, wxDC* dc, int& low, int& high) {
  unsigned f = style.flags;
  if (mirrored) {
    const unsigned swapped = ((f & 0x1) << 1) | ((f & 0x2) >> 1) | ((f & 0x4) << 1) | ((f & 0x8) >> 1);
    f = (f & ~0xFu) | swapped;
    f ^= 0x40;
  }
  low = 0, high = -1;
  if (!(f & 0x10)) {
    low = std::min(0, -(style.line_width / 2));
    high = std::max(-1, (style.line_width - 1) / 2);
  }
  struct Interval {
    int low, high;
  };
  const Interval first{(f & 0x1) ? -style.first_length : 0, (f & 0x2) ? style.first_length : 0};
  const Interval second{(f & 0x1) ? -style.second_length : 0, (f & 0x2) ? style.second_length : 0};
  if (f & 0x20) {
    int h = 10;
    if (dc != nullptr && style.font.IsOk()) {
      const wxFont old = dc->GetFont();
      dc->SetFont(style.font);
      wxCoord height = 0;
      dc->GetTextExtent("0", nullptr, &height);
      if (height > 0) h = height;
      dc->SetFont(old);
    }
    const auto label_line = [&](const Interval& i) {
      if (f & 0x40) {
        low = std::min(low, i.low - h), high = std::max(high, i.low - 1);
      } else {
        low = std::min(low, i.high), high = std::max(high, i.high + h - 1);
      }
    };
    label_line((f & 0x80) ? second : first);
    if (f & 0xC) label_line((f & 0x600) ? second : first);
  }
  if (f & 0xC) {
    low = std::min(low, (f & 0x4) ? -style.second_length - (style.second_width - 1) / 2 : 0);
    high = std::max(high, (f & 0x8) ? style.second_length + (style.second_width - 1) / 2 : 0);
  }
  low = std::min({low, first.low - (style.first_width - 1) / 2, second.low - (style.second_width - 1) / 2});
  high = std::max({high, first.high + (style.first_width - 1) / 2, second.high + (style.second_width - 1) / 2});
}

}  // namespace viewer::controls
