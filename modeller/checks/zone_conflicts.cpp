#include "modeller/checks/zone_conflicts.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "modeller/checks/model_findings.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {

constexpr const char* kZoneType = "Grid Zone";

// The zone's boundary does not cut the box: the box lies apart from the zone or inside it.
bool LeftWhole(const TBox3D& zone, const TBox3D& box, double tol) {
  return zone.IsApart(box, tol) || zone.ContainsBox(box, tol);
}

bool Nested(const TBox3D& a, const TBox3D& b, double tol) { return a.LiesInside(b, tol, true); }

// The zone of the model's own container (a package) takes every object.
bool IsModelZone(const CPreprocGrid& g, const CNodeObj* model_root) {
  return g.GetZoneGroup() != nullptr && g.GetZoneGroup() == model_root;
}

bool ZoneIsEnumerated(const CPreprocGrid& g) { return !g.IsRoot() && !g.IsOverlap(); }

std::string ZonePath(const CPreprocGrid& g, const CNodeObj* path_root) {
  return g.GetZoneGroup() ? GetNodePath(g.GetZoneGroup(), path_root, false) : std::string();
}

}  // namespace

bool ZonesCompatible(const CPreprocGrid& a, const CPreprocGrid& b, double tol) {
  if (a.IsPackage() || b.IsPackage()) return true;
  if (a.IsHtc() || b.IsHtc()) {
    if (Nested(a.GetBox(), b.GetBox(), tol)) return false;
    return a.GetBox().IsApart(b.GetBox(), tol);
  }
  return Nested(a.GetBox(), b.GetBox(), tol) || a.GetBox().IsApart(b.GetBox(), tol);
}

bool ZoneAcceptsObject(const CPreprocGrid& zone, const CPreprocObj& o, const CNodeObj* model_root, double tol) {
  if (IsModelZone(zone, model_root)) return true;
  const CCompGeom* geom = o.GetNode() ? o.GetNode()->GetGeometry() : nullptr;
  if (!geom) return true;
  const TBox3D& z = zone.GetBox();
  const TBox3D& b = o.GetBox();
  const std::int32_t kind = o.GetPropsKind();
  switch (geom->GetGeomKind()) {
    case kGeomRect: return kind != kPropsECY || LeftWhole(z, b, tol);
    case kGeomBox:
      if (kind == kPropsSBL) return true;
      if (kind == kPropsRES || kind == kPropsTHV || kind == kPropsRNT) return z.IsApart(b, tol) || z.ContainsBox(b, tol);
      if (!LeftWhole(z, b, tol)) return false;
      if (kind == kPropsSMO) return z.IsApart(b, tol) || Nested(z, b, tol);
      if (kind == kPropsRGN) return z.IsApart(b, tol) || z.ContainsStrictly(b, tol);
      return true;
    case kGeomFlatBox: return kind == kPropsCUT || LeftWhole(z, b, tol);
    case kGeomPoint:
    case kGeomDisk: return true;
    default: return !BoxesOverlapTol(z, b, tol) || z.ContainsBox(b, tol);
  }
}

std::int32_t CheckZoneConflicts(const CPreprocModelData& data, CModelErrorSettings& settings) {
  const auto& grids = data.Grids();
  const CNodeObj* model_root = data.GetRoot();
  if (grids.size() < 3) return 0;
  const CNodeObj* path_root = data.GetPathRoot();
  const double tol = data.GetTolerance();
  std::int32_t count = 0;
  const auto add = [&](std::string p1, std::string t1, std::int32_t g1, std::string p2, std::string t2, std::int32_t g2) {
    auto c = std::make_shared<CComponentConflict>();
    c->path1 = std::move(p1);
    c->typeName1 = std::move(t1);
    c->geomKind1 = g1;
    c->path2 = std::move(p2);
    c->typeName2 = std::move(t2);
    c->geomKind2 = g2;
    AddError(settings, std::move(c));
    ++count;
  };
  std::vector<std::array<std::size_t, 3>> reported;
  for (std::size_t zi = 0; zi < grids.size(); ++zi) {
    const CPreprocGrid& z = *grids[zi];
    if (!ZoneIsEnumerated(z)) continue;
    for (const auto& o : data.Objects())
      if ((z.IsHtc() || o->GetEnclosureSide() == -1) && !ZoneAcceptsObject(z, *o, model_root, tol))
        add(ZonePath(z, path_root), kZoneType, -1, GetNodePath(o->GetNode(), path_root, false),
            GetPreprocObjTypeName(o->GetNode(), o->GetPropsKind(), o->GetGeomKind()), o->GetGeomKind());
    for (std::size_t yi = zi + 1; yi < grids.size(); ++yi) {
      const CPreprocGrid& y = *grids[yi];
      if (!ZoneIsEnumerated(y) || ZonesCompatible(z, y, tol)) continue;
      for (std::size_t xi = 0; xi < grids.size(); ++xi) {
        const CPreprocGrid& x = *grids[xi];
        if (!ZoneIsEnumerated(x) || xi == zi || xi == yi) continue;
        if (x.IsPackage()) {
          TBox3D common_part = z.GetBox();
          if (common_part.Intersect(y.GetBox()) && !common_part.IsApart(x.GetBox(), 0.0))
            add(ZonePath(z, path_root) + " and " + ZonePath(y, path_root), kZoneType, -1, ZonePath(x, path_root), kZoneType, -1);
        }
        if (ZonesCompatible(x, z, tol) && ZonesCompatible(x, y, tol)) continue;
        std::array<std::size_t, 3> triple{zi, yi, xi};
        std::sort(triple.begin(), triple.end());
        if (std::find(reported.begin(), reported.end(), triple) != reported.end()) continue;
        reported.push_back(triple);
        add(ZonePath(z, path_root) + " and " + ZonePath(x, path_root), kZoneType, -1, ZonePath(y, path_root), kZoneType, -1);
      }
    }
  }
  return count;
}

}  // namespace modeller
