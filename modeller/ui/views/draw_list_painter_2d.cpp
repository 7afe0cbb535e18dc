#include "modeller/ui/views/draw_list_painter_2d.hpp"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "modeller/document/core/object_roles.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/ui/views/kind_shapes_2d.hpp"
#include "modeller/ui/views/self_drawn_painter_2d.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/symbol_geometry_3d.hpp"

namespace modeller::ui {

namespace {

constexpr std::uint32_t kTileHoleColour = 0x202020;

common::TPoint3D Apply(const common::CTransform& t, double x, double y, double z) { return PlacePoint(t, x, y, z); }
common::TPoint3D Turn(const common::CTransform& t, double x, double y, double z) { return TurnDirection(t, x, y, z); }

// Whether a kind draws on a geometry as its face boxes and outline (or its box), within a pen's
// width of its box: the other kinds' symbols, arrows and stipples are given more room.
bool DrawsWithinBox(std::int32_t geom_kind, std::int32_t kind) {
  switch (geom_kind) {
    case kGeomRect:
      return kind != kPropsPPR && kind != kPropsEVT && kind != kPropsFAN && kind != kPropsEFN && kind != kPropsEOP &&
             kind != kPropsFSR;
    case kGeomBox:
    case kGeomFlatBox:
      return kind != kPropsRGN && kind != kPropsTEC && kind != kPropsPVR && kind != kPropsCLP && kind != kPropsRES &&
             kind != kPropsRNT;
    default:
      return false;
  }
}

class ItemPainter {
 public:
  ItemPainter(wxDC& dc, const C2DDrawContext& context, const common::CTransform& view, const PaintPass2D& pass)
      : dc_(dc), context_(context), view_(view), pass_(pass) {}

  void Paint(const C2DDrawList& list, const CPreprocModelData* data) {
    model_box_ = list.ModelBox();
    ShownRect();
    // The room's tile grid lies on its floor (or ceiling): drawn before the next object over it
    // in build mode, or after everything when the floor is the last object.
    const CNodeObj* room_surface = nullptr;
    for (const C2DDrawItem& item : list.Items()) {
      CCompObj* node = item.object != nullptr ? item.object->GetNode() : nullptr;
      if (node == nullptr) continue;
      if (room_surface != nullptr && node != room_surface) {
        if (pass_.edit_mode == 0) PaintRoomTiles(list.ModelBox());
        room_surface = nullptr;
      }
      if (IsRoomSurface(*node) && (node->GetFlags() & node_flags::kHidden) == 0) room_surface = node;
      if (pass_.cull && OutsideWindow(item)) continue;
      if (pass_.tally != nullptr) ++pass_.tally->items;
      PaintItem(item, pass_.hovered);
    }
    if (room_surface != nullptr) PaintRoomTiles(list.ModelBox());
    // Over every part of the unit: a failed unit's cross stays in sight.
    for (const C2DDrawItem& item : list.Items())
      if (item.object != nullptr && CollectUnitMarks(*item.object, item.transform, marks_)) PaintUnitMarks2D(dc_, context_, marks_);
    if (pass_.edit_mode == 0 && pass_.pass == 0 && data != nullptr) PaintGridZones(*data, pass_.hovered);
  }

 private:
  wxPoint Device(const common::TPoint3D& view) const {
    return {context_.ToDeviceX(view.x), context_.ToDeviceY(view.y)};
  }
  wxPoint Local(const C2DDrawItem& item, double x, double y, double z) const {
    return Device(Apply(item.transform, x, y, z));
  }
  // Whether nothing the item draws can reach the window (or the rectangle repainted).
  bool OutsideWindow(const C2DDrawItem& item) const {
    common::TRect2D r;
    if (!ItemReach(item, context_, pass_.model_size, r)) return false;
    const common::TRect2D& w = pass_.repainted != nullptr ? *pass_.repainted : context_.WindowRect();
    const double wx0 = std::min(w.xmin, w.xmax), wx1 = std::max(w.xmin, w.xmax), wy0 = std::min(w.ymin, w.ymax),
                 wy1 = std::max(w.ymin, w.ymax);
    return r.xmax < wx0 || r.xmin > wx1 || r.ymax < wy0 || r.ymin > wy1;
  }

