#include "modeller/views/self_drawn_shapes.hpp"

#include <algorithm>
#include <utility>

#include "modeller/grid/elements/body_roles.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

namespace {

common::TPoint3D Placed(const common::CTransform& t, const double p[3]) {
  double out[3];
  t.Apply(p, out);
  return {out[0], out[1], out[2]};
}

BoardLayerShapesLookup& BoardLookup() {
  static BoardLayerShapesLookup lookup;
  return lookup;
}

BoardViasLookup& ViasLookup() {
  static BoardViasLookup lookup;
  return lookup;
}

}  // namespace

bool CollectRenderedShapes(const CPreprocObj& object, const common::CTransform& placement, RenderedShapes& out) {
  out.faces.clear();
  out.edges.clear();
  const CCompObj* node = object.GetNode();
  if (object.GetGeomKind() != kGeomArbitrary || node == nullptr) return false;
  const IRender* render = FindArbitraryBodyRoles(node->GetParent()).render;
  if (render == nullptr) return false;
  const std::int32_t triangles = std::max(render->GetTriangleCount(), 0);
  out.faces.reserve(static_cast<std::size_t>(triangles));
  for (std::int32_t i = 0; i < triangles; ++i) {
    RenderTriangle in;
    render->GetTriangle(i, in);
    PlacedTriangle face;
    double n[3];
    common::ApplyAxisRotation(in.normal, placement.Rot, n);
    face.normal = {n[0], n[1], n[2]};
    face.v = {Placed(placement, in.v[0]), Placed(placement, in.v[1]), Placed(placement, in.v[2])};
    out.faces.push_back(face);
    // A quad is two triangles over its diagonal 0-2.
    if (in.last == 3) {
      face.v = {Placed(placement, in.v[0]), Placed(placement, in.v[2]), Placed(placement, in.v[3])};
      out.faces.push_back(face);
    }
  }
  for (std::int32_t i = 0; i < render->GetEdgeCount(); ++i) {
    RenderEdge in;
    render->GetEdge(i, in);
    if (in.flag == 0) out.edges.push_back({Placed(placement, in.p[0]), Placed(placement, in.p[1])});
  }
  return true;
}

void SetBoardLayerShapesLookup(BoardLayerShapesLookup lookup) { BoardLookup() = std::move(lookup); }

bool FindBoardLayerShapes(const CNodeObj* component, std::vector<BoardLayerShape>& out) {
  out.clear();
  return component != nullptr && BoardLookup() && BoardLookup()(component, out);
}

bool CollectBoardLayerShapes(const CPreprocObj& object, const common::CTransform& placement,
                             std::vector<PlacedLayerShape>& out) {
  out.clear();
  std::vector<BoardLayerShape> shapes;
  const CCompObj* node = object.GetNode();
  if (!FindBoardLayerShapes(node, shapes)) return false;
  double clamp[3];
  node->GetSize(clamp);
  for (const BoardLayerShape& shape : shapes) {
    PlacedLayerShape placed;
    placed.kind = shape.kind;
    const std::size_t count = shape.points.size() / 2;
    placed.points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      // Drawings reaching past the board are drawn up to its far edges.
      const double p[3] = {std::min(shape.points[2 * i], clamp[0]), std::min(shape.points[2 * i + 1], clamp[1]),
                           clamp[2]};
      placed.points.push_back(Placed(placement, p));
    }
    if (shape.kind == BoardLayerShape::kArea) {
      placed.contours = shape.contours;
      // Indices beyond the points (a damaged drawing) leave the area unfilled in 3D.
      const bool valid = shape.triangles.size() % 3 == 0 &&
                         std::all_of(shape.triangles.begin(), shape.triangles.end(),
                                     [count](std::uint32_t k) { return k < count; });
      if (valid) placed.triangles = shape.triangles;
    } else {
      placed.contours = {static_cast<std::int32_t>(count)};
      if (shape.kind == BoardLayerShape::kTrack && count == 4) placed.triangles = {0, 1, 2, 0, 2, 3};
    }
    out.push_back(std::move(placed));
  }
  return true;
}

void SetBoardViasLookup(BoardViasLookup lookup) { ViasLookup() = std::move(lookup); }

bool CollectBoardViaSquares(const CPreprocObj& object, const common::CTransform& placement,
                            std::vector<common::TBox3D>& out) {
  out.clear();
  std::vector<BoardVia> vias;
  const CCompObj* node = object.GetNode();
  if (node == nullptr || !ViasLookup() || !ViasLookup()(node, vias)) return false;
  double size[3];
  node->GetSize(size);
  const auto within = [](double v, double hi) { return std::clamp(v, 0.0, std::max(hi, 0.0)); };
  for (const BoardVia& via : vias) {
    const double r = via.diameter / 2;
    const double lo[3] = {within(via.x - r, size[0]), within(via.y - r, size[1]), size[2]};
    const double hi[3] = {within(via.x + r, size[0]), within(via.y + r, size[1]), size[2]};
    const common::TPoint3D a = Placed(placement, lo), b = Placed(placement, hi);
    out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::max(a.x, b.x),
                   std::max(a.y, b.y), std::max(a.z, b.z)});
  }
  return true;
}

}  // namespace modeller
