#include "modeller/grid/preproc/preproc_model_data.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <functional>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/box_query_tree.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/geometry/kind_rules.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

void CoordArray::InsertSorted(double value, double tolerance) {
  // The last value that `value` does not lie below (less the tolerance): found by halving, as
  // the values ascend and so do they less the tolerance (a walk back from the end had cost a
  // board's objects, given row after row, the whole row each).
  // A value that is no number goes first, where no later value stops: the halving starts past them.
  const auto numbers = std::find_if_not(values_.begin(), values_.end(), [](double c) { return std::isnan(c); });
  const auto after =
      std::partition_point(numbers, values_.end(), [value, tolerance](double c) { return value >= c - tolerance; });
  if (after == numbers) {
    values_.insert(values_.begin(), value);
    return;
  }
  if (value > *(after - 1) + tolerance) values_.insert(after, value);
}

CPreprocObj::CPreprocObj(CCompObj* node) : node_(node) {}
CPreprocObj::~CPreprocObj() = default;

bool CPreprocObj::DetachElement(const void* element) {
  for (ElementShare& e : elements_)
    if (e.element == element) {
      e.element = nullptr;
      return true;
    }
  return false;
}

bool CPreprocGrid::IsHtc() const { return grid_ != nullptr && grid_->GetGrdType() != 0; }

bool CPreprocGrid::IsPackage() const {
  return group_ != nullptr && group_->runtimeClass().isDerivedFrom(CPackageObj::kClass);
}

CNodeObj* CPreprocModelData::GetPathRoot() const {
  if (document_ == nullptr) return root_;
  if (CNodeObj* active = document_->GetActiveContainer()) return active;
  return document_->GetRoot();
}

CPreprocModelData::CPreprocModelData(CKelviaDoc* document) : document_(document) {
  model_box_.SetCorners({0, 0, 0}, {1, 1, 1});
}

CPreprocModelData::~CPreprocModelData() = default;

void CPreprocModelData::Clear() {
  objects_.clear();
  grids_.clear();
  frames_.clear();
  floor_index_ = ceiling_index_ = -1;
}

std::int32_t CPreprocModelData::GetGridCount(bool htc_only) const {
  if (!htc_only) return static_cast<std::int32_t>(grids_.size());
  std::int32_t n = 0;
  for (const auto& g : grids_) n += g->IsHtc() ? 1 : 0;
  return n;
}

CPreprocGrid* CPreprocModelData::FindGridOfGroup(const CGroupObj* group) const {
  for (const auto& g : grids_)
    if (!g->overlap_ && g->group_ == group && g->grid_ != nullptr) return g.get();
  return nullptr;
}

void CPreprocModelData::Rebuild(CNodeObj* root) {
  const std::int32_t stamp = root != nullptr ? root->serial() : 0;
  if (root == built_root_ && stamp == built_stamp_ && !grids_.empty()) {
    const bool manipulating = document_ != nullptr && document_->IsManipulating();
    if (pieces_pending_ && !manipulating) {
      pieces_pending_ = false;
      SplitPieces();
    }
    return;
  }
  // The records are compared by what the cutting reads, whichever tree they came from; no tree
  // lets them go.
  if (root == nullptr) cut_records_.clear();
  built_root_ = root;
  built_stamp_ = stamp;
  Clear();

  auto root_grid = std::make_unique<CPreprocGrid>();
  root_grid->owner_ = this;
  root_grid->box_.SetInverted();
  grids_.push_back(std::move(root_grid));

  root_ = root;
  if (root == nullptr) {
    tolerance_ = 0.0;
    model_size_ = 1.0;
    model_box_.SetCorners({0, 0, 0}, {1, 1, 1});
    RenewSerial();
    return;
  }
  frames_.emplace_back(root, common::CTransform{});
  CNodeTreeWalker walker(this, true);
  walker.Walk(root);
  frames_.clear();
  BuildZoneIntersections();

  if (!objects_.empty()) {
    TBox3D box;
    for (const auto& o : objects_) box.Include(o->box_);
    model_box_ = box;
    model_size_ = 0.0;
    for (int a = 0; a < 3; ++a) model_size_ = std::max(model_size_, std::fabs(box.max(a) - box.min(a)));
    const double min_size = document_ != nullptr && document_->GetProjectSettings() != nullptr
                                ? document_->GetProjectSettings()->minObjectSize
                                : 1e-6;
    tolerance_ = 0.8 * min_size;
  }
  if (document_ != nullptr && document_->IsManipulating())
    pieces_pending_ = true;
  else
    SplitPieces();
  UpdateSunExposure();
  RenewSerial();
}

