#include "modeller/grid/gen/approximation.hpp"

#include <algorithm>

#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace {

std::int32_t next_fragment_id = 0;

bool TakesPart(const CPreprocObj& o) { return o.GetPropsKind() != kPropsCUT && o.GetPropsKind() != kPropsMPO; }

bool IsFlatGeometry(const CPreprocObj* o) {
  const CCompGeom* g = o != nullptr && o->GetNode() != nullptr ? o->GetNode()->GetGeometry() : nullptr;
  return g != nullptr && g->IsPlanar();
}

}  // namespace

void CApproxFragment::GetNodeIndices(std::int32_t out[6]) const {
  for (int e = 0; e < 6; ++e) {
    const CGridNode* n = GetEdge(e / 2, e % 2).node;
    out[e] = n != nullptr ? n->index : -1;
  }
}

bool CApproxFragment::OverlapsInPlane(const CApproxFragment& other, int normal) const {
  std::int32_t a[6], b[6];
  GetNodeIndices(a);
  other.GetNodeIndices(b);
  static constexpr int kInPlane[3][2] = {{1, 2}, {2, 0}, {0, 1}};
  for (int k : kInPlane[normal])
    if (!(a[2 * k] < b[2 * k + 1] && b[2 * k] < a[2 * k + 1])) return false;
  return true;
}

TBox3D CApproxFragment::Box() const {
  TBox3D b;
  b.SetCorners({GetEdge(0, 0).coord, GetEdge(1, 0).coord, GetEdge(2, 0).coord},
               {GetEdge(0, 1).coord, GetEdge(1, 1).coord, GetEdge(2, 1).coord});
  return b;
}

CApproxFragmentObj::CApproxFragmentObj(CPreprocObj* object, const TBox3D& box) : id(++next_fragment_id), object_(object) {
  for (int a = 0; a < 3; ++a)
    for (int s = 0; s < 2; ++s) {
      CApproxEdge& e = edges_[a * 2 + s];
      e.coord = e.band_low = e.band_high = s == 0 ? box.min(a) : box.max(a);
      e.fragment = this;
    }
}

double CApproxFragmentObj::GetShare() const {
  if (group == nullptr || group->fragments.size() <= 1 || group->total_volume <= 0.0) return 1.0;
  return volume / group->total_volume;
}

CApproxFragmentZone::CApproxFragmentZone(CPreprocGrid* grid) : grid_(grid) {
  for (int a = 0; a < 3; ++a)
    for (int s = 0; s < 2; ++s) {
      CApproxEdgeZone& e = edges_[a * 2 + s];
      e.coord = e.band_low = e.band_high = s == 0 ? grid->GetBox().min(a) : grid->GetBox().max(a);
      e.fragment = this;
    }
}

bool CApproxFragmentZone::IsHtc() const {
  return parent_ != nullptr && grid_->GetObjectGrid() != nullptr && !grid_->IsPackage() && grid_->IsHtc();
}

void CApproxContainer::Clear() {
  left_out_.clear();
  groups_.clear();
  root_.reset();
}

CApproxObjGroup* CApproxContainer::NewGroup(CPreprocObj* object) {
  groups_.push_back(std::make_unique<CApproxObjGroup>());
  groups_.back()->object = object;
  return groups_.back().get();
}

void CApproxContainer::Build(CPreprocModelData& data) {
  Clear();
  tolerance_ = data.GetTolerance();
  model_size_ = data.GetModelSize();
  FragmentList list;
  for (const auto& o : data.Objects()) {
    if (!TakesPart(*o)) continue;
    const common::TBoxRing& pieces = o->GetSplitBox().Pieces();
    CApproxObjGroup* group = common::BoxRingCount(pieces) > 1 ? NewGroup(o.get()) : nullptr;
    for (const common::TBoxNode& piece : pieces) {
      list.push_back(std::make_unique<CApproxFragmentObj>(o.get(), piece.box));
      list.back()->group = group;
    }
  }
  SplitAtZoneBoundaries(data.GetRootGrid(), list);
  for (auto& f : list)
    if (f->group != nullptr) f->group->fragments.push_back(f.get());
  root_ = CreateZone(data.GetRootGrid(), nullptr);
  DistributeFragments(root_.get(), list);
  // What no zone took lies outside the enclosure: it is left out of the grid and the elements,
  // and its group forgets it so that the shares are those of the parts kept.
  left_out_.clear();
  for (const auto& f : list) {
    if (f->group != nullptr) std::erase(f->group->fragments, f.get());
    if (std::find(left_out_.begin(), left_out_.end(), f->GetObject()) == left_out_.end())
      left_out_.push_back(f->GetObject());
  }
  SetSnapBands(root_.get());
}

