#include "modeller/checks/component_conflicts.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "common/archive/class_registry.hpp"
#include "modeller/checks/conflict_classes.hpp"
#include "modeller/checks/geometric_tests.hpp"
#include "modeller/checks/model_findings.hpp"
#include "modeller/checks/zone_conflicts.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

namespace {

bool IsEnclosureSide(const CPreprocObj& o) { return o.GetEnclosureSide() != -1; }

// A piece of `other` reaches into `box` by the tolerance without lying inside it.
bool StraddlesBox(const CPreprocObj& other, const TBox3D& box, double tol, bool strictly_inside) {
  for (const auto& piece : other.GetSplitBox().Pieces()) {
    if (!BoxesOverlapTol(piece.box, box, tol)) continue;
    const bool inside = strictly_inside ? box.ContainsStrictly(piece.box, tol) : box.ContainsBox(piece.box, tol);
    if (!inside) return true;
  }
  return false;
}

bool TestSubmodel(const CPreprocObj& submodel, const CPreprocObj& other, double tol) {
  return !StraddlesBox(other, submodel.GetBox(), tol, other.GetPropsKind() == kPropsPVR);
}

bool TestFluidRegion(const CPreprocObj& region, const CPreprocObj& other, double tol) {
  switch (other.GetPropsKind()) {
    case kPropsSBL: case kPropsPLT: case kPropsEWP: case kPropsFSR: case kPropsCTR: return true;
    default: break;
  }
  const TBox3D& rb = region.GetBox();
  if (StraddlesBox(other, rb, tol, false)) return false;
  const CCompGeom* g = other.GetNode() ? other.GetNode()->GetGeometry() : nullptr;
  const bool planar = g && (g->GetGeomKind() == kGeomRect || g->GetGeomKind() == kGeomDisk);
  if (!planar) return true;
  // A planar object lying in one of the region's faces across its flat axis.
  int flat = -1;
  for (int k = 0; k < 3 && flat < 0; ++k)
    if (other.GetBox().min(k) == other.GetBox().max(k)) flat = k;
  if (flat < 0) return true;
  for (double face : {rb.min(flat), rb.max(flat)})
    if (std::fabs(other.GetBox().min(flat) - face) <= tol) {
      TBox3D f = rb;
      f.min(flat) = f.max(flat) = face;
      if (BoxesTouchFaceToFace(f, other.GetBox(), tol)) return false;
    }
  return true;
}

// The flow source's axis (its local z in the world) and the sign of its flow along that axis:
// 0 without flow.
int FlowSign(const CPreprocObj& source, int& axis) {
  const common::CTransform& t = source.GetTransform();
  const double origin[3] = {0, 0, 0}, z[3] = {0, 0, 1};
  double o[3], w[3];
  t.Apply(origin, o);
  t.Apply(z, w);
  axis = t.InverseAxisIndex(2);
  const CModelProps* set = source.GetNode()->GetProps();
  const double flow = set ? set->GetSpecifiedFlow() : 0.0;
  if (flow == 0.0 || axis < 0) return 0;
  const int along = w[axis] - o[axis] < 0 ? -1 : 1;
  return flow < 0 ? -along : along;
}

// Pieces that reach over the source's face on the flow's side block it; with no flow only a real
// overlap does (a porous volume blocks on the other side).
bool TestFlowSource(const CPreprocObj& source, const CPreprocObj& other, double tol) {
  int a = 2;
  const int s = FlowSign(source, a);
  if (a < 0) return true;
  const TBox3D& sb = source.GetBox();
  const int u = (a + 1) % 3, v = (a + 2) % 3;
  const auto over = [tol](double pmin, double pmax, double qmin, double qmax) { return qmin + tol < pmax && pmin < qmax - tol; };
  for (const auto& node : other.GetSplitBox().Pieces()) {
    const TBox3D& p = node.box;
    if (!over(p.min(u), p.max(u), sb.min(u), sb.max(u)) || !over(p.min(v), p.max(v), sb.min(v), sb.max(v))) continue;
    const int start = p.min(a) > sb.max(a) + tol ? 2 : p.min(a) < sb.max(a) - tol ? -2 : 1;
    const int end = p.max(a) > sb.min(a) + tol ? 2 : p.max(a) < sb.min(a) - tol ? -2 : -1;
    bool blocked = false;
    if (other.GetPropsKind() == kPropsSBL) blocked = start <= s && s <= end;
    else if (other.GetPropsKind() == kPropsPVR) blocked = start <= -s && -s <= end;
    else blocked = start <= 1 && end >= -1;
    if (blocked) return false;
  }
  return true;
}

// A cooler whose hot and cold sides face an enclosure side it touches.
bool TestCoolerOnSide(const CPreprocObj& cooler, const CPreprocObj& side, double tol) {
  if (!cooler.GetSplitBox().PiecesTouch(side.GetSplitBox(), tol)) return true;
  return side.GetEnclosureSide() / 2 != cooler.GetTransform().InverseAxisIndex(1);
}

// A wall of a CRAC unit: its turning vanes stand on the slab below the raised floor. The unit
// lives in an area above this one, so its class is found by name.
bool IsCoolingUnitPart(const CPreprocObj& o) {
  const CNodeObj* node = o.GetNode();
  const CGroupObj* parent = node != nullptr ? node->GetParent() : nullptr;
  const common::ClassInfo* crac = common::ClassRegistry::find("CCRAC");
  return parent != nullptr && crac != nullptr && parent->isKindOf(*crac);
}

// Pairs of the special kinds that no test names may stand.
bool SpecialTest(const CPreprocObj& first, const CPreprocObj& second, double tol) {
  const auto is = [](const CPreprocObj& o, std::int32_t kind) { return o.GetPropsKind() == kind; };
  if (is(second, kPropsSMO)) return TestSubmodel(second, first, tol);
  if (is(first, kPropsSMO)) return TestSubmodel(first, second, tol);
  if (is(second, kPropsRGN)) return TestFluidRegion(second, first, tol);
  if (is(first, kPropsRGN)) return TestFluidRegion(first, second, tol);
  if (is(second, kPropsFSR)) return TestFlowSource(second, first, tol);
  if (is(first, kPropsFSR)) return TestFlowSource(first, second, tol);
  if (is(first, kPropsTEC) && IsEnclosureSide(second)) return TestCoolerOnSide(first, second, tol);
  return true;
}

// A part of a data-centre unit meeting the wall patch of the enclosure's floor (its y minimum,
// where units stand): a rack's inlet rising from the slab or a cooling unit's outlet lying on it
// is how the unit stands, not a conflict; a part that reaches below the floor still is. A cyclic
// floor is no slab.
bool StandsOnFloor(const CPreprocObj& part, const CPreprocObj& side, double tol) {
  if (side.GetEnclosureSide() != 2 || side.GetPropsKind() != kPropsEWP || part.GetNode() == nullptr) return false;
  bool in_unit = false;
  for (const CNodeObj* p = part.GetNode()->GetParent(); p != nullptr && !in_unit; p = p->GetParent())
    in_unit = dynamic_cast<const IDataCentreRole*>(p) != nullptr;
  return in_unit && part.GetBox().min(1) >= side.GetBox().max(1) - tol;
}

// A solid block the user placed himself: not a part that a parametric object's layout or a board
// lays (a package's die across its leadframe, a hollow box's walls at its corners, a sink's base
// sunk into the board are meant to cross, the later cutting the earlier).
bool IsPlainBlock(const CPreprocObj& o) {
  if (o.GetPropsKind() != kPropsSBL || (o.GetGeomKind() != kGeomBox && o.GetGeomKind() != kGeomFlatBox)) return false;
  for (CNodeObj* p = o.GetNode()->GetParent(); p != nullptr; p = p->GetParent())
    if (p->AsNewPcb() != nullptr || p->isKindOf(CParametricObj::kClass)) return false;
  return true;
}

// Two plain solid blocks that cross each other: the later one would cut the earlier one where
// they overlap, so their pieces never meet, yet the user drew two bodies in one place. One wholly
// inside the other stays what it is drawn as, a body within a body.
bool BlocksCross(const CPreprocObj& a, const CPreprocObj& b, double tol) {
  if (!IsPlainBlock(a) || !IsPlainBlock(b)) return false;
  const TBox3D &ab = a.GetBox(), &bb = b.GetBox();
  return BoxesOverlapTol(ab, bb, tol) && !ab.ContainsBox(bb, tol) && !bb.ContainsBox(ab, tol);
}

}  // namespace