std::int32_t CPreprocModelData::Process(const NodeVisit& visit) {
  CNodeObj* node = visit.node;
  // The frame the node's own placement applies in: its parent's accumulated frame.
  common::CTransform parent_frame;
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
    if (it->first == node->GetParent()) {
      parent_frame = it->second;
      break;
    }
  if (CGroupObj* group = node->AsGroupObj()) {
    if (node != root_) frames_.emplace_back(node, visit.transform);
    CObjectGrid* grid = group->GetObjectGrid();
    if (grid == nullptr || group->HasFlags(node_flags::kDisabled)) return 1;
    const bool package = group->runtimeClass().isDerivedFrom(CPackageObj::kClass) ||
                         (group->GetParent() != nullptr &&
                          group->GetParent()->FindAncestorOfClass(CPackageObj::kClass) != nullptr) ||
                         (group->GetParent() != nullptr &&
                          group->GetParent()->runtimeClass().isDerivedFrom(CPackageObj::kClass));
    if (!package) return 1;
    auto zone = std::make_unique<CPreprocGrid>();
    zone->owner_ = this;
    zone->grid_ = grid;
    zone->group_ = group;
    zone->transform_ = node == root_ ? common::CTransform{} : visit.transform;
    // The root's own placement is the world frame of the data.
    if (node == root_) {
      const common::CTransform inverse_own;  // the root's own frame is the data's world
      zone->box_.SetEmpty();
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
        CNodeObj* child = group->GetChildAt(i);
        if (child->AsCompObj() != nullptr && child->HasFlags(node_flags::kDisabled)) continue;
        TBox3D b;
        child->GetBounds(b, inverse_own);
        if (!b.IsEmpty()) zone->box_.Include(b);
      }
    } else {
      group->GetBounds(zone->box_, parent_frame);
    }
    // The solution domain of a package is its enclosure: objects beyond the walls must not
    // widen the grid past the sides the solver places its boundaries on.
    const auto* pkg = group->runtimeClass().isDerivedFrom(CPackageObj::kClass) ? static_cast<CPackageObj*>(group) : nullptr;
    if (pkg != nullptr && pkg->GetEnclosure() != nullptr) {
      common::CTransform placed;
      placed.SetProduct(zone->transform_, pkg->GetEnclosure()->GetTransform());
      double size[3];
      pkg->GetEnclosure()->GetSize(size);
      const double origin[3] = {0, 0, 0};
      double p[3], q[3];
      placed.Apply(origin, p);
      placed.Apply(size, q);
      zone->box_.SetEmpty();
      zone->box_.IncludePoint({p[0], p[1], p[2]});
      zone->box_.IncludePoint({q[0], q[1], q[2]});
    }
    if (zone->box_.IsEmpty()) {
      double size[3];
      grid->GetGridSize(size);
      const double origin[3] = {0, 0, 0};
      double p[3], q[3];
      zone->transform_.Apply(origin, p);
      zone->transform_.Apply(size, q);
      zone->box_.SetCorners({p[0], p[1], p[2]}, {q[0], q[1], q[2]});
    }
    const double lo[3] = {zone->box_.xmin, zone->box_.ymin, zone->box_.zmin};
    const double hi[3] = {zone->box_.xmax, zone->box_.ymax, zone->box_.zmax};
    grid->SetBounds(lo, hi);
    CPreprocGrid* added = zone.get();
    grids_.push_back(std::move(zone));
    InsertIntoZoneTree(added);
    return 1;
  }
  CCompObj* comp = node->AsCompObj();
  if (comp == nullptr || comp->HasFlags(node_flags::kDisabled) ||
      (visit.ancestor_or & node_flags::kDisabled) != 0)
    return 1;
  const auto index = static_cast<std::int32_t>(objects_.size());
  if (floor_index_ == -1 && comp->GetId() == kRoomFloorId) floor_index_ = index;
  if (ceiling_index_ == -1 && comp->GetId() == kRoomCeilingId) ceiling_index_ = index;
  Ref<CPreprocObj> obj(new CPreprocObj(comp));
  obj->transform_ = visit.transform;
  comp->GetBounds(obj->box_, parent_frame);
  comp->GetSize(obj->size_);
  obj->split_.SetBox(obj->box_);
  obj->index_ = index;
  obj->props_kind_ = comp->GetProps() != nullptr ? comp->GetProps()->GetKind() : -1;
  obj->geom_kind_ = comp->GetGeometry() != nullptr ? comp->GetGeometry()->GetGeomKind() : -1;
  if (IsEnclosureSidePropsKind(obj->props_kind_)) {
    // The side is the index of the enclosure's child that holds the object.
    const CNodeObj* below = comp;
    for (const CGroupObj* p = comp->GetParent(); p != nullptr; below = p, p = p->GetParent())
      if (p->runtimeClass().isDerivedFrom(CEnclosureObj::kClass)) {
        for (std::int32_t i = 0; i < p->GetChildCount(); ++i)
          if (p->GetChildAt(i) == below) obj->enclosure_side_ = i;
        break;
      }
  }
  objects_.push_back(obj);
  return 1;
}