void CApproxContainer::SplitAtZoneBoundaries(CPreprocGrid* zone, FragmentList& list) {
  for (CPreprocGrid* child : zone->GetChildren()) SplitAtZoneBoundaries(child, list);
  if (zone->IsRoot()) return;
  const double t = tolerance_;
  const TBox3D& z = zone->GetBox();
  const std::size_t count = list.size();
  std::vector<std::size_t> cut;
  for (std::size_t i = 0; i < count; ++i) {
    CApproxFragmentObj& f = *list[i];
    const TBox3D b = f.Box();
    const bool rect = f.GetObject()->GetGeomKind() == kGeomRect;
    bool meets = true;
    for (int a = 0; a < 3; ++a) {
      if (rect && (b.min(a) > z.max(a) + t || b.max(a) < z.min(a) - t)) meets = false;
      if (!rect && !(std::min(b.max(a), z.max(a)) - std::max(b.min(a), z.min(a)) > 0)) meets = false;
    }
    if (!meets) continue;
    bool contains_zone = true;
    for (int a = 0; a < 3; ++a) contains_zone = contains_zone && b.min(a) <= z.min(a) && b.max(a) >= z.max(a);
    const std::int32_t kind = f.GetObject()->GetPropsKind();
    bool has_inside = true;
    TBox3D inside = b;
    if (contains_zone) {
      inside = z;
      if (kind == kPropsSMO || kind == kPropsRGN) has_inside = false;
    } else {
      for (int a = 0; a < 3; ++a) {
        inside.min(a) = std::min(std::max(b.min(a), z.min(a)), b.max(a));
        inside.max(a) = std::max(std::min(b.max(a), z.max(a)), inside.min(a));
      }
    }
    // Slabs below and above the zone in x, then in y within its x range, then in z.
    std::vector<TBox3D> outside;
    TBox3D rest = b;
    for (int a = 0; a < 3; ++a) {
      if (z.min(a) - rest.min(a) > t) {
        TBox3D s = rest;
        s.max(a) = z.min(a);
        outside.push_back(s);
      }
      if (rest.max(a) - z.max(a) > t) {
        TBox3D s = rest;
        s.min(a) = z.max(a);
        outside.push_back(s);
      }
      rest.min(a) = std::max(rest.min(a), z.min(a));
      rest.max(a) = std::min(rest.max(a), z.max(a));
    }
    if (!has_inside || outside.empty()) continue;
    CApproxObjGroup* group = f.group != nullptr ? f.group : NewGroup(f.GetObject());
    auto add = [&](const TBox3D& piece) {
      int thin = 0;
      for (int a = 0; a < 3; ++a) thin += piece.max(a) - piece.min(a) <= t ? 1 : 0;
      if (thin > 1) return;
      list.push_back(std::make_unique<CApproxFragmentObj>(f.GetObject(), piece));
      list.back()->group = group;
    };
    add(inside);
    for (const TBox3D& s : outside) add(s);
    cut.push_back(i);
  }
  for (auto it = cut.rbegin(); it != cut.rend(); ++it) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
}

std::unique_ptr<CApproxFragmentZone> CApproxContainer::CreateZone(CPreprocGrid* grid, CApproxFragmentZone* parent) {
  auto zone = std::make_unique<CApproxFragmentZone>(grid);
  zone->parent_ = parent;
  for (CPreprocGrid* child : grid->GetChildren()) zone->children_.push_back(CreateZone(child, zone.get()));
  return zone;
}

