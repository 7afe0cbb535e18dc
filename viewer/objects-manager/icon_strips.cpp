#include "objects-manager/icon_strips.hpp"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>

namespace viewer::objects_manager {

namespace {

constexpr int kVisibilityWidth = 18, kKindWidth = 17, kMarkWidth = 13;

// A strip's bitmap filled with its see-through colour; `draw` paints each cell at its offset.
template <typename Draw>
wxBitmap DrawStrip(int cell_width, int cells, const wxColour& see_through, Draw draw) {
  wxBitmap strip(cell_width * cells, kIconHeight, 24);
  wxMemoryDC dc(strip);
  // Exact colours: a blended edge would be neither the cell's colour nor see-through.
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  dc.SetBackground(wxBrush(see_through));
  dc.Clear();
  for (int cell = 0; cell < cells; ++cell) draw(dc, cell, cell * cell_width);
  dc.SelectObject(wxNullBitmap);
  return strip;
}

void Eye(wxDC& dc, int x0, const wxColour& colour) {
  dc.SetPen(wxPen(colour));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawEllipse(x0 + 2, 4, 14, 8);
  dc.SetBrush(wxBrush(colour));
  dc.DrawEllipse(x0 + 7, 6, 4, 4);
}

void Box(wxDC& dc, int x0, const wxColour& fill, bool filled) {
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(filled ? wxBrush(fill) : *wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(x0 + 3, 3, 12, 10);
}

// A colour of its own for every component kind: hues around the circle.
wxColour KindColour(int index) {
  const double h = std::fmod(index * 0.618033988749895, 1.0) * 6;
  const int sector = static_cast<int>(h);
  const double f = h - sector;
  const auto c = [](double v) { return static_cast<unsigned char>(64 + v * 160); };
  switch (sector) {
    case 0: return {c(1), c(f), c(0)};
    case 1: return {c(1 - f), c(1), c(0)};
    case 2: return {c(0), c(1), c(f)};
    case 3: return {c(0), c(1 - f), c(1)};
    case 4: return {c(f), c(0), c(1)};
    default: return {c(1), c(0), c(1 - f)};
  }
}

void KindCell(wxDC& dc, int index, int x0) {
  dc.SetPen(*wxBLACK_PEN);
  switch (index) {
    case 28:  // a section: a plane seen aslant
    case 31: {
      const wxPoint plane[4] = {{x0 + 2, 12}, {x0 + 6, 3}, {x0 + 15, 3}, {x0 + 11, 12}};
      dc.SetBrush(wxBrush(wxColour(0, 160, 224)));
      dc.DrawPolygon(4, plane);
      if (index == 31) dc.DrawRectangle(x0 + 1, 13, 15, 2);
      return;
    }
    case 30:  // a streamline: a wave
    case 32:
      dc.SetPen(wxPen(wxColour(0, 96, 200), 2));
      dc.DrawLine(x0 + 1, 10, x0 + 5, 5);
      dc.DrawLine(x0 + 5, 5, x0 + 10, 11);
      dc.DrawLine(x0 + 10, 11, x0 + 15, 5);
      if (index == 32) dc.SetPen(*wxBLACK_PEN), dc.DrawRectangle(x0 + 1, 13, 15, 2);
      return;
    case 38: case 39: case 40: case 41:  // XY plots: axes and a curve
      dc.DrawLine(x0 + 2, 2, x0 + 2, 14);
      dc.DrawLine(x0 + 2, 14, x0 + 15, 14);
      dc.SetPen(wxPen(wxColour(200, 0, 0)));
      dc.DrawLine(x0 + 3, 12, x0 + 8, 6 + (index - 38));
      dc.DrawLine(x0 + 8, 6 + (index - 38), x0 + 14, 4);
      return;
    case 63: case 64:  // probes: a pin
      dc.SetBrush(wxBrush(wxColour(220, 0, 0)));
      dc.DrawCircle(x0 + 8, 5, 3);
      dc.DrawLine(x0 + 8, 8, x0 + 8, 15);
      if (index == 63) dc.DrawRectangle(x0 + 1, 13, 15, 2);
      return;
    case 65: case 66: case 67: case 68: case 69:  // mark-ups: a note
      dc.SetBrush(wxBrush(wxColour(255, 240, 120)));
      dc.DrawRectangle(x0 + 2, 2, 13, 12);
      dc.DrawLine(x0 + 4, 5, x0 + 13, 5);
      if (index >= 68) dc.DrawEllipse(x0 + 4, 7, 9, 5);
      return;
    case 72: case 73:  // tables: a grid
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(x0 + 2, 2, 13, 12);
      for (int y : {6, 10}) dc.DrawLine(x0 + 2, y, x0 + 15, y);
      dc.DrawLine(x0 + 8, 2, x0 + 8, 14);
      return;
    default: {  // a component: a block in its kind's colour
      dc.SetBrush(wxBrush(KindColour(index)));
      dc.DrawRectangle(x0 + 2, 4, 11, 10);
      const wxPoint top[4] = {{x0 + 2, 4}, {x0 + 5, 1}, {x0 + 16, 1}, {x0 + 13, 4}};
      dc.DrawPolygon(4, top);
      return;
    }
  }
}

}  // namespace

wxBitmap DrawVisibilityStrip() {
  return DrawStrip(kVisibilityWidth, kVisibilityCells, wxColour(255, 0, 255), [](wxDC& dc, int cell, int x0) {
    switch (cell) {
      case 0:  // hidden: a grey eye struck through in red
        Eye(dc, x0, wxColour(128, 128, 128));
        dc.SetPen(wxPen(wxColour(255, 0, 0), 2));
        dc.DrawLine(x0 + 2, 14, x0 + 16, 2);
        return;
      case 1:
        Eye(dc, x0, *wxBLACK);
        return;
      case 2:  // wire-frame
        Box(dc, x0, *wxBLACK, false);
        dc.DrawLine(x0 + 3, 3, x0 + 15, 13);
        return;
      case 3:  // the component type's colour
        Box(dc, x0, wxColour(0, 160, 0), true);
        return;
      case 4:  // custom colour or texture: a checkered box
        Box(dc, x0, wxColour(255, 160, 0), true);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(128, 64, 0)));
        for (int y = 4; y < 12; y += 4)
          for (int x = 4; x < 14; x += 4) dc.DrawRectangle(x0 + x, y, 2, 2);
        return;
      case 5:  // the variable's colours: blue to red
        for (int x = 0; x < 12; ++x) {
          dc.SetPen(wxPen(wxColour(static_cast<unsigned char>(x * 21), 0, static_cast<unsigned char>(255 - x * 21))));
          dc.DrawLine(x0 + 3 + x, 3, x0 + 3 + x, 13);
        }
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(x0 + 3, 3, 12, 10);
        return;
      default:  // the variable's maximum: red with a peak
        Box(dc, x0, wxColour(255, 0, 0), true);
        dc.SetPen(wxPen(*wxWHITE, 2));
        dc.DrawLine(x0 + 5, 11, x0 + 9, 5);
        dc.DrawLine(x0 + 9, 5, x0 + 13, 11);
        return;
    }
  });
}