void CPreprocModelData::InsertIntoZoneTree(CPreprocGrid* grid) {
  // The innermost box already in the tree that holds the new one is its parent; boxes of that
  // parent lying inside the new box move under it.
  const double tol = 1e-12;
  CPreprocGrid* parent = grids_.front().get();
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (CPreprocGrid* child : parent->children_)
      if (child != grid && !child->overlap_ && child->box_.ContainsBox(grid->box_, tol)) {
        parent = child;
        deeper = true;
        break;
      }
  }
  auto& siblings = parent->children_;
  for (auto it = siblings.begin(); it != siblings.end();)
    if (grid->box_.ContainsBox((*it)->box_, tol) && !(*it)->box_.ContainsBox(grid->box_, tol)) {
      (*it)->parent_ = grid;
      grid->children_.push_back(*it);
      it = siblings.erase(it);
    } else {
      ++it;
    }
  grid->parent_ = parent;
  siblings.push_back(grid);
}

void CPreprocModelData::BuildZoneIntersections() {
  for (std::size_t g = 0; g < grids_.size(); ++g) {
    CPreprocGrid* box = grids_[g].get();
    const std::vector<CPreprocGrid*> children = box->children_;
    for (std::size_t k = 0; k < children.size(); ++k)
      for (std::size_t l = k + 1; l < children.size(); ++l) {
        TBox3D common = children[k]->box_;
        if (!common.Intersect(children[l]->box_)) continue;
        const TPoint3D e = common.GetSize();
        if (!(e.x * e.y * e.z > 0)) continue;
        auto overlap = std::make_unique<CPreprocGrid>();
        overlap->owner_ = this;
        overlap->overlap_ = true;
        overlap->grid_ = children[l]->grid_;
        overlap->group_ = children[l]->group_;
        overlap->transform_ = children[l]->transform_;
        overlap->box_ = common;
        overlap->parent_ = children[k];
        children[k]->children_.push_back(overlap.get());
        grids_.push_back(std::move(overlap));
      }
  }
}

void CPreprocModelData::CutEarlierByLater(std::size_t ri, std::size_t qi) {
  // A later object in walk order cuts an earlier one where the kinds' contact rule says so,
  // never the reverse, so the pieces record which faces are really exposed. Room sides are cut
  // by cutouts only and cut nothing.
  if (IsRoom(qi)) return;
  CPreprocObj& r = *objects_[ri];
  const CPreprocObj& q = *objects_[qi];
  if (IsRoom(ri) && q.props_kind_ != kPropsCUT) return;
  for (int a = 0; a < 3; ++a)
    if ((q.bins_[a] & r.bins_[a]) == 0) return;
  if (q.props_kind_ == kPropsFSR && q.geom_kind_ == kGeomRect && r.props_kind_ == kPropsRGN && r.geom_kind_ == kGeomBox)
    r.split_.SplitPiecesAtOverlaps(q.split_, tolerance_);
  else if (GetKindDrawStyle(q.props_kind_, q.geom_kind_, r.props_kind_, r.geom_kind_) != 0)
    r.split_.SplitPiecesAtContacts(q.split_, tolerance_);
}