  // What the pass can show (the window, or the rectangle repainted) in view coordinates, a pen's
  // few pixels wider: the pieces of an item outside it are left out (a board split by thousands
  // of blocks on it has thousands of pieces, of which a small repaint shows a few).
  void ShownRect() {
    culls_pieces_ = pass_.cull;
    if (!culls_pieces_) return;
    const common::TRect2D& w = pass_.repainted != nullptr ? *pass_.repainted : context_.WindowRect();
    const common::TPoint2D scale = context_.Scale();
    const double slack_x = 4 / std::fabs(scale.x), slack_y = 4 / std::fabs(scale.y);
    shown_ = {std::min(w.xmin, w.xmax) - slack_x, std::min(w.ymin, w.ymax) - slack_y,
              std::max(w.xmin, w.xmax) + slack_x, std::max(w.ymin, w.ymax) + slack_y};
  }
  bool Unseen(double x0, double y0, double x1, double y1) const {
    return culls_pieces_ && (std::max(x0, x1) < shown_.xmin || std::min(x0, x1) > shown_.xmax ||
                             std::max(y0, y1) < shown_.ymin || std::min(y0, y1) > shown_.ymax);
  }
  void CountPiece() const {
    if (pass_.tally != nullptr) ++pass_.tally->pieces;
  }

  std::uint32_t Fill(std::uint32_t c) const { return pass_.fade ? Faded(c, ViewColour(view_colour::kBackground)) : c; }

  void PaintItem(const C2DDrawItem& item, const CNodeObj* hovered) {
    CCompObj* node = item.object != nullptr ? item.object->GetNode() : nullptr;
    if (node == nullptr || (node->GetFlags() & kNotDrawnFlags) != 0) return;
    const std::uint32_t flags = node->GetFlags();
    const bool wireframe = (flags & kWireframeNodeFlag) != 0;
    if (pass_.pass == 1 && !wireframe) return;
    const std::int32_t kind = item.object->GetPropsKind();
    const std::uint32_t kind_colour = KindColour(kind);
    std::uint32_t fill = Fill(kind_colour);
    const bool custom = ShowsCustomColours(flags);
    if (custom && node->GetVisualProps() != nullptr) fill = Fill(node->GetVisualProps()->GetColor() & 0xFFFFFF);
    const bool no_fill = wireframe || (IsNoFill(kind_colour) && !custom);
    wxPen pen(ToWxColour(wireframe || no_fill ? kind_colour : ViewColour(view_colour::kOutline)), 1);
    bool outlined = false;  // in the current object's or the selection's colour
    if (pass_.edit_mode != 2) {
      outlined = true;
      if ((flags & node_flags::kCurrent) != 0 || node == hovered)
        pen = wxPen(ToWxColour(ViewColour(view_colour::kCurrent)), 1);
      else if ((flags & node_flags::kSelected) != 0)
        pen = wxPen(ToWxColour(ViewColour(view_colour::kSelection)), 1);
      else
        outlined = false;
    }
    // Seen from above or below, the room's floor and ceiling show their tiles, not an outline.
    if (IsRoomSurface(*node) && AxesOf(view_).LooksAlongY() && !outlined) pen = *wxTRANSPARENT_PEN;
    dc_.SetPen(pen);
    dc_.SetBrush(no_fill ? *wxTRANSPARENT_BRUSH : wxBrush(ToWxColour(fill)));
    fill_ = fill;
    wireframe_ = wireframe;
    custom_ = custom;
    texture_ = custom && !wireframe ? FaceTexture(item, *node) : nullptr;
    DrawShape(item, *node, kind);
    DrawBoardLayers(item);
  }

  // The texture a custom-coloured object shows towards the viewer: its face's along the depth
  // axis when it has one a face, else its own.
  static common::CTexture* FaceTexture(const C2DDrawItem& item, CCompObj& node) {
    common::CVisualProps* look = node.GetVisualProps();
    if (look == nullptr) return nullptr;
    if (common::CVisualPropsFaced* faced = look->AsFaced()) {
      const Seen seen = SeenFrom(item.transform);
      const auto& face = faced->GetFace(seen.depth_axis, seen.facing ? 1 : 0);
      return face.textured != 0 ? face.texture.get() : nullptr;
    }
    common::CVisualPropsSolid* solid = look->AsTextured();
    return solid != nullptr ? solid->GetTexture() : nullptr;
  }