bool CheckObjectPair(const CPreprocObj& later, const CPreprocObj& earlier, double tol) {
  const CPreprocObj& first = later;
  const CPreprocObj& second = earlier;
  const CCompGeom* g1 = first.GetNode() ? first.GetNode()->GetGeometry() : nullptr;
  const CCompGeom* g2 = second.GetNode() ? second.GetNode()->GetGeometry() : nullptr;
  const bool arbitrary1 = g1 && g1->GetGeomKind() == kGeomArbitrary;
  const bool arbitrary2 = g2 && g2->GetGeomKind() == kGeomArbitrary;
  if ((arbitrary1 && IsEnclosureSide(second)) || (arbitrary2 && IsEnclosureSide(first)))
    return !second.GetSplitBox().TouchesAnyPieceOf(first.GetSplitBox(), tol);
  if (second.GetPropsKind() == kPropsEWP && first.GetPropsKind() == kPropsPLT && IsCoolingUnitPart(first))
    return true;
  if (StandsOnFloor(first, second, tol) || StandsOnFloor(second, first, tol)) return true;
  if (BlocksCross(first, second, tol)) return false;
  const int cls = GetConflictClass(second.GetPropsKind(), first.GetPropsKind());
  if (cls == kNeverConflict) return true;
  if (cls == kSpecialTest) return SpecialTest(first, second, tol);
  return PassesGeometricTest(first, second, cls, tol);
}