void CPreprocModelData::SplitPieces() {
  // Bin masks: 30 slabs of the model box per axis; two objects can touch only when their masks
  // share a bit on every axis.
  for (const auto& o : objects_)
    for (int a = 0; a < 3; ++a) {
      const double lo = model_box_.min(a);
      const double step = (model_box_.max(a) - lo) / 30.0;
      std::int32_t mask = 0;
      for (int g = 0; g < 30; ++g) {
        const double b0 = lo + step * g;
        const double b1 = g == 29 ? model_box_.max(a) : lo + step * (g + 1);
        if (o->box_.max(a) >= b0 - tolerance_ && o->box_.min(a) <= b1 + tolerance_) mask |= 1 << g;
      }
      o->bins_[a] = mask;
    }
  // Only objects whose boxes come within the tolerance of each other can cut one another (both
  // cuts test that first and leave the pieces alone otherwise), and the masks keep fewer still:
  // a later object asks a box tree over all boxes, grown by twice the tolerance, for the earlier
  // ones near it and visits them nearest first as the walk over all of them would. The pairs
  // asked grow with the objects' neighbours, not with the objects on a slab (a board lying flat
  // put every object of a row of slabs on one list).
  const std::size_t count = objects_.size();
  const double grow = std::max(2.0 * tolerance_, 1e-9 * model_size_);
  std::vector<TBox3D> grown(count);
  for (std::size_t i = 0; i < count; ++i) {
    grown[i] = objects_[i]->box_;
    grown[i].Inflate(grow);
  }
  BoxQueryTree near;
  bool near_built = false;
  if (RecutChanged(grown, grow, near, near_built)) return;
  if (!near_built) near.Build(grown);
  pair_visits_ = 0;
  std::vector<std::uint32_t> earlier;
  for (std::size_t qi = 1; qi < count; ++qi) {
    if (IsRoom(qi)) continue;
    earlier.clear();
    near.Query(grown[qi], [&earlier, qi](std::int32_t ri) {
      if (static_cast<std::size_t>(ri) < qi) earlier.push_back(static_cast<std::uint32_t>(ri));
    });
    pair_visits_ += static_cast<std::int64_t>(earlier.size());
    std::sort(earlier.begin(), earlier.end(), std::greater<>());
    for (const std::uint32_t ri : earlier) CutEarlierByLater(ri, qi);
  }
  for (const auto& o : objects_) o->split_.BuildOutlineEdges();
  recut_objects_ = static_cast<std::int64_t>(count);
  cut_records_.clear();
  cut_records_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) cut_records_.push_back(RecordOf(i));
  cut_model_box_ = model_box_;
  cut_tolerance_ = tolerance_;
}

void CPreprocModelData::UpdateSunExposure() {
  const CGlobalSettings* global = document_ != nullptr ? document_->GetGlobalSettings() : nullptr;
  if (global == nullptr || global->bEnableHeatTransfer == 0 || global->bSolarEnabled == 0) return;
  const std::array<double, 3> sun = global->GetSolarDirection();
  const double length = std::sqrt(sun[0] * sun[0] + sun[1] * sun[1] + sun[2] * sun[2]);
  if (!(length > 0.0)) return;
  const TPoint3D direction{sun[0] / length, sun[1] / length, sun[2] / length};
  for (const auto& o : objects_) {
    CModelProps* props = o->GetNode()->GetProps();
    ScalarView absorptivity;
    if (props == nullptr || !props->GetSolarAbsorptivity(absorptivity)) continue;
    o->sun_exposed_ = 1;
    const TPoint3D centre = o->box_.GetCentre();
    for (const auto& other : objects_) {
      if (other.get() == o.get() || !TakesSolarLoad(other->GetNode()->GetProps(), nullptr)) continue;
      bool shaded = false;
      for (const common::TBoxNode& piece : other->split_.Pieces())
        if (RayHitsBox(centre, direction, piece.box, false)) {
          shaded = true;
          break;
        }
      if (shaded) {
        o->sun_exposed_ = 0;
        break;
      }
    }
  }
}

