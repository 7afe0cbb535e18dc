#include "modeller/ui/views/grid_painter_2d.hpp"

#include <wx/brush.h>
#include <wx/pen.h>

#include <array>

#include "modeller/ui/views/view_colours.hpp"

namespace modeller::ui {

namespace {
struct GridPenLook {
  std::int32_t colour_id;  // of the colour table; -1 for the fixed colour
  std::uint32_t fixed;
  int width;
};

// By `GridPen`, in its order.
constexpr std::array<GridPenLook, 6> kGridPens{{
    {7, 0, 1},          // lines
    {-1, 0xC8C8C8, 1},  // fixed lines
    {8, 0, 1},          // editable lines
    {16, 0, 2},         // the edited grid's outline
    {17, 0, 2},         // other grids' outlines
    {5, 0, 1},          // the selected line's marker
}};

wxPen PenOf(GridPen pen) {
  const GridPenLook& look = kGridPens[static_cast<std::size_t>(pen)];
  return wxPen(ToWxColour(look.colour_id < 0 ? look.fixed : ViewColour(look.colour_id)), look.width);
}
}  // namespace

void PaintGridPicture(wxDC& dc, const C2DDrawContext& context, const GridPicture& picture) {
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (const GridStroke& s : picture.strokes) {
    dc.SetPen(PenOf(s.pen));
    if (s.horizontal) {
      const int y = context.ToDeviceY(s.at);
      dc.DrawLine(context.ToDeviceX(s.from), y, context.ToDeviceX(s.to), y);
    } else {
      const int x = context.ToDeviceX(s.at);
      dc.DrawLine(x, context.ToDeviceY(s.from), x, context.ToDeviceY(s.to));
    }
  }
  for (std::size_t i = 0; i < picture.outlines.size(); ++i) {
    const common::TRect2D& r = picture.outlines[i];
    dc.SetPen(PenOf(i < picture.outline_pens.size() ? picture.outline_pens[i] : GridPen::kOtherOutline));
    const DeviceRect d = context.RectToDevice(r.xmin, r.ymin, r.xmax, r.ymax);
    dc.DrawRectangle(d.left, d.top, d.right - d.left, d.bottom - d.top);
  }
  if (picture.has_marker) {
    // Its four sides as lines: the toolkit fills an outlined rectangle this narrow, and the
    // selected line itself shows between them.
    dc.SetPen(PenOf(GridPen::kSelectedMarker));
    const DeviceRect& m = picture.marker;
    dc.DrawLine(m.left, m.top, m.left, m.bottom);
    dc.DrawLine(m.right - 1, m.top, m.right - 1, m.bottom);
    dc.DrawLine(m.left, m.top, m.right, m.top);
    dc.DrawLine(m.left, m.bottom - 1, m.right, m.bottom - 1);
  }
}

void PaintElementFigures(wxDC& dc, const std::vector<ElementFigure2D>& figures) {
  for (const ElementFigure2D& f : figures) {
    const std::uint32_t colour = KindColour(f.props_kind);
    const bool no_fill = IsNoFill(colour) || f.outline_only;
    const wxColour kind = ToWxColour(colour & 0xFFFFFF);
    dc.SetBrush(no_fill ? *wxTRANSPARENT_BRUSH : wxBrush(kind));
    dc.SetPen(no_fill ? wxPen(kind) : *wxBLACK_PEN);
    switch (f.kind) {
      case ElementFigure2D::kRect:
        dc.DrawRectangle(f.rect.left, f.rect.top, f.rect.right - f.rect.left, f.rect.bottom - f.rect.top);
        break;
      case ElementFigure2D::kPolygon: {
        std::vector<wxPoint> points;
        for (const auto& [x, y] : f.points) points.emplace_back(x, y);
        dc.DrawPolygon(static_cast<int>(points.size()), points.data());
        break;
      }
      case ElementFigure2D::kLine:
        // Both ends, as a two-point polygon shows them.
        dc.DrawLine(f.points[0].first, f.points[0].second, f.points[1].first, f.points[1].second);
        dc.DrawPoint(f.points[1].first, f.points[1].second);
        break;
    }
  }
}

}  // namespace modeller::ui