  // Tiles at twice the tile size over the zoom; ellipses always tiled.
  double TileScale() const { return 2 * texture_->tileSize() / context_.Zoom(); }
  void FillTexture(const wxRect& r, bool ellipse) {
    if (texture_ == nullptr) return;
    FillWithTexture(dc_, *texture_, r, TileScale(), ellipse);
  }

  // A board's layer drawing on its solid, seen along the board's thickness from above (from
  // below only through a wireframe board); its listed vias from either side.
  void DrawBoardLayers(const C2DDrawItem& item) {
    const Seen seen = SeenFrom(item.transform);
    if (seen.depth_axis != 2) return;
    if ((seen.facing || wireframe_) && CollectBoardLayerShapes(*item.object, item.transform, layer_shapes_))
      PaintBoardLayers2D(dc_, context_, layer_shapes_);
    if (CollectBoardViaSquares(*item.object, item.transform, via_squares_)) PaintBoardVias2D(dc_, context_, via_squares_);
  }

  void DrawShape(const C2DDrawItem& item, CCompObj& node, std::int32_t kind) {
    const Seen seen = SeenFrom(item.transform);
    const bool face_on = seen.depth_axis == 2;
    const wxRect r = DeviceRectOf(context_, item.box);
    if (DrawsWithinBox(item.geom_kind, kind)) {
      // A side's patch keeps its whole rectangle where later patches cut it into pieces.
      if (item.geom_kind == kGeomRect && (kind == kPropsEWP || kind == kPropsESW || kind == kPropsECY))
        dc_.DrawRectangle(r);
      return DrawPlain(item);
    }
    const KindShape shape{dc_, context_, item, node, pass_.model_size, wireframe_, custom_};
    switch (item.geom_kind) {
      case kGeomRect:
        if (kind == kPropsPPR || kind == kPropsEVT) return DrawVent(item, node, face_on);
        if (kind == kPropsFAN || kind == kPropsEFN) return DrawFan(item, node, face_on);
        if (kind == kPropsEOP) return DrawStipple(r);
        if (kind == kPropsFSR) return DrawFlowSource2D(shape);
        return;
      case kGeomBaffle:
        if (kind == kPropsFAN) return DrawFan(item, node, face_on);
        if (kind != kPropsPLT) return;
        if (seen.depth_axis == 0) return DrawProfile(item, node);
        dc_.DrawRectangle(r);
        return;
      case kGeomCylinder:
      case kGeomDisk:
        if (face_on)
          dc_.DrawEllipse(r);
        else
          dc_.DrawRectangle(r);
        if (item.geom_kind == kGeomCylinder) FillTexture(r, face_on);
        return;
      case kGeomCap:
        return DrawCap2D(shape);
      case kGeomPoint: {
        const int radius = std::max(1, static_cast<int>(dc_.GetPPI().x / 25.4));
        const wxPoint middle(r.x + r.width / 2, r.y + r.height / 2);
        dc_.DrawEllipse(middle.x - radius, middle.y - radius, 2 * radius + 1, 2 * radius + 1);
        // The current point is found again by its cross over the whole model.
        if ((node.GetFlags() & node_flags::kCurrent) != 0) {
          const wxRect model = DeviceRectOf(context_, model_box_);
          dc_.DrawLine(model.x, middle.y, model.GetRight() + 1, middle.y);
          dc_.DrawLine(middle.x, model.y, middle.x, model.GetBottom() + 1);
        }
        return;
      }
      case kGeomPrism:
        if (seen.depth_axis != 0) {
          dc_.DrawRectangle(r);
          return FillTexture(r, false);
        }
        // Seen along its x, the triangle: its texture always tiled, within the triangle.
        DrawLocalPolygon(item, node, {{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}});
        if (texture_ != nullptr)
          FillPolygonWithTexture(dc_, *texture_, static_cast<int>(polygon_.size()), polygon_.data(), TileScale());
        return;
      case kGeomPyramid:
        return DrawLocalPolygon(item, node, {{{0, 0, 1}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}});
      case kGeomTetrahedron:
        return DrawLocalPolygon(item, node, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
      case kGeomBox:
      case kGeomFlatBox:
        if (kind == kPropsRGN) return DrawStipple(r);
        if (kind == kPropsTEC) return DrawCooler(item, seen, r);
        if (kind == kPropsPVR) return DrawPorousVolume2D(shape);
        if (kind == kPropsCLP) return DrawCoolingPipe2D(shape);
        if (kind == kPropsRES || kind == kPropsRNT) return DrawResistor2D(shape);
        return;
      case kGeomIBlock:
        return DrawInclinedBlock2D(shape);
      case kGeomArbitrary:
        // Only a group that renders the body knows its shape; without one nothing is drawn.
        if (CollectRenderedShapes(*item.object, item.transform, rendered_)) PaintRenderedShapes2D(dc_, context_, rendered_);
        return;
      default:
        return;
    }
  }

  // The face boxes filled without pen, then the outline's edges: a union of boxes shows as one
  // area, and a hole a cut-out leaves shows its own outline.
  void DrawPlain(const C2DDrawItem& item) {
    const wxRect r = DeviceRectOf(context_, item.box);
    if (pass_.outline_only || item.face_boxes.empty()) {
      dc_.DrawRectangle(r);
      FillTexture(r, false);
      return;
    }
    const wxPen pen = dc_.GetPen();
    const wxBrush brush = dc_.GetBrush();
    dc_.SetPen(*wxTRANSPARENT_PEN);
    for (const common::TBox3D& face : item.face_boxes) {
      if (Unseen(face.xmin, face.ymin, face.xmax, face.ymax)) continue;
      CountPiece();
      dc_.DrawRectangle(DeviceRectOf(context_, face));
    }
    dc_.SetPen(pen);
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    // Pieces not outlined yet (the splitting held back) keep the item's box as their outline.
    if (item.edges.empty()) dc_.DrawRectangle(r);
    DrawEdges(item.edges);
    dc_.SetBrush(brush);
    FillTexture(r, false);
  }

  // Each edge over the pixels a box's outline takes: both end pixels drawn (a line leaves out its
  // last one), nothing for an edge seen end-on. One stroke of them all where the device takes
  // paths: the pixels of the lines one by one, without a path and a stroke made for each.
  void DrawEdges(const std::vector<C2DEdge>& edges) {
    wxGraphicsContext* gc = dc_.GetGraphicsContext();
    wxGraphicsPath path;
    if (gc != nullptr) path = gc->CreatePath();
    bool stroked = false;
    const auto step = [](int from, int to) { return to > from ? 1 : to < from ? -1 : 0; };
    for (const C2DEdge& e : edges) {
      if (Unseen(e.start.x, e.start.y, e.end.x, e.end.y)) continue;
      CountPiece();
      const wxPoint a(context_.ToDeviceX(e.start.x), context_.ToDeviceY(e.start.y));
      const wxPoint b(context_.ToDeviceX(e.end.x), context_.ToDeviceY(e.end.y));
      if (a == b) continue;
      const wxPoint end(b.x + step(a.x, b.x), b.y + step(a.y, b.y));
      if (gc == nullptr) {
        dc_.DrawLine(a, end);
        continue;
      }
      path.MoveToPoint(a.x, a.y);
      path.AddLineToPoint(end.x, end.y);
      stroked = true;
    }
    if (stroked) gc->StrokePath(path);
  }

  void DrawProfile(const C2DDrawItem& item, CCompObj& node) {
    double s[3];
    node.GetSize(s);
    dc_.DrawLine(Local(item, 0, 0, 0), Local(item, s[0], s[1], s[2]));
  }

  // Kept in `polygon_` for a texture over it.
  void DrawLocalPolygon(const C2DDrawItem& item, CCompObj& node, const std::vector<std::array<double, 3>>& unit) {
    double s[3];
    node.GetSize(s);
    polygon_.clear();
    for (const auto& u : unit) polygon_.push_back(Local(item, u[0] * s[0], u[1] * s[1], u[2] * s[2]));
    dc_.DrawPolygon(static_cast<int>(polygon_.size()), polygon_.data());
  }

  // A data-centre floor tile's vent: its parent group is a floor tile.
  static bool IsTileVent(const CCompObj& node) {
    const auto* unit = dynamic_cast<const IDataCentreRole*>(node.GetParent());
    return unit != nullptr && unit->IsFloorTile();
  }

  // Seven cells along the longer side for floor tiles and the room's floor and ceiling, fifteen
  // for other vents. Other vents: slats across the face, in every column a bar from 0.3 to 0.7
  // of its pitch, in every row too. A floor tile: the face in its colour but for a dark square
  // hole half a pitch wide on every inner lattice point. The room's floor and ceiling: filled.
  void DrawVent(const C2DDrawItem& item, const CCompObj& node, bool face_on) {
    const wxRect r = DeviceRectOf(context_, item.box);
    if (face_on && !wireframe_) {
      const common::TBox3D& b = item.box;
      const double w = b.xmax - b.xmin, h = b.ymax - b.ymin;
      const bool room = IsRoomSurface(node), tile = !room && IsTileVent(node);
      const double base = room || tile ? 7 : 15;
      // Counts in reals first: a flat vent's 0 / 0 is no count to turn into an integer.
      const double count_x = h > w ? w / (h / base) + 0.5 : base, count_y = h > w ? base : h / (w / base) + 0.5;
      const bool counted = std::isfinite(count_x) && std::isfinite(count_y) && count_x >= 1 && count_y >= 1 &&
                           count_x < 1e6 && count_y < 1e6;
      const int columns = counted ? static_cast<int>(count_x) : 0, rows = counted ? static_cast<int>(count_y) : 0;
      // A vent below a pixel a cell has no pattern to show: its outline only.
      const double u = columns > 0 ? w / columns : 0, t = rows > 0 ? h / rows : 0;
      const double px = std::fabs(1.0 / context_.Scale().x), py = std::fabs(1.0 / context_.Scale().y);
      if (columns >= 1 && rows >= 1 && u >= px && t >= py && std::isfinite(u) && std::isfinite(t)) {
        const wxPen pen = dc_.GetPen();
        dc_.SetPen(*wxTRANSPARENT_PEN);
        dc_.SetClippingRegion(r);
        // A world rectangle in the pixels its corners map onto, both included.
        const auto fill = [&](double x0, double y0, double x1, double y1) {
          const DeviceRect d = context_.RectToDevice(x0, y0, x1, y1);
          dc_.DrawRectangle(d.left, d.top, d.right - d.left, d.bottom - d.top);
        };
        if (room) {
          dc_.DrawRectangle(r);
        } else if (tile) {
          // The holes first; the strips along the edges and the bars between the holes over
          // them, which take the pixels the two share.
          const wxBrush face = dc_.GetBrush();
          dc_.SetBrush(wxBrush(ToWxColour(kTileHoleColour)));
          for (int i = 1; i < columns; ++i)
            for (int j = 1; j < rows; ++j)
              fill(b.xmin + (i - 0.25) * u, b.ymin + (j - 0.25) * t, b.xmin + (i + 0.25) * u, b.ymin + (j + 0.25) * t);
          dc_.SetBrush(face);
          fill(b.xmin, b.ymin, b.xmin + 0.75 * u, b.ymax);
          fill(b.xmax - 0.75 * u, b.ymin, b.xmax, b.ymax);
          fill(b.xmin, b.ymin, b.xmax, b.ymin + 0.75 * t);
          fill(b.xmin, b.ymax - 0.75 * t, b.xmax, b.ymax);
          for (int i = 1; i + 1 < columns; ++i) fill(b.xmin + (i + 0.25) * u, b.ymin, b.xmin + (i + 0.75) * u, b.ymax);
          for (int j = 1; j + 1 < rows; ++j) fill(b.xmin, b.ymin + (j + 0.25) * t, b.xmax, b.ymin + (j + 0.75) * t);
        } else {
          for (int i = 0; i < columns; ++i) {
            const int x0 = context_.ToDeviceX(b.xmin + (i + 0.3) * u), x1 = context_.ToDeviceX(b.xmin + (i + 0.7) * u);
            dc_.DrawRectangle(x0, r.y, std::max(1, x1 - x0), r.height);
          }
          for (int j = 0; j < rows; ++j) {
            const int y0 = context_.ToDeviceY(b.ymin + (j + 0.7) * t), y1 = context_.ToDeviceY(b.ymin + (j + 0.3) * t);
            dc_.DrawRectangle(r.x, y0, r.width, std::max(1, y1 - y0));
          }
        }
        dc_.DestroyClippingRegion();
        dc_.SetPen(pen);
      }
      dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    }
    dc_.DrawRectangle(r);
  }

  // The colour on every other pixel over what lies below, then the outline.
  void DrawStipple(const wxRect& r) {
    if (!wireframe_) {
      const wxPen pen = dc_.GetPen();
      dc_.SetPen(*wxTRANSPARENT_PEN);
      dc_.SetBrush(CheckerBrush(fill_));
      dc_.DrawRectangle(r);
      dc_.SetPen(pen);
    }
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.DrawRectangle(r);
  }

  static wxBrush CheckerBrush(std::uint32_t colour) {
    wxImage image(2, 2);
    image.InitAlpha();
    const wxColour c = ToWxColour(colour);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) {
        image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        image.SetAlpha(x, y, (x + y) % 2 == 0 ? 255 : 0);
      }
    return wxBrush(wxBitmap(image));
  }