std::int32_t CPreprocModelData::CountWorkingFans(std::int32_t* common_axis) const {
  std::int32_t count = 0, axis = -1;
  bool shared = true;
  for (const auto& o : objects_) {
    if (o->props_kind_ != kPropsFAN && o->props_kind_ != kPropsEFN) continue;
    const CModelProps* set = o->GetNode()->GetProps();
    if (set == nullptr || o->GetNode()->HasFlags(node_flags::kDisabled) || !set->IsWorkingFan()) continue;
    const std::int32_t a = o->transform_.InverseAxisIndex(2);
    if (count == 0)
      axis = a;
    else if (a != axis)
      shared = false;
    ++count;
  }
  if (common_axis != nullptr) *common_axis = count > 0 && shared ? axis : -1;
  return count;
}

void CPreprocModelData::CollectModelStatistics(ModelStatistics& out, const CNodeObj* node, bool include_empty) const {
  out = ModelStatistics{};
  const CNodeObj* top = node != nullptr ? node : root_;
  for (const auto& o : objects_) {
    CCompObj* comp = o->GetNode();
    bool below = false;
    for (const CNodeObj* n = comp; n != nullptr && !below; n = n->GetParent()) below = n == top;
    if (!below) continue;
    ++out.objects;
    if (common::BoxRingCount(o->split_.Pieces()) == 0) continue;
    if (o->props_kind_ == kPropsNUL && !include_empty) continue;
    CModelProps* props = comp->GetProps();
    CDependentPropImpl* power = nullptr;
    if (props != nullptr && props->GetPower(power) && power != nullptr) {
      const double p = GetDependentPropMax(*power, false);
      if (p != 0.0) {
        ++out.powered;
        out.power += p;
      }
    }
    const double volume = common::BoxRingCount(o->split_.Pieces()) > 1
                              ? common::BoxRingSumVolumes(o->split_.Pieces())
                              : (comp->GetGeometry() != nullptr ? comp->GetGeometry()->GetVolume() : 0.0);
    out.volume += volume;
    ScalarView density;
    if (props != nullptr && props->GetDensity(density)) out.mass += volume * density->Get();
  }
}

CPreprocGrid* CPreprocModelData::FindGridByPath(const std::string& path, const CNodeObj* root) const {
  for (std::size_t g = 1; g < grids_.size(); ++g)
    if (grids_[g]->group_ != nullptr && GetNodePath(grids_[g]->group_, root, false) == path) return grids_[g].get();
  return nullptr;
}

bool CPreprocModelData::IsFastRadiationUnavailable() const {
  const std::int32_t boxes = GetGridCount(false);
  return boxes > 2 && boxes != GetGridCount(true) + 2;
}

std::int32_t CPreprocModelData::CheckRadiationModel(bool refuse) {
  CGlobalSettings* global = document_ != nullptr ? document_->GetGlobalSettings() : nullptr;
  if (global == nullptr) return 1;
  const bool holds = global->bEnableRadiation != 0 && global->nRadiationModel == 0 && IsFastRadiationUnavailable();
  if (!holds) return 1;
  if (refuse) return 0;
  global->nRadiationModel = 1;
  return 1;
}

void CPreprocModelData::FindZoneBoundariesAt(int axis, double x, std::vector<const CPreprocGrid*>& out,
                                             const CPreprocGrid* zone) const {
  out.clear();
  if (zone == nullptr || zone == GetRootGrid()) return;
  for (const auto& g : grids_)
    if (zone->box_.ContainsBox(g->box_, tolerance_) &&
        (std::fabs(g->box_.min(axis) - x) <= tolerance_ || std::fabs(g->box_.max(axis) - x) <= tolerance_))
      out.push_back(g.get());
}

