#include "shell/xy_bar_icons.hpp"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <array>

#include "document/command_ids.hpp"

namespace viewer::shell {
namespace {

// A curve through four points, shared by the point commands' pictures.
const std::array<wxPoint, 4> kCurve{{{1, 12}, {5, 6}, {9, 9}, {14, 3}}};

void Curve(wxDC& dc) { dc.DrawLines(static_cast<int>(kCurve.size()), kCurve.data()); }

void Dot(wxDC& dc, int x, int y) { dc.DrawRectangle(x - 1, y - 1, 3, 3); }

void AddPoint(wxDC& dc) {
  Curve(dc);
  dc.DrawLine(11, 11, 16, 11);  // the plus
  dc.DrawLine(13, 9, 13, 14);
}

void DeletePoint(wxDC& dc) {
  Curve(dc);
  dc.DrawLine(10, 9, 15, 14);  // the cross
  dc.DrawLine(14, 9, 9, 14);
}

void ResetPlot(wxDC& dc) {
  dc.DrawLine(2, 12, 14, 3);
  Dot(dc, 2, 12);
  Dot(dc, 13, 4);
}

void IntermediatePoints(wxDC& dc) {
  dc.DrawLine(1, 11, 15, 4);
  for (int k = 0; k < 4; ++k) Dot(dc, 2 + 4 * k, 11 - 2 * k);
}

void VerticalScale(wxDC& dc) {
  dc.DrawLine(7, 1, 7, 14);
  for (int y = 2; y < 14; y += 3) dc.DrawLine(y % 6 == 2 ? 3 : 5, y, 7, y);
}

void HorizontalScale(wxDC& dc) {
  dc.DrawLine(1, 7, 15, 7);
  for (int x = 2; x < 15; x += 3) dc.DrawLine(x, 7, x, x % 6 == 2 ? 11 : 9);
}

void LineStyle(wxDC& dc) {
  dc.DrawLine(1, 3, 15, 3);
  for (int x = 1; x < 15; x += 4) dc.DrawLine(x, 7, x + 2, 7);
  for (int x = 1; x < 15; x += 2) dc.DrawPoint(x, 11);
}

void Grid(wxDC& dc) {
  for (int v = 2; v < 15; v += 4) {
    dc.DrawLine(v, 1, v, 14);
    dc.DrawLine(1, v, 15, v);
  }
}

void Coordinates(wxDC& dc) {
  dc.DrawLine(8, 1, 8, 14);  // the cross-hair
  dc.DrawLine(1, 7, 15, 7);
  dc.DrawRectangle(11, 2, 4, 3);  // its label
}

struct XyIcon {
  int command;
  void (*draw)(wxDC&);
};
constexpr XyIcon kXyIcons[] = {
    {command::kAddPoint, AddPoint},
    {command::kDeletePoint, DeletePoint},
    {command::kResetXyPlot, ResetPlot},
    {command::kXyIntermediatePoints, IntermediatePoints},
    {command::kXyVerticalScale, VerticalScale},
    {command::kXyHorizontalScale, HorizontalScale},
    {command::kXyLineStyle, LineStyle},
    {command::kShowGrid, Grid},
    {command::kShowCoordinates, Coordinates},
};

}  // namespace

wxBitmap XyButtonIcon(int command) {
  wxBitmap picture(kXyIconWidth, kXyIconHeight, 24);
  wxMemoryDC dc(picture);
  dc.SetBackground(wxBrush(kXyIconFace));
  dc.Clear();
  // Whole pixels: the pictures are drawn for their size.
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  for (const XyIcon& icon : kXyIcons)
    if (icon.command == command) icon.draw(dc);
  dc.SelectObject(wxNullBitmap);
  return picture;
}

}  // namespace viewer::shell