  // Along its axis (local y) red at the low end, blue at the high; seen along it, the colour of
  // the face towards the viewer.
  void DrawCooler(const C2DDrawItem& item, const Seen& seen, const wxRect& r) {
    if (wireframe_) return (void)dc_.DrawRectangle(r);
    const wxBrush red(wxColour(255, 0, 0)), blue(wxColour(0, 0, 255));
    if (seen.depth_axis == 1) {
      dc_.SetBrush(seen.facing ? blue : red);
      dc_.DrawRectangle(r);
      return;
    }
    const common::TPoint3D axis = Turn(item.transform, 0, 1, 0);
    const wxPen pen = dc_.GetPen();
    dc_.SetPen(*wxTRANSPARENT_PEN);
    // The rectangle halved across the axis: left and right, or top and bottom; the low end of
    // an axis pointing right is the left half, of one pointing up (rows run down) the bottom.
    const bool across_x = std::fabs(axis.x) > 0.5;
    wxRect first = r, second = r;
    if (across_x) {
      first.width = r.width / 2;
      second.x += first.width, second.width -= first.width;
    } else {
      first.height = r.height / 2;
      second.y += first.height, second.height -= first.height;
    }
    const bool low_first = across_x ? axis.x > 0 : axis.y < 0;
    const wxRect& low = low_first ? first : second;
    const wxRect& high = low_first ? second : first;
    dc_.SetBrush(red);
    dc_.DrawRectangle(low);
    dc_.SetBrush(blue);
    dc_.DrawRectangle(high);
    dc_.SetPen(pen);
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.DrawRectangle(r);
  }