wxBitmap DrawKindStrip() {
  return DrawStrip(kKindWidth, kKindCells, *wxWHITE, [](wxDC& dc, int cell, int x0) { KindCell(dc, cell, x0); });
}

wxBitmap DrawMarkStrip() {
  return DrawStrip(kMarkWidth, kMarkCells, *wxWHITE, [](wxDC& dc, int cell, int x0) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    if (cell == 0 || cell == 2) {
      dc.DrawRectangle(x0 + 3, 7, 7, 2);
    } else {
      const wxPoint arrow[3] = {{x0 + 3, 3}, {x0 + 3, 12}, {x0 + 9, 7}};
      dc.DrawPolygon(3, arrow);
    }
    if (cell >= 2) {
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawRectangle(x0, 0, kMarkWidth, kIconHeight);
    }
  });
}

std::array<common::IconLayer, 3> ObjectIconLayers() {
  return {common::IconLayer{0, wxRect(0, 0, kVisibilityWidth, kIconHeight), DrawVisibilityStrip(), 0xFF00FF},
          common::IconLayer{1, wxRect(18, 0, kKindWidth, kIconHeight), DrawKindStrip(), 0xFFFFFF},
          common::IconLayer{2, wxRect(35, 0, kMarkWidth, kIconHeight), DrawMarkStrip(), 0xFFFFFF}};
}

}  // namespace viewer::objects_manager
