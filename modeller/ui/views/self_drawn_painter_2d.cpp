#include "modeller/ui/views/self_drawn_painter_2d.hpp"

#include <cmath>

#include <wx/brush.h>
#include <wx/pen.h>

namespace modeller::ui {

namespace {
wxPoint Device(const C2DDrawContext& c, const common::TPoint3D& p) { return {c.ToDeviceX(p.x), c.ToDeviceY(p.y)}; }
}  // namespace

void PaintUnitMarks2D(wxDC& dc, const C2DDrawContext& context, const UnitMarks& marks) {
  const wxPen pen = dc.GetPen();
  const std::uint32_t c = marks.colour;
  dc.SetPen(wxPen(wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), 2));
  for (const auto& line : marks.lines) dc.DrawLine(Device(context, line[0]), Device(context, line[1]));
  // The openings' flow arrows, but not those of a face the view looks at: they would point
  // along the view's depth.
  dc.SetPen(*wxBLACK_PEN);
  for (const OpeningMark& opening : marks.openings) {
    const common::TPoint3D& v = opening.along;
    if (!opening.arrowIn2D || std::hypot(v.x, v.y) <= 1e-9 * std::fabs(v.z)) continue;
    context.DrawFlowArrow({opening.at.x, opening.at.y}, {v.x, v.y}, opening.incoming,
                          [&dc](const DeviceLine& l) { dc.DrawLine(l.x0, l.y0, l.x1, l.y1); });
  }
  dc.SetPen(pen);
}

void PaintRenderedShapes2D(wxDC& dc, const C2DDrawContext& context, const RenderedShapes& shapes) {
  const wxPen pen = dc.GetPen();
  dc.SetPen(*wxTRANSPARENT_PEN);
  for (const PlacedTriangle& face : shapes.faces) {
    const wxPoint points[3] = {Device(context, face.v[0]), Device(context, face.v[1]), Device(context, face.v[2])};
    dc.DrawPolygon(3, points);
  }
  dc.SetPen(pen);
  for (const auto& edge : shapes.edges) dc.DrawLine(Device(context, edge[0]), Device(context, edge[1]));
}

void PaintBoardLayers2D(wxDC& dc, const C2DDrawContext& context, const std::vector<PlacedLayerShape>& shapes) {
  const wxPen pen = dc.GetPen();
  const wxBrush brush = dc.GetBrush();
  const wxColour colour = pen.IsOk() ? pen.GetColour() : *wxBLACK;
  dc.SetBrush(wxBrush(colour));
  std::vector<wxPoint> points;
  for (const PlacedLayerShape& shape : shapes) {
    points.clear();
    for (const common::TPoint3D& p : shape.points) points.push_back(Device(context, p));
    if (shape.kind == BoardLayerShape::kLine) {
      if (points.size() == 2) dc.DrawLine(points[0], points[1]);
    } else if (shape.kind == BoardLayerShape::kTrack) {
      dc.DrawPolygon(static_cast<int>(points.size()), points.data());
    } else {
      // The contours must account for the points exactly, else the area is not drawn.
      std::size_t total = 0;
      bool sound = !shape.contours.empty();
      for (std::int32_t n : shape.contours) {
        sound = sound && n >= 3;
        total += n > 0 ? static_cast<std::size_t>(n) : 0;
      }
      if (!sound || total != points.size()) continue;
      std::vector<int> counts(shape.contours.begin(), shape.contours.end());
      dc.SetPen(*wxTRANSPARENT_PEN);
      // The toolkit takes a single outline (a pad without holes) as a polygon only.
      if (counts.size() == 1)
        dc.DrawPolygon(counts[0], points.data(), 0, 0, wxODDEVEN_RULE);
      else
        dc.DrawPolyPolygon(static_cast<int>(counts.size()), counts.data(), points.data(), 0, 0, wxODDEVEN_RULE);
      dc.SetPen(pen);
    }
  }
  dc.SetBrush(brush);
}

void PaintBoardVias2D(wxDC& dc, const C2DDrawContext& context, const std::vector<common::TBox3D>& squares) {
  const wxBrush brush = dc.GetBrush();
  const wxPen pen = dc.GetPen();
  dc.SetBrush(wxBrush(pen.IsOk() ? pen.GetColour() : *wxBLACK));
  for (const common::TBox3D& square : squares) {
    const DeviceRect r = context.BoxToDevice(square);
    dc.DrawEllipse(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  dc.SetBrush(brush);
}

}  // namespace modeller::ui