  void DrawFan(const C2DDrawItem& item, CCompObj& node, bool face_on) {
    const wxRect r = DeviceRectOf(context_, item.box);
    const auto* fan = dynamic_cast<const CProps_FANx*>(node.GetProps());  // a failed fan's cross
    const bool failed = fan != nullptr && fan->failedFan != 0;
    if (!face_on) {
      // Edge-on the arrow shows best where the air goes.
      dc_.DrawRectangle(r);
      if (!failed) DrawFanArrow(item, fan);
      return;
    }
    const int s = std::min(r.width, r.height), radius = s / 2;
    const wxPoint centre(r.x + r.width / 2, r.y + r.height / 2);
    if (radius <= 4 && !wireframe_) {
      const wxPen pen = dc_.GetPen();
      dc_.SetPen(*wxTRANSPARENT_PEN);
      dc_.DrawRectangle(r);
      dc_.SetPen(pen);
      return;
    }
    // The housing: the square with its circular opening.
    std::vector<wxPoint> housing = {r.GetTopLeft(), r.GetTopRight(), r.GetBottomRight(), r.GetBottomLeft(),
                                    r.GetTopLeft()};
    for (int i = 0; i < 33; ++i) {
      const double a = 2 * std::numbers::pi * i / 32;
      housing.emplace_back(centre.x + static_cast<int>(std::cos(a) * radius),
                           centre.y + static_cast<int>(std::sin(a) * radius));
    }
    const int counts[2] = {5, 33};
    if (wireframe_) {
      dc_.DrawLines(5, housing.data());
      dc_.DrawLines(33, housing.data() + 5);
    } else {
      dc_.DrawPolyPolygon(2, counts, housing.data(), 0, 0, wxODDEVEN_RULE);
    }
    // Ten blades and the hub.
    for (int blade = 0; blade < 10; ++blade) {
      const double a = blade * 36.0 * std::numbers::pi / 180, c = std::cos(a), sn = std::sin(a);
      const double quad[4][2] = {{-0.1, 0.3}, {0.1, 0.3}, {0.2, 0.95}, {-0.2, 0.95}};
      wxPoint points[4];
      for (int k = 0; k < 4; ++k) {
        const double u = quad[k][0] * radius, v = quad[k][1] * radius;
        points[k] = wxPoint(centre.x + static_cast<int>(u * c - v * sn), centre.y + static_cast<int>(u * sn + v * c));
      }
      dc_.DrawPolygon(4, points);
    }
    wxPoint hub[16];
    for (int k = 0; k < 16; ++k) {
      const double a = k * 22.5 * std::numbers::pi / 180;
      hub[k] =
          wxPoint(centre.x + static_cast<int>(std::cos(a) * s / 6), centre.y + static_cast<int>(std::sin(a) * s / 6));
    }
    dc_.DrawPolygon(16, hub);
    if (fan != nullptr && fan->GetFlowDirection() != 0 && fan->angularVelocity != 0)
      DrawSwirl(centre, s / 8, SeenFrom(item.transform).facing == (fan->angularVelocity > 0));
    if (failed) {
      double size[3];
      node.GetSize(size);
      dc_.SetPen(wxPen(wxColour(255, 0, 0), 2));
      for (const auto& [from, to] : FailedFanCross(size[0], size[1], 0))
        dc_.DrawLine(Local(item, from.x, from.y, from.z), Local(item, to.x, to.y, to.z));
      return;
    }
    DrawFanArrow(item, fan);
  }

