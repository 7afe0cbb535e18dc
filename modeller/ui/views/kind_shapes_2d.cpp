#include "modeller/ui/views/kind_shapes_2d.hpp"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/ui/views/draw_list_painter_2d.hpp"
#include "modeller/ui/views/view_colours.hpp"

namespace modeller::ui {

namespace {

// Fixed colours of the symbols (colour-table ids).
namespace symbol_colour {
constexpr std::int32_t kFlowSourceFront = 216, kFlowSourceBack = 226, kFlowSourceMark = 227;
constexpr std::int32_t kResistorSide = 221, kResistorFront = 222, kResistorBack = 223, kResistorCustomPen = 230;
constexpr std::int32_t kLedSide = 234, kLedFront = 235;
}  // namespace symbol_colour

wxPoint PixelOf(const C2DDrawContext& c, const common::TPoint3D& p) { return {c.ToDeviceX(p.x), c.ToDeviceY(p.y)}; }

void FillInColour(wxDC& dc, const wxRect& r, std::int32_t colour) {
  dc.SetBrush(wxBrush(ToWxColour(ViewColour(colour))));
  dc.DrawRectangle(r);
}

void SizeOf(const CCompObj& node, double s[3]) { node.GetSize(s); }

// Along local axis `axis`: an arrow pointing into the middle of the low face, and one leaving
// the middle of the high face, each `model_size` long along the positive axis (scaled as every
// arrow of the views).
void AxisArrows(const KindShape& s, int axis, bool into_low, bool out_of_high) {
  double size[3];
  SizeOf(s.node, size);
  const double unit[3] = {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
  const common::TPoint3D d = TurnDirection(s.item.transform, unit[0], unit[1], unit[2]);
  const common::TPoint2D along{d.x * s.model_size, d.y * s.model_size};
  double low[3] = {size[0] / 2, size[1] / 2, size[2] / 2}, high[3] = {low[0], low[1], low[2]};
  low[axis] = 0;
  high[axis] = size[axis];
  if (into_low) DrawArrow2D(s.dc, s.context, PlacePoint(s.item.transform, low[0], low[1], low[2]), along, false);
  if (out_of_high) DrawArrow2D(s.dc, s.context, PlacePoint(s.item.transform, high[0], high[1], high[2]), along, true);
}

}  // namespace

common::TPoint3D PlacePoint(const common::CTransform& t, double x, double y, double z) {
  const double p[3] = {x, y, z};
  double out[3];
  t.Apply(p, out);
  return {out[0], out[1], out[2]};
}

common::TPoint3D TurnDirection(const common::CTransform& t, double x, double y, double z) {
  const common::TPoint3D a = PlacePoint(t, x, y, z), o = PlacePoint(t, 0, 0, 0);
  return {a.x - o.x, a.y - o.y, a.z - o.z};
}

Seen SeenFrom(const common::CTransform& t) {
  for (int axis = 0; axis < 3; ++axis) {
    const common::TPoint3D v = TurnDirection(t, axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0);
    if (std::fabs(v.z) > 0.5) return {axis, v.z > 0};
  }
  return {};
}

void DrawArrow2D(wxDC& dc, const C2DDrawContext& context, const common::TPoint3D& p, const common::TPoint2D& d,
                 bool outward) {
  static constexpr double kOut[5][2] = {{0, 0}, {0.05, 0}, {0.03, 0.01}, {0.03, -0.01}, {0.05, 0}};
  static constexpr double kIn[5][2] = {{-0.05, 0}, {0, 0}, {-0.02, 0.01}, {-0.02, -0.01}, {0, 0}};
  const auto& shape = outward ? kOut : kIn;
  wxPoint points[5];
  for (int i = 0; i < 5; ++i) {
    const double u = shape[i][0], v = shape[i][1];
    points[i] = PixelOf(context, {p.x + u * d.x - v * d.y, p.y + u * d.y + v * d.x, 0});
  }
  dc.DrawLines(5, points);
}

// Face-on its supply side shows light green with a dark blue mark, its back grey; the arrow
// leaves the centre for a source and points into it for a sink.
void DrawFlowSource2D(const KindShape& s) {
  const wxRect r = DeviceRectOf(s.context, s.item.box);
  const Seen seen = SeenFrom(s.item.transform);
  if (s.wireframe || s.custom || seen.depth_axis != 2) {
    s.dc.DrawRectangle(r);
  } else if (seen.facing) {
    FillInColour(s.dc, r, symbol_colour::kFlowSourceFront);
    const int radius = std::min(r.width, r.height) / 8;
    const wxColour mark = ToWxColour(ViewColour(symbol_colour::kFlowSourceMark));
    const wxPen pen = s.dc.GetPen();
    s.dc.SetPen(wxPen(mark, 1));
    s.dc.SetBrush(wxBrush(mark));
    s.dc.DrawCircle(r.x + r.width / 2, r.y + r.height / 2, radius);
    s.dc.SetPen(pen);
  } else {
    FillInColour(s.dc, r, symbol_colour::kFlowSourceBack);
  }
  const auto* props = dynamic_cast<const CProps_FSR*>(s.node.GetProps());  // the flow source's arrow
  if (props == nullptr) return;
  const double flow = props->flowType == 0 ? props->volumeFlowRate : props->massFlowRate;
  if (!(std::fabs(flow) > 1e-6)) return;
  const double k = s.model_size * (props->sink != 0 ? -1 : 1);
  const common::TPoint3D d =
      TurnDirection(s.item.transform, props->direction[0], props->direction[1], props->direction[2]);
  DrawArrow2D(s.dc, s.context, s.item.box.GetCentre(), {d.x * k, d.y * k}, props->sink == 0);
}

// A filter's flow axis (library or custom filter only) shows where air enters and leaves.
void DrawPorousVolume2D(const KindShape& s) {
  s.dc.DrawRectangle(DeviceRectOf(s.context, s.item.box));
  const auto* props = dynamic_cast<const CProps_PVR*>(s.node.GetProps());  // the porous pad's axes
  if (props == nullptr) return;
  std::int32_t axis = -1;
  if (props->objectType == CProps_PVR::kLibraryFilter) axis = props->libraryFlowDirection;
  if (props->objectType == CProps_PVR::kCustomFilter) axis = props->flowDirection;
  if (axis < 0 || axis > 2 || axis == SeenFrom(s.item.transform).depth_axis) return;
  AxisArrows(s, axis, true, true);
}

// The coolant's way along the pipe (local z), from the ends whose temperature is given.
void DrawCoolingPipe2D(const KindShape& s) {
  s.dc.DrawRectangle(DeviceRectOf(s.context, s.item.box));
  const auto* props = dynamic_cast<const CProps_CLP*>(s.node.GetProps());  // the pipe's ends
  if (props == nullptr || SeenFrom(s.item.transform).depth_axis == 2) return;
  AxisArrows(s, 2, props->inletGiven != 0, props->outletGiven != 0);
}

// Its top (local +z) dark, its bottom yellow, its sides grey; an LED's in its own colours.
void DrawResistor2D(const KindShape& s) {
  const wxRect r = DeviceRectOf(s.context, s.item.box);
  if (s.wireframe || s.custom) {
    const wxPen pen = s.dc.GetPen();
    s.dc.SetPen(wxPen(ToWxColour(ViewColour(symbol_colour::kResistorCustomPen)), 1));
    s.dc.DrawRectangle(r);
    s.dc.SetPen(pen);
    return;
  }
  const bool led = dynamic_cast<const CLedObj*>(s.node.GetParent()) != nullptr;
  const Seen seen = SeenFrom(s.item.transform);
  std::int32_t colour = led ? symbol_colour::kLedSide : symbol_colour::kResistorSide;
  if (seen.depth_axis == 2)
    colour = seen.facing ? (led ? symbol_colour::kLedFront : symbol_colour::kResistorFront) : symbol_colour::kResistorBack;
  FillInColour(s.dc, r, colour);
}

// Face-on its disk; from the side half an ellipse standing on its base (local z = 0).
void DrawCap2D(const KindShape& s) {
  const wxRect r = DeviceRectOf(s.context, s.item.box);
  const Seen seen = SeenFrom(s.item.transform);
  if (seen.depth_axis == 2) {
    s.dc.DrawEllipse(r);
    return;
  }
  // The ellipse twice the rectangle along the cap's axis, centred on the base edge: the half
  // of it inside the rectangle stands on the base, and the base is its flat side.
  const common::TPoint3D up = TurnDirection(s.item.transform, 0, 0, 1);
  wxRect ellipse = r;
  wxPoint base0, base1;
  if (std::fabs(up.x) > 0.5) {
    ellipse.width = 2 * r.width;
    const int x = up.x > 0 ? r.x : r.GetRight();  // the base's column
    ellipse.x = x - r.width + (up.x > 0 ? 0 : 1);
    base0 = {x, r.y}, base1 = {x, r.GetBottom() + 1};
  } else {
    ellipse.height = 2 * r.height;
    const int y = up.y > 0 ? r.GetBottom() : r.y;  // rows run down: a cap pointing up stands on the bottom row
    ellipse.y = y - r.height + (up.y > 0 ? 1 : 0);
    base0 = {r.x, y}, base1 = {r.GetRight() + 1, y};
  }
  s.dc.SetClippingRegion(r);
  s.dc.DrawEllipse(ellipse);
  s.dc.DrawLine(base0, base1);
  s.dc.DestroyClippingRegion();
}

// Seen along its local x, the slab `second height` thick rising across the block.
void DrawInclinedBlock2D(const KindShape& s) {
  const auto* geometry = dynamic_cast<const CGeom_IBlock*>(s.node.GetGeometry());
  if (geometry == nullptr || SeenFrom(s.item.transform).depth_axis != 0) {
    s.dc.DrawRectangle(DeviceRectOf(s.context, s.item.box));
    return;
  }
  double size[3];
  SizeOf(s.node, size);
  const double h2 = geometry->GetSecondHeight();
  const common::CTransform& t = s.item.transform;
  wxPoint points[4] = {PixelOf(s.context, PlacePoint(t, 0, 0, 0)), PixelOf(s.context, PlacePoint(t, size[0], size[1], size[2] - h2)),
                       PixelOf(s.context, PlacePoint(t, size[0], size[1], size[2])), PixelOf(s.context, PlacePoint(t, 0, 0, h2))};
  s.dc.DrawPolygon(4, points);
}

namespace {

std::optional<wxImage> TexturePicture(const common::CTexture& texture) {
  const std::optional<common::RgbImage> picture = texture.GetBitmap();
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->pixels.size() < static_cast<std::size_t>(picture->width) * picture->height * 3)
    return std::nullopt;
  wxImage image(picture->width, picture->height);
  std::copy(picture->pixels.begin(), picture->pixels.begin() + static_cast<std::ptrdiff_t>(picture->width) * picture->height * 3,
            image.GetData());
  return image;
}

// Whole tiles of the picture at about the scale, however small the zoom makes them: where the
// device has no graphics context to scale a pattern by.
wxBrush RoundedTileBrush(const wxImage& image, double scale) {
  const auto pixels = [scale](int n) { return std::max(1, static_cast<int>(std::lround(std::min(n * scale, 4096.0)))); };
  return wxBrush(wxBitmap(image.Scale(pixels(image.GetWidth()), pixels(image.GetHeight()), wxIMAGE_QUALITY_NEAREST)));
}

// The picture tiled from the device's origin, each of its pixels `scale` device pixels across
// (a texture brush scaled by the factor), over the shape `add` puts into a path of device
// coordinates times `1 / scale`; `draw` fills the same shape on the device context where no
// graphics context scales the pattern. Nothing outlined; the pen and brush are given back.
template <class AddShape, class DrawShape>
void FillTiled(wxDC& dc, const wxImage& image, double scale, AddShape add, DrawShape draw) {
  const wxPen pen = dc.GetPen();
  const wxBrush brush = dc.GetBrush();
  dc.SetPen(*wxTRANSPARENT_PEN);
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  // Below a ten-thousandth of a pixel an image pixel, whole one-pixel tiles show the same.
  const bool scalable = gc != nullptr && std::isfinite(scale) && scale > 1e-4;
  if (scalable) {
    dc.SetBrush(wxBrush(wxBitmap(image)));
    gc->PushState();
    gc->Scale(scale, scale);
    wxGraphicsPath path = gc->CreatePath();
    add(path, 1 / scale);
    gc->FillPath(path, wxODDEVEN_RULE);
    gc->PopState();
  } else {
    dc.SetBrush(RoundedTileBrush(image, std::isfinite(scale) ? scale : 1.0));
    draw();
  }
  dc.SetPen(pen);
  dc.SetBrush(brush);
}

}  // namespace

bool FillWithTexture(wxDC& dc, common::CTexture& texture, const wxRect& r, double scale, bool ellipse) {
  if (r.width <= 0 || r.height <= 0) return false;
  const std::optional<wxImage> image = TexturePicture(texture);
  if (!image) return false;
  if (texture.stretch() && !ellipse) {
    const wxPen pen = dc.GetPen();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawBitmap(wxBitmap(image->Scale(r.width, r.height, wxIMAGE_QUALITY_NEAREST)), r.x, r.y);
    dc.SetPen(pen);
    return true;
  }
  FillTiled(
      dc, *image, scale,
      [&](wxGraphicsPath& path, double k) {
        if (ellipse)
          path.AddEllipse(r.x * k, r.y * k, r.width * k, r.height * k);
        else
          path.AddRectangle(r.x * k, r.y * k, r.width * k, r.height * k);
      },
      [&] {
        if (ellipse)
          dc.DrawEllipse(r);
        else
          dc.DrawRectangle(r);
      });
  return true;
}

bool FillPolygonWithTexture(wxDC& dc, common::CTexture& texture, int n, const wxPoint* points, double scale) {
  if (n < 3 || points == nullptr) return false;
  const std::optional<wxImage> image = TexturePicture(texture);
  if (!image) return false;
  FillTiled(
      dc, *image, scale,
      [&](wxGraphicsPath& path, double k) {
        path.MoveToPoint(points[0].x * k, points[0].y * k);
        for (int i = 1; i < n; ++i) path.AddLineToPoint(points[i].x * k, points[i].y * k);
        path.CloseSubpath();
      },
      [&] { dc.DrawPolygon(n, points); });
  return true;
}

}  // namespace modeller::ui