namespace {

const CNodeObj* EnclosureOf(const CNodeObj* root) {
  const CGroupObj* group = root ? const_cast<CNodeObj*>(root)->AsGroupObj() : nullptr;
  if (!group) return root;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
    const CNodeObj* child = group->GetChildAt(i);
    if (child && child->runtimeClass().isDerivedFrom(CEnclosureObj::kClass)) return child;
  }
  return root;
}

std::shared_ptr<CComponentConflict> Conflict(const CPreprocObj& a, const CPreprocObj& b, const CNodeObj* path_root) {
  auto c = std::make_shared<CComponentConflict>();
  c->path1 = GetNodePath(a.GetNode(), path_root, false);
  c->typeName1 = GetPreprocObjTypeName(a.GetNode(), a.GetPropsKind(), a.GetGeomKind());
  c->geomKind1 = a.GetGeomKind();
  c->path2 = GetNodePath(b.GetNode(), path_root, false);
  c->typeName2 = GetPreprocObjTypeName(b.GetNode(), b.GetPropsKind(), b.GetGeomKind());
  c->geomKind2 = b.GetGeomKind();
  return c;
}

bool LiesWithin(const TBox3D& box, const TBox3D& outer) {
  for (int k = 0; k < 3; ++k)
    if (!(box.min(k) >= outer.min(k) && box.max(k) <= outer.max(k))) return false;
  return true;
}