  // The fan's turning over its hub: three quarters of a circle in the outline pen with a barb
  // at the end the blades turn towards (the low end when the turn seen from the viewer is
  // positive).
  void DrawSwirl(const wxPoint& centre, int radius, bool barb_low) {
    const auto on_arc = [&](double degrees, double scale) {
      const double a = degrees * std::numbers::pi / 180;
      return wxPoint(centre.x + static_cast<int>(std::cos(a) * radius * scale),
                     centre.y + static_cast<int>(std::sin(a) * radius * scale));
    };
    wxPoint arc[17];
    for (int k = 0; k < 17; ++k) arc[k] = on_arc(-45 + k * 270.0 / 16, 1.0);
    dc_.DrawLines(17, arc);
    const double end = barb_low ? -45 : 225, along = barb_low ? -1 : 1;
    // The tip a tenth of the radius on beyond the arc's end, along its tangent.
    const double a = end * std::numbers::pi / 180;
    const wxPoint tip(centre.x + static_cast<int>((std::cos(a) - along * 0.1 * std::sin(a)) * radius),
                      centre.y + static_cast<int>((std::sin(a) + along * 0.1 * std::cos(a)) * radius));
    const wxPoint barb[3] = {on_arc(end, 0.9), tip, on_arc(end, 1.1)};
    dc_.DrawLines(3, barb);
  }