void CPreprocModelData::CollectZoneCoordinates(int axis, CoordArray& out, const CPreprocGrid* zone,
                                               const NodeMatcher& accept, const CoordFilter* has_line) const {
  out.clear();
  if (zone == nullptr || zone == GetRootGrid()) return;
  const double t = tolerance_;
  const TBox3D& zb = zone->box_;
  // Zone boxes inside this zone, and whether one lies inside another such box.
  std::vector<const CPreprocGrid*> inner;
  for (const auto& g : grids_)
    if (g.get() != zone && g.get() != GetRootGrid() && zb.ContainsBox(g->box_, t)) inner.push_back(g.get());
  auto inside_inner = [&](const TBox3D& box, const CPreprocGrid* except) {
    for (const CPreprocGrid* g : inner)
      if (g != except && g->box_.ContainsBox(box, t)) return true;
    return false;
  };
  std::vector<double> cutouts;
  for (const auto& o : objects_) {
    if (o->props_kind_ == kPropsMPO || (accept && !accept(o->GetNode()))) continue;
    const TBox3D& b = o->box_;
    std::vector<double> xs;
    if (grids_.size() <= 2) {
      xs = {b.min(axis), b.max(axis)};
    } else if (zb.ContainsBox(b, t)) {
      const bool nested = inside_inner(b, nullptr);
      for (int side = 0; side < 2 && !nested; ++side) {
        const double face = side == 0 ? b.min(axis) : b.max(axis);
        // A face inside a zone the object crosses belongs to that zone's grid.
        bool in_crossed = false;
        TBox3D grown = b;
        grown.Inflate(t);
        for (std::size_t g = 1; g < grids_.size() && !in_crossed; ++g) {
          const CPreprocGrid* z = grids_[g].get();
          if (z == zone || !z->box_.Intersects(grown) || z->box_.ContainsBox(b, t)) continue;
          bool covers = face >= z->box_.min(axis) - t && face <= z->box_.max(axis) + t;
          for (int o2 = 0; o2 < 3 && covers; ++o2)
            if (o2 != axis) covers = b.min(o2) >= z->box_.min(o2) - t && b.max(o2) <= z->box_.max(o2) + t;
          in_crossed = covers;
        }
        if (!in_crossed) xs.push_back(face);
      }
    } else if (zb.IntersectsTol(b, t)) {
      for (double face : {b.min(axis), b.max(axis)})
        if (face >= zb.min(axis) - t && face <= zb.max(axis) + t) xs.push_back(face);
    }
    for (double x : xs) {
      out.InsertSorted(x, t);
      if (o->props_kind_ == kPropsCUT) cutouts.push_back(x);
    }
  }
  if (grids_.size() > 2)
    for (const CPreprocGrid* g : inner)
      if (!inside_inner(g->box_, g)) {
        out.InsertSorted(g->box_.min(axis), t);
        out.InsertSorted(g->box_.max(axis), t);
      }
  if (has_line == nullptr) return;
  std::vector<double> kept = out.Values();
  for (double c : cutouts) {
    std::vector<const CPreprocGrid*> at;
    FindZoneBoundariesAt(axis, c, at, zone);
    if (!at.empty()) continue;
    const auto it = std::find(kept.begin(), kept.end(), c);
    if (it != kept.end()) kept.erase(it);
  }
  out.clear();
  for (double x : kept)
    if ((*has_line)(x)) out.InsertSorted(x, 0.0);
}

void CPreprocModelData::FindCloseSpacings(int axis, std::vector<std::pair<double, double>>& out,
                                          const CPreprocGrid* zone, const CoordFilter* has_line) const {
  out.clear();
  if (zone == nullptr || zone == GetRootGrid()) return;
  CoordArray coords;
  CollectZoneCoordinates(axis, coords, zone, nullptr, has_line);
  const CProjectSettings* project = document_ != nullptr ? document_->GetProjectSettings() : nullptr;
  const double ratio = project != nullptr ? project->closeSpacingThreshold : 0.001;
  const double size_ratio = project != nullptr ? project->closeSpacingFloor : 1e-7;
  double extent = zone->box_.max(axis) - zone->box_.min(axis);
  // The model's own zone measures against the reference length of the global settings.
  if (document_ != nullptr && zone->group_ == document_->GetRoot() && document_->GetGlobalSettings() != nullptr)
    extent = document_->GetGlobalSettings()->m_fModelRefSize;
  const double threshold = std::max(extent * ratio, model_size_ * size_ratio);
  for (std::size_t i = 1; i < coords.size(); ++i)
    if (coords[i] - coords[i - 1] < threshold) out.emplace_back(coords[i - 1], coords[i]);
}

void CPreprocModelData::AddZoneBounds(int axis, CoordArray& out) const {
  for (std::size_t g = 1; g < grids_.size(); ++g) {
    out.InsertSorted(grids_[g]->box_.min(axis), tolerance_);
    out.InsertSorted(grids_[g]->box_.max(axis), tolerance_);
  }
}

void CPreprocModelData::DetachFromGoneDocument() const {
  for (const auto& o : objects_) {
    if (o->GetNode() != nullptr) o->GetNode()->SetDocument(nullptr);
    if (o->GetBoard() != nullptr) o->GetBoard()->SetDocument(nullptr);
  }
}

}  // namespace modeller