void CApproxContainer::DistributeFragments(CApproxFragmentZone* zone, FragmentList& list) {
  for (auto it = zone->children_.rbegin(); it != zone->children_.rend(); ++it) DistributeFragments(it->get(), list);
  if (zone->parent_ == nullptr) return;
  const double t = tolerance_;
  const bool htc = zone->IsHtc();
  FragmentList copies;
  // The fragments the zone leaves stay in the list in their order, moved up over those it takes
  // or drops: erased one by one, the whole model's list was moved once per fragment.
  std::size_t kept = 0;
  const auto keep = [&](std::size_t i) {
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    CApproxFragmentObj& f = *list[i];
    const TBox3D b = f.Box();
    if (!zone->grid_->GetBox().ContainsBox(b, t)) {
      keep(i);
      continue;
    }
    const CPreprocObj* o = f.GetObject();
    const std::int32_t geom = o->GetGeomKind(), kind = o->GetPropsKind();
    bool flat = false;
    for (int a = 0; a < 3; ++a) flat = flat || b.max(a) - b.min(a) <= t;
    const bool flat_capable = geom == kGeomRect || geom == kGeomBaffle || geom == kGeomDisk || kind == kPropsHS3;
    const bool curved = (geom >= kGeomCylinder && geom <= kGeomCap && geom != kGeomFlatBox) || kind == kPropsSMO ||
                        kind == kPropsRGN;
    if (flat && !flat_capable) {
      if (f.group != nullptr) std::erase(f.group->fragments, &f);
      list[i].reset();
      continue;
    }
    if (curved && htc) {
      keep(i);
      continue;
    }
    if (htc) {
      auto copy = std::make_unique<CApproxFragmentObj>(f.GetObject(), b);
      copy->copy = 1;
      copy->degenerate = f.degenerate;
      copy->id = f.id;
      copy->group = f.group;
      if (f.group == nullptr) {
        copy->group = f.group = NewGroup(f.GetObject());
        f.group->fragments.push_back(&f);
      }
      f.group->fragments.push_back(copy.get());
      copies.push_back(std::move(copy));
    }
    zone->fragments_.push_back(std::move(list[i]));
  }
  list.resize(kept);
  for (auto& c : copies) list.push_back(std::move(c));
}

void CApproxContainer::SetSnapBands(CApproxFragmentZone* zone) {
  for (auto& child : zone->children_) SetSnapBands(child.get());
  if (zone->parent_ == nullptr) return;
  double s[3] = {0, 0, 0};
  if (CObjectGrid* grid = zone->grid_->GetObjectGrid(); grid != nullptr && grid->GetSettings() != nullptr)
    for (int a = 0; a < 3; ++a) s[a] = model_size_ * grid->GetSettings()->ATolerance.Data[static_cast<std::size_t>(a)];
  auto band = [&](CApproxFragment& f) {
    for (int a = 0; a < 3; ++a)
      for (int side = 0; side < 2; ++side) {
        CApproxEdge& e = f.GetEdge(a, side);
        e.band_low = e.coord - 2 * s[a];
        e.band_high = e.coord + 2 * s[a];
      }
  };
  band(*zone);
  for (auto& f : zone->fragments_) band(*f);
  for (auto& c : zone->children_) band(*c);
}

void CApproxContainer::ComputeFragmentExtents() {
  std::vector<CApproxFragmentZone*> stack;
  if (root_) stack.push_back(root_.get());
  while (!stack.empty()) {
    CApproxFragmentZone* zone = stack.back();
    stack.pop_back();
    for (auto& c : zone->children_) stack.push_back(c.get());
    if (zone->parent_ == nullptr) continue;
    for (auto& f : zone->fragments_) {
      f->volume = 1.0;
      f->degenerate = false;
      bool collapsed_once = false;
      const bool may_collapse = IsFlatGeometry(f->GetObject()) || f->GetObject()->GetPropsKind() == kPropsHS3;
      for (int a = 0; a < 3; ++a) {
        const CGridNode* lo = f->GetEdge(a, 0).node;
        const CGridNode* hi = f->GetEdge(a, 1).node;
        if (lo != nullptr && hi != nullptr && lo != hi) {
          f->volume *= hi->coord - lo->coord;
          continue;
        }
        if (may_collapse && !collapsed_once) {
          collapsed_once = true;
          continue;
        }
        f->degenerate = true;
        f->volume = 0.0;
        break;
      }
    }
  }
  for (auto& g : groups_) {
    g->total_volume = 0.0;
    for (const CApproxFragmentObj* f : g->fragments)
      if (f->copy == 0) g->total_volume += f->volume;
  }
}

}  // namespace modeller