  // Outward from the middle of the fan's box along its flow, reversed for a negative flow.
  void DrawFanArrow(const C2DDrawItem& item, const CProps_FANx* fan) {
    const std::int32_t sign = fan != nullptr ? fan->GetFlowDirection() : 0;
    if (sign == 0) return;
    const common::TPoint3D d = Turn(item.transform, fan->flowDirection[0], fan->flowDirection[1], fan->flowDirection[2]);
    const double k = pass_.model_size * (sign < 0 ? -1 : 1);
    DrawArrow2D(dc_, context_, item.box.GetCentre(), {d.x * k, d.y * k}, true);
  }

  bool IsRoomSurface(const CCompObj& node) const {
    return pass_.room != nullptr && (node.GetId() == kRoomFloorId || node.GetId() == kRoomCeilingId);
  }

  // Lines s apart across the model box from its low corner in world x and z (from the high
  // edge where the view's axis runs against the world's). A tile size of 0 or less has no
  // grid; lines closer than a pixel are drawn once a pixel (the same pixels).
  void PaintRoomTiles(const TBox3D& box) {
    const double s = pass_.room->tileSize;
    const ProjectionAxes axes = AxesOf(view_);
    if (!(s > 0) || !axes.LooksAlongY()) return;
    dc_.SetPen(wxPen(ToWxColour(0x404040), 1));
    const DeviceRect r = context_.BoxToDevice(box);
    const auto lines = [&](double lo, double hi, bool forward, bool across) {
      const double extent = std::fabs(hi - lo);
      const double count = std::floor(extent / s);
      if (!std::isfinite(count)) return;
      const int pixels = std::max(1, across ? r.right - r.left : r.bottom - r.top);
      const double per_pixel = std::max(1.0, std::floor(count / pixels));
      int last = INT_MIN;
      for (double i = 0; i <= count; i += per_pixel) {
        const double at = forward ? lo + i * s : hi - i * s;
        const int p = across ? context_.ToDeviceX(at) : context_.ToDeviceY(at);
        if (p == last) continue;
        last = p;
        if (across)
          dc_.DrawLine(p, r.top, p, r.bottom);
        else
          dc_.DrawLine(r.left, p, r.right, p);
      }
    };
    lines(box.xmin, box.xmax, axes.sh > 0, true);
    lines(box.ymin, box.ymax, axes.sv > 0, false);
  }

