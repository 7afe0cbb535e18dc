#include "modeller/views/snap_points_3d.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/grid/elements/body_roles.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {
constexpr std::uint32_t kNoSnapFlags = node_flags::kDisabled | node_flags::kHidden | node_flags::kInternal;
constexpr double kSameCoordinate = 1e-6;

int CompareTol(double a, double b) { return std::fabs(a - b) <= kSameCoordinate ? 0 : a < b ? -1 : 1; }

bool SamePoint(const TPoint3D& a, const TPoint3D& b) {
  return CompareTol(a.x, b.x) == 0 && CompareTol(a.y, b.y) == 0 && CompareTol(a.z, b.z) == 0;
}

TPoint3D Placed(const common::CTransform& t, const TPoint3D& p) {
  const double in[3] = {p.x, p.y, p.z};
  double out[3];
  t.Apply(in, out);
  return {out[0], out[1], out[2]};
}

TPoint3D Unplaced(const common::CTransform& t, const TPoint3D& p) {
  const double moved[3] = {p.x - t.Trans[0], p.y - t.Trans[1], p.z - t.Trans[2]};
  double out[3];
  common::ApplyAxisRotationInverse(moved, t.Rot, out);
  return {out[0], out[1], out[2]};
}

bool ResistorInPackage(const CCompObj* comp) {
  const CModelProps* props = comp->GetProps();
  return props != nullptr && props->GetKind() == kPropsRES &&
         dynamic_cast<const IPackageDataRole*>(comp->GetParent()) != nullptr;
}
}  // namespace

bool ComparePointsTol(const TPoint3D& a, const TPoint3D& b) {
  if (const int x = CompareTol(a.x, b.x)) return x < 0;
  if (const int y = CompareTol(a.y, b.y)) return y < 0;
  return CompareTol(a.z, b.z) < 0;
}

std::vector<TPoint3D> MergeSnapPoints(const std::vector<TPoint3D>& own, const std::vector<TPoint3D>& extra) {
  struct Marked {
    TPoint3D point;
    bool own;
  };
  std::vector<Marked> all;
  for (const TPoint3D& p : own) all.push_back({p, true});
  for (const TPoint3D& p : extra) all.push_back({p, false});
  // A stable sort: the tolerance makes "equal" no equivalence, so runs are read off neighbours.
  std::stable_sort(all.begin(), all.end(), [](const Marked& a, const Marked& b) { return ComparePointsTol(a.point, b.point); });
  std::vector<TPoint3D> merged = own;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t end = i + 1;
    bool has_own = all[i].own;
    while (end < all.size() && SamePoint(all[end - 1].point, all[end].point)) has_own |= all[end++].own;
    if (!has_own) merged.push_back(all[i].point);
    i = end;
  }
  return merged;
}

std::vector<SnapPoint> CollectSnapPoints(CKelviaDoc& doc, const CPreprocModelData& data) {
  std::vector<SnapPoint> points;
  for (const auto& o : data.Objects()) {
    CCompObj* comp = o->GetNode();
    if (comp == nullptr || comp->HasFlags(kNoSnapFlags) || ResistorInPackage(comp) || comp->GetGeometry() == nullptr)
      continue;
    const CCompGeom& geometry = *comp->GetGeometry();
    std::vector<TPoint3D> own;
    for (std::int32_t k = 0; k < geometry.GetRefPointCount(); ++k) {
      TRefPoint ref;
      if (geometry.GetRefPoint(k, ref)) own.push_back(ref.point);
    }
    // The ends of the outline's edges (where cut-outs split the object, the corners they leave),
    // brought into the object's own frame.
    std::vector<TPoint3D> extra;
    for (const common::TBoxEdge& e : o->GetSplitBox().Edges())
      for (const TPoint3D& end : {e.start, e.end}) extra.push_back(Unplaced(o->GetTransform(), end));
    // A body an imported object draws (the parent with a render and a box layout): the ends of
    // the body's edges, in its frame as drawn.
    if (o->GetGeomKind() == kGeomArbitrary) {
      const ArbitraryBodyRoles body = FindArbitraryBodyRoles(comp->GetParent());
      if (body.render != nullptr && body.layout != nullptr)
        for (std::int32_t i = 0; i < body.render->GetEdgeCount(); ++i) {
          RenderEdge e;
          body.render->GetEdge(i, e);
          for (const auto& end : e.p) extra.push_back({end[0], end[1], end[2]});
        }
    }
    const std::vector<TPoint3D> merged = MergeSnapPoints(own, extra);
    for (std::size_t j = 0; j < merged.size(); ++j)
      points.push_back({Placed(o->GetTransform(), merged[j]), comp, static_cast<std::int32_t>(j)});
  }
  // Parametric objects: the corners of their bounds; the walk goes on into what they hold.
  CNodeObj* container = doc.GetActiveContainer();
  std::function<void(CNodeObj&)> walk = [&](CNodeObj& node) {
    if (node.AsParametric() != nullptr && !node.HasFlags(kNoSnapFlags)) {
      common::CTransform frame;
      if (node.GetParent() != nullptr) GetRelativeTransform(frame, node.GetParent(), container);
      TBox3D box;
      node.GetBounds(box, frame);
      if (!box.IsEmpty())
        for (std::int32_t k = 0; k < 8; ++k)
          points.push_back({{(k & 1) ? box.xmax : box.xmin, (k & 2) ? box.ymax : box.ymin, (k & 4) ? box.zmax : box.zmin},
                            &node, k});
    }
    if (CGroupObj* group = node.AsGroupObj())
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i) walk(*group->GetChildAt(i));
  };
  if (container != nullptr) walk(*container);
  return points;
}

double SnapMarkHalfSize(CKelviaDoc& doc, double zoom) {
  const double build = zoom * (doc.GetLargestEnclosureSize() / 100) / 1.3;
  switch (doc.GetEditMode()) {
    case 0:
      return build;
    case 1: {
      // The container being edited measured from its own origin.
      CNodeObj* container = doc.GetActiveContainer();
      if (container == nullptr) return build;
      TBox3D box;
      container->GetBounds(box, common::CTransform{});
      if (box.IsEmpty()) return build;
      return zoom * std::max({std::fabs(box.xmax), std::fabs(box.ymax), std::fabs(box.zmax)}) / 100;
    }
    default:
      return 1;
  }
}

int NearestSnapPoint(const std::vector<SnapPoint>& points, const C3DCamera& camera, std::int32_t px, std::int32_t py,
                     std::int32_t client_height, double radius) {
  int best = -1;
  double nearest = radius * radius;
  double depth = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < points.size(); ++i) {
    TPoint3D w;
    if (!camera.Project(points[i].point, w)) continue;
    const double dx = w.x - px, dy = (client_height - 1 - w.y) - py, d2 = dx * dx + dy * dy;
    // The nearest to the cursor, of equal ones the nearest to the eye.
    if (d2 < nearest || (d2 == nearest && w.z < depth)) {
      nearest = d2, depth = w.z, best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace modeller