// The pairs (later, earlier) in walk order whose boxes come within twice the tolerance, by a
// sweep over the x extents' starts: the pair tests need the boxes to meet, so a pair left out
// cannot conflict, and the walk no longer tries every pair of a large model. An object whose
// extent is not a finite interval is paired with every other, as the walk did.
std::vector<std::pair<std::size_t, std::size_t>> NearPairs(const std::vector<Ref<CPreprocObj>>& objects, double tol) {
  std::vector<std::size_t> sorted, odd;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const TBox3D& b = objects[i]->GetBox();
    (std::isfinite(b.xmin) && std::isfinite(b.xmax) && b.xmin <= b.xmax ? sorted : odd).push_back(i);
  }
  std::sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
    const double xa = objects[a]->GetBox().xmin, xb = objects[b]->GetBox().xmin;
    return xa < xb || (xa == xb && a < b);
  });
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  const auto add = [&pairs](std::size_t a, std::size_t b) { pairs.emplace_back(std::max(a, b), std::min(a, b)); };
  const double margin = 2.0 * tol;
  const auto near = [margin](const TBox3D& a, const TBox3D& b, int axis) {
    return !(a.max(axis) + margin < b.min(axis) || b.max(axis) + margin < a.min(axis));
  };
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const TBox3D& a = objects[sorted[k]]->GetBox();
    for (std::size_t m = k + 1; m < sorted.size() && objects[sorted[m]]->GetBox().xmin <= a.xmax + margin; ++m) {
      const TBox3D& b = objects[sorted[m]]->GetBox();
      // NaN extents across y or z keep the pair, as the walk did.
      if (near(a, b, 1) && near(a, b, 2)) add(sorted[k], sorted[m]);
    }
  }
  for (std::size_t k = 0; k < odd.size(); ++k)
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (i != odd[k] && (std::find(odd.begin(), odd.end(), i) == odd.end() || i < odd[k])) add(odd[k], i);
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

bool SharesBins(const CPreprocObj& a, const CPreprocObj& b) {
  for (int k = 0; k < 3; ++k)
    if ((a.BinMasks()[k] & b.BinMasks()[k]) == 0) return false;
  return true;
}

}  // namespace

std::int32_t CheckComponentConflicts(const CPreprocModelData& data, CModelErrorSettings& settings) {
  const CNodeObj* path_root = data.GetPathRoot();
  if (!path_root) return 0;
  const double tol = data.GetTolerance();
  const auto& objects = data.Objects();
  const auto in_room_shell = [&data](std::size_t i) {
    const auto n = static_cast<std::int32_t>(i);
    return n == data.FloorIndex() || n == data.CeilingIndex();
  };
  std::int32_t count = 0;
  // In the walk's order: the later object first, then the earlier ones in order.
  for (const auto& [i, j] : NearPairs(objects, tol)) {
    if (in_room_shell(i) || in_room_shell(j) || !SharesBins(*objects[i], *objects[j])) continue;
    if (!CheckObjectPair(*objects[i], *objects[j], tol) && AddError(settings, Conflict(*objects[i], *objects[j], path_root)))
      ++count;
  }
  // The enclosure box from the origin to the root container's size, grown by the tolerance.
  const CNodeObj* root = data.GetRoot();
  if (root) {
    double size[3] = {0, 0, 0};
    root->GetSize(size);
    TBox3D enclosure;
    enclosure.SetCorners({-tol, -tol, -tol}, {size[0] + tol, size[1] + tol, size[2] + tol});
    const CNodeObj* encl = EnclosureOf(root);
    for (const auto& o : objects) {
      if (LiesWithin(o->GetBox(), enclosure)) continue;
      auto c = std::make_shared<CComponentConflict>();
      c->path1 = GetNodePath(encl, path_root, false);
      c->typeName1 = "Enclosure";
      c->path2 = GetNodePath(o->GetNode(), path_root, false);
      c->typeName2 = GetPreprocObjTypeName(o->GetNode(), o->GetPropsKind(), o->GetGeomKind());
      c->geomKind2 = o->GetGeomKind();
      AddError(settings, std::move(c));
      ++count;
    }
  }
  return count + CheckZoneConflicts(data, settings);
}

}  // namespace modeller