  void PaintGridZones(const CPreprocModelData& data, const CNodeObj* hovered) {
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const auto& grid : data.Grids()) {
      const CPreprocGrid& g = *grid;
      CGroupObj* owner = g.GetZoneGroup();
      if (g.IsRoot() || g.IsPackage() || owner == nullptr || (owner->GetFlags() & kNotDrawnFlags) != 0) continue;
      std::int32_t colour = g.IsHtc() ? view_colour::kHtcGridZone : view_colour::kGridZone;
      if ((owner->GetFlags() & node_flags::kCurrent) != 0 || owner == hovered) colour = view_colour::kCurrent;
      dc_.SetPen(wxPen(ToWxColour(ViewColour(colour)), 1));
      dc_.DrawRectangle(DeviceRectOf(context_, ToViewBox(view_, g.GetBox())));
    }
  }

  wxDC& dc_;
  const C2DDrawContext& context_;
  const common::CTransform& view_;
  const PaintPass2D& pass_;
  std::uint32_t fill_ = 0;
  bool wireframe_ = false;
  bool custom_ = false;
  common::CTexture* texture_ = nullptr;  // held by the object's look
  TBox3D model_box_;
  bool culls_pieces_ = false;
  common::TRect2D shown_;
  RenderedShapes rendered_;  // kept between items for their storage
  UnitMarks marks_;
  std::vector<PlacedLayerShape> layer_shapes_;
  std::vector<common::TBox3D> via_squares_;
  std::vector<wxPoint> polygon_;
};

}  // namespace

bool ItemReach(const C2DDrawItem& item, const C2DDrawContext& context, double model_size, common::TRect2D& out) {
  if (item.geom_kind == kGeomArbitrary || item.geom_kind == kGeomPoint || item.node == nullptr) return false;
  // The arrow's length as the list took it: the item may outlive its object (an edit's damage).
  const double reach = item.arrow * 0.05 * model_size;
  const std::int32_t kind = item.props_kind;
  // A plain box's pen and its rounding to pixels: a pixel or two; the others' symbols: more. (At
  // ten thousand blocks a few pixels across, each pixel of slack adds blocks to a repaint.)
  const double pixels = DrawsWithinBox(item.geom_kind, kind) ? 3 : 8;
  const common::TPoint2D scale = context.Scale();
  const double slack_x = reach + pixels / std::fabs(scale.x), slack_y = reach + pixels / std::fabs(scale.y);
  out = {item.box.xmin - slack_x, item.box.ymin - slack_y, item.box.xmax + slack_x, item.box.ymax + slack_y};
  return true;
}

wxRect DeviceRectOf(const C2DDrawContext& context, const common::TBox3D& box) {
  const DeviceRect r = context.BoxToDevice(box);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void PaintDrawList(wxDC& dc, const C2DDrawContext& context, const C2DDrawList& list, const CPreprocModelData* data,
                   const common::CTransform& view, const PaintPass2D& pass) {
  ItemPainter(dc, context, view, pass).Paint(list, data);
}

}  // namespace modeller::ui
