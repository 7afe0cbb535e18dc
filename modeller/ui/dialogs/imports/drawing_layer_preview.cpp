#include "modeller/ui/dialogs/imports/drawing_layer_preview.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

namespace modeller::ui {

namespace drawing_layer_preview {
wxColour Colour(std::uint32_t bgr) { return wxColour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// World to screen: y grows upward in the drawing, downward on screen.
struct Mapping {
  DrawingBounds b;
  wxRect area;
  wxPoint2DDouble operator()(double x, double y) const {
    const double w = b.xmax - b.xmin, h = b.ymax - b.ymin;
    const double sx = w > 0 ? (x - b.xmin) / w : 0.5, sy = h > 0 ? (y - b.ymin) / h : 0.5;
    return {area.x + sx * area.width, area.y + area.height - sy * area.height};
  }
};

// The board's axes in a quarter turn: the corner the arrows start from, and where X and Y stand.
struct AxesPlace {
  bool right, top;  // the origin's corner
  bool xAlong;      // X along the box's width (else along its height)
};
constexpr AxesPlace kAxes[4] = {{false, false, true}, {false, true, false}, {true, true, true}, {true, false, false}};
}  // namespace drawing_layer_preview

CDrawingLayerPreview::CDrawingLayerPreview(wxWindow* parent, wxWindowID id, const CLayerImportState& state,
                                           std::function<void()> turned)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(420, 360)), state_(state), turned_(std::move(turned)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // the paint covers everything
  Bind(wxEVT_PAINT, &CDrawingLayerPreview::OnPaint, this);
  Bind(wxEVT_LEFT_DCLICK, &CDrawingLayerPreview::OnDoubleClick, this);
}

wxRect CDrawingLayerPreview::DrawingArea(const wxSize& s) { return wxRect(wxPoint(30, 10), wxPoint(s.x - 10, s.y - 10)); }

wxRect CDrawingLayerPreview::IndicatorClickArea(const wxSize& s) { return wxRect(wxPoint(4, s.y - 28), wxPoint(28, s.y - 4)); }

void CDrawingLayerPreview::Draw(wxDC& dc, const wxSize& size) const {
  namespace dp = drawing_layer_preview;
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  DrawIndicator(dc, size);
  std::vector<DXFEntityRef> entities;
  DrawingBounds bounds;
  std::uint32_t colour = 0;
  const wxRect area = DrawingArea(size);
  if (area.width <= 0 || area.height <= 0) return;
  if (!state_.Preview(static_cast<double>(area.height) / area.width, entities, bounds, colour)) return;
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  if (!gc) return;
  gc->SetAntialiasMode(wxANTIALIAS_NONE);
  gc->SetPen(wxPen(dp::Colour(colour), 1));
  gc->SetBrush(wxBrush(dp::Colour(colour)));
  const dp::Mapping map{bounds, area};
  for (const DXFEntityRef& e : entities) {
    wxGraphicsPath path = gc->CreatePath();
    if (e.line != nullptr) {
      double c[8];
      e.line->GetCorners(c);
      path.MoveToPoint(map(c[0], c[1]));
      for (int k = 2; k < 8; k += 2) path.AddLineToPoint(map(c[k], c[k + 1]));
      path.CloseSubpath();
    } else if (e.polygon != nullptr) {
      std::size_t at = 0;
      for (std::int32_t n : e.polygon->contours) {
        for (std::int32_t k = 0; k < n && at < e.polygon->x.size() && at < e.polygon->y.size(); ++k, ++at) {
          const wxPoint2DDouble p = map(e.polygon->x[at], e.polygon->y[at]);
          if (k == 0) path.MoveToPoint(p);
          else path.AddLineToPoint(p);
        }
        path.CloseSubpath();
      }
    }
    gc->DrawPath(path, wxODDEVEN_RULE);
  }
}

void CDrawingLayerPreview::DrawIndicator(wxDC& dc, const wxSize& size) const {
  namespace dp = drawing_layer_preview;
  const wxRect box(wxPoint(2, size.y - 30), wxPoint(30, size.y - 2));
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(box);
  dc.SetFont(wxFont(wxFontInfo(8).FaceName("arial")));
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText("PCB", box.x + 4, box.y - 12);
  const wxRect a = IndicatorClickArea(size);
  const dp::AxesPlace& p = dp::kAxes[state_.Orientation() & 3];
  const wxPoint origin(p.right ? a.GetRight() - 3 : a.x + 3, p.top ? a.y + 3 : a.GetBottom() - 3);
  const int along = p.right ? -1 : 1, up = p.top ? 1 : -1;
  const wxPoint xEnd = p.xAlong ? wxPoint(origin.x + along * 12, origin.y) : wxPoint(origin.x, origin.y + up * 12);
  const wxPoint yEnd = p.xAlong ? wxPoint(origin.x, origin.y + up * 12) : wxPoint(origin.x + along * 12, origin.y);
  dc.DrawLine(origin, xEnd);
  dc.DrawLine(origin, yEnd);
  dc.SetFont(wxFont(wxFontInfo(6)));
  const auto label = [&dc, &a](const char* text, wxPoint at) {
    const wxSize t = dc.GetTextExtent(text);
    dc.DrawText(text, std::clamp(at.x - t.x / 2, a.x, a.GetRight() - t.x), std::clamp(at.y - t.y / 2, a.y, a.GetBottom() - t.y));
  };
  label("X", xEnd + (xEnd - origin) / 3);
  label("Y", yEnd + (yEnd - origin) / 3);
}

void CDrawingLayerPreview::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc, GetClientSize());
}

void CDrawingLayerPreview::OnDoubleClick(wxMouseEvent& event) {
  if (IndicatorClickArea(GetClientSize()).Contains(event.GetPosition()) && turned_) turned_();
  Refresh();
}

}  // namespace modeller::ui
