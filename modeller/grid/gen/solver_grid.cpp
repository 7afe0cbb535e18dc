#include "modeller/grid/gen/solver_grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

// The world axis and sign onto which the placement maps local axis `local`.
void WorldAxisOf(const common::CTransform& placement, int local, int& world, double& sign) {
  world = placement.InverseAxisIndex(local);
  double unit[3] = {0, 0, 0}, origin[3] = {0, 0, 0}, p[3], o[3];
  unit[local] = 1.0;
  placement.Apply(unit, p);
  placement.Apply(origin, o);
  sign = p[world] - o[world] < 0 ? -1.0 : 1.0;
}

}  // namespace

CSolverGrid::CSolverGrid(const GridContext* context) : context_(context) {
  for (int a = 0; a < 3; ++a) nodes_[static_cast<std::size_t>(a)] = std::make_unique<CGridNodesArray>(a);
}

CSolverGrid* CSolverGrid::AddChild(std::unique_ptr<CSolverGrid> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

void CSolverGrid::Mark(const char* stage) const {
  if (context_ != nullptr && context_->stage_done) context_->stage_done(stage);
}

void CSolverGrid::Log(const std::string& line) const {
  if (context_ != nullptr && context_->log) context_->log(line);
}

void CSolverGrid::SetUpFromZone(CApproxFragmentZone* zone) {
  zone_ = zone;
  if (zone == nullptr || zone->GetGridZone() == nullptr) return;
  zone->solver_grid = this;
  CPreprocGrid* grid_zone = zone->GetGridZone();
  object_grid_ = grid_zone->GetObjectGrid();
  settings_ = object_grid_ != nullptr ? object_grid_->GetSettings() : nullptr;
  placement_ = grid_zone->GetTransform();
  const double t = context_->model_tolerance;
  for (int a = 0; a < 3; ++a) {
    std::vector<CGridNodesArray::AnchorEntry> entries;
    entries.push_back({&zone->GetEdge(a, 0), true});
    entries.push_back({&zone->GetEdge(a, 1), true});
    for (const auto& child : zone->GetChildZones()) {
      entries.push_back({&child->GetEdge(a, 0), false});
      entries.push_back({&child->GetEdge(a, 1), false});
    }
    for (const auto& f : zone->GetFragments()) {
      entries.push_back({&f->GetEdge(a, 0), false});
      entries.push_back({&f->GetEdge(a, 1), false});
    }
    Nodes(a).BuildAnchors(entries, t);
    box_.min(a) = Nodes(a).Coord(0);
    box_.max(a) = Nodes(a).Coord(Nodes(a).Count() - 1);
    const double e = settings_ != nullptr ? settings_->ETolerance.Data[static_cast<std::size_t>(a)] : 0.0;
    thresholds_[static_cast<std::size_t>(a)] = std::max((box_.max(a) - box_.min(a)) * e, t);
  }
  const CGroupObj* owner = grid_zone->GetZoneGroup();
  char line[512];
  std::snprintf(line, sizeof line, "Grid threshold for '%s' grid: (%g, %g, %g)",
                owner != nullptr ? owner->GetName().c_str() : "", thresholds_[0], thresholds_[1], thresholds_[2]);
  Log(line);
  if (settings_ != nullptr && settings_->AutomaticGrid == 0 && object_grid_ != nullptr)
    for (int j = 0; j < 3; ++j) {
      int world = 0;
      double sign = 1.0;
      WorldAxisOf(placement_, j, world, sign);
      for (double c : object_grid_->GetAxis(j)->Positions())
        Nodes(world).InsertNode(std::make_unique<CEditableGridNode>(placement_.Trans[static_cast<std::size_t>(world)] + sign * c),
                                t, false);
    }
  Renumber();
}

void CSolverGrid::PrepareNodes() {
  if (settings_ == nullptr) return;
  const bool manual = settings_->AutomaticGrid == 0;
  for (int a = 0; a < 3; ++a) {
    std::vector<std::unique_ptr<CGridNode>> user;
    if (manual) Nodes(a).ExtractKinds(user, node_kinds::kEditable);
    Nodes(a).JoinAnchors(*settings_);
    if (manual) Nodes(a).MergeNodes(user, context_->model_tolerance, false);
    Nodes(a).Renumber();
  }
}

void CSolverGrid::GenerateLines() {
  if (generated_ || zone_ == nullptr || parent_ == nullptr) return;
  if (settings_ == nullptr) {
    Renumber();
    generated_ = true;
    return;
  }
  for (int a = 0; a < 3; ++a) Nodes(a).RemoveKinds(node_kinds::kFixed | node_kinds::kFixedZone);
  if (IsAutomatic()) {
    UpdateObjectGrid();
    for (int a = 0; a < 3; ++a) {
      Nodes(a).RemoveKinds(node_kinds::kEditable);
    }
    plane_axis_ = FindPlaneAxis();
    RefineInclinedBlocks();
    for (int a = 0; a < 3; ++a) {
      if (a != plane_axis_) Nodes(a).Distribute(settings_->NodesDistrib.Data[static_cast<std::size_t>(a)]);
    }
    Mark("distribution");
    RefineBaffles();
    RefineCylinders();
    for (int a = 0; a < 3; ++a) Nodes(a).RemoveKindsOutside(box_.min(a), box_.max(a), node_kinds::kEditable);
  } else {
    for (int a = 0; a < 3; ++a) Nodes(a).RemoveKindsOutside(box_.min(a), box_.max(a), node_kinds::kEditable);
    plane_axis_ = FindPlaneAxis();
    UpdateObjectGrid();
    if (context_->undoing) {
      Renumber();
      generated_ = true;
      return;
    }
  }
  Renumber();
  AddImportedObjectLines();
  RefinePointedSolids();
  RefinePointedSolids();
  AddCapCentreLines();
  RefinePrisms();
  SplitThinCoolers();
  RefinePlates();
  KeepOneLayer();
  Renumber();
  Mark("shape rules");
  const std::int32_t channels = IsAutomatic() ? std::max(settings_->MinCellsInChannels, 2) : settings_->MinCellsInChannels;
  if (channels > 1 || settings_->MinCellsInSolids > 1) EnforceMinimumCells(channels, settings_->MinCellsInSolids);
  KeepOneLayer();
  Mark("minimum cells");
  if (IsAutomatic())
    for (int a = 0; a < 3; ++a) {
      Nodes(a).Smooth(0.5, true, false);
      Nodes(a).Smooth(0.5, false, false);
    }
  Renumber();
  LimitStretchRatio();
  LimitAspectRatio();
  Renumber();
  Mark("stretch and aspect passes");
  generated_ = true;
}

int CSolverGrid::FindPlaneAxis() {
  constexpr int z = 2;
  const bool only_block = parent_ != nullptr && parent_->parent_ == nullptr && parent_->children_.size() == 1 &&
                          children_.empty();
  if (!only_block || !context_->symmetry_sides[z] || Nodes(z).Count() != 2) return -1;
  // A flat object on a z side (a plate, a source) makes the model vary across z; only the
  // symmetry sides themselves lie flat there.
  for (const auto& f : zone_->GetFragments()) {
    const CPreprocObj* o = f->GetObject();
    if (o != nullptr && o->GetPropsKind() == kPropsESW) continue;
    if (f->GetEdge(z, 0).node == f->GetEdge(z, 1).node) return -1;
  }
  char line[512];
  const CGroupObj* owner = zone_->GetGridZone() != nullptr ? zone_->GetGridZone()->GetZoneGroup() : nullptr;
  std::snprintf(line, sizeof line, "'%s' grid is plane: one cell across z between its symmetry sides",
                owner != nullptr ? owner->GetName().c_str() : "");
  Log(line);
  return z;
}

void CSolverGrid::KeepOneLayer() {
  if (plane_axis_ < 0) return;
  Nodes(plane_axis_).RemoveKinds(node_kinds::kEditable | node_kinds::kFixed | node_kinds::kFixedZone);
  Nodes(plane_axis_).Renumber();
}

void CSolverGrid::Invalidate() {
  generated_ = false;
  for (auto& c : children_) c->Invalidate();
}

void CSolverGrid::ClearLines(bool clear_anchors, bool clear_editable) {
  std::uint32_t mask = node_kinds::kFixed | node_kinds::kFixedZone;
  if (clear_editable) mask |= node_kinds::kEditable;
  if (clear_anchors) mask |= node_kinds::kAnchor;
  for (int a = 0; a < 3; ++a) {
    Nodes(a).RemoveKinds(mask);
    Nodes(a).Renumber();
  }
  if (clear_anchors) settings_ = nullptr;
}

void CSolverGrid::RemoveZoneLines() {
  for (int a = 0; a < 3; ++a) Nodes(a).RemoveKinds(node_kinds::kFixedZone);
}

bool CSolverGrid::DeleteGridLine(int axis, std::int32_t index) {
  if (index < 0 || index >= Nodes(axis).Count() || Nodes(axis).At(index)->GetKind() != node_kinds::kEditable) return false;
  Nodes(axis).DeleteNodeAt(index);
  Nodes(axis).Renumber(index);
  return true;
}

std::int32_t CSolverGrid::AddEditableLine(int axis, double x) {
  const std::int32_t i = Nodes(axis).InsertNode(std::make_unique<CEditableGridNode>(x), context_->model_tolerance, false);
  if (i >= 0) Nodes(axis).Renumber();
  return i;
}

std::int32_t CSolverGrid::MoveGridLine(int axis, std::int32_t index, double x) {
  const std::int32_t i = Nodes(axis).MoveNode(index, x, context_->model_tolerance);
  Nodes(axis).Renumber();
  return i;
}

void CSolverGrid::InsertLines(int axis, std::int32_t index, const CGridInsSettings& settings) {
  Nodes(axis).InsertLines(index, settings, Threshold(axis));
  Nodes(axis).Renumber();
}

void CSolverGrid::Smooth(bool add_lines, bool x, bool y, bool z) {
  const bool chosen[3] = {x, y, z};
  for (int a = 0; a < 3; ++a)
    if (chosen[a]) {
      Nodes(a).Smooth(0.5, true, add_lines);
      Nodes(a).Smooth(0.5, false, false);
      Nodes(a).Renumber();
    }
}

bool CSolverGrid::IsAutomatic() const { return settings_ != nullptr && settings_->AutomaticGrid != 0; }

void CSolverGrid::SetAutomatic(bool value) {
  if (settings_ != nullptr) settings_->AutomaticGrid = value ? 1 : 0;
}

void CSolverGrid::Shift(const double offset[3]) {
  for (int a = 0; a < 3; ++a) Nodes(a).ShiftKinds(offset[a], node_kinds::kAll);
}

bool CSolverGrid::HasLineBeyond(int axis, int side, double& coordinate) const {
  if (zone_ == nullptr || parent_ == nullptr || (side != 0 && side != 1)) return false;
  const CGridNode* face = zone_->GetEdge(axis, side).node;
  const CGridNodesArray& p = parent_->Nodes(axis);
  if (face == nullptr || face->index < 0 || face->index >= p.Count() || p.At(face->index) != face) return false;
  const std::int32_t beyond = side == 0 ? face->index - 1 : face->index + 1;
  if (beyond < 0 || beyond >= p.Count()) return false;
  coordinate = p.Coord(beyond);
  return true;
}

void CSolverGrid::UpdateObjectGrid() {
  if (object_grid_ == nullptr) return;
  std::array<std::vector<double>, 3> editable;
  for (int a = 0; a < 3; ++a) editable[static_cast<std::size_t>(a)] = Nodes(a).GetCoordinates(node_kinds::kEditable);
  object_grid_->StoreEditableLines(editable, placement_);
}

void CSolverGrid::Renumber() {
  for (int a = 0; a < 3; ++a) Nodes(a).Renumber();
}

void CSolverGrid::ParentFaceIndexes(int axis, std::int32_t& lo, std::int32_t& hi) const {
  lo = hi = -1;
  if (zone_ == nullptr) return;
  const CGridNode* l = zone_->GetEdge(axis, 0).node;
  const CGridNode* h = zone_->GetEdge(axis, 1).node;
  if (l != nullptr) lo = l->index;
  if (h != nullptr) hi = h->index;
}

void CSolverGrid::SplitZoneFaceCells() {
  if (parent_ == nullptr || zone_ == nullptr || context_->undoing) return;
  for (int a = 0; a < 3; ++a) {
    CGridNodesArray& mine = Nodes(a);
    const std::int32_t n = mine.Count();
    if (parent_->parent_ != nullptr && n >= 2) {
      // End cells of a nested grid no longer than the parent's distance to its own ends.
      std::int32_t lo = -1, hi = -1;
      ParentFaceIndexes(a, lo, hi);
      const CGridNodesArray& p = parent_->Nodes(a);
      if (lo >= 0 && hi >= 0 && hi < p.Count()) {
        const double h = mine.Coord(1) - mine.Coord(0), l = mine.Coord(n - 1) - mine.Coord(n - 2);
        const double t = lo == 0 ? h : p.Coord(lo) - p.Coord(0);
        const double u = hi == p.Count() - 1 ? l : p.Coord(p.Count() - 1) - p.Coord(hi);
        const double d = 0.005 * (box_.max(a) - box_.min(a));
        const double first = mine.Coord(0), last = mine.Coord(n - 1);
        if (std::fabs(t - h) > d && t < h) mine.InsertNode(std::make_unique<CFixedZoneGridNode>(first + t), 0.0, false);
        if (std::fabs(u - l) > d && u < l) mine.InsertNode(std::make_unique<CFixedZoneGridNode>(last - u), 0.0, false);
        mine.Renumber();
      }
    }
    for (const auto& child : children_) {
      if (child->zone_ == nullptr) continue;
      const CGridNode* lo_node = child->zone_->GetEdge(a, 0).node;
      const CGridNode* hi_node = child->zone_->GetEdge(a, 1).node;
      if (lo_node == nullptr || hi_node == nullptr) continue;
      std::int32_t lo = lo_node->index, hi = hi_node->index, count = mine.Count();
      auto add = [&](double x) {
        if (mine.InsertNode(std::make_unique<CFixedZoneGridNode>(x), 0.0, false) >= 0) mine.Renumber();
      };
      if (lo == 1 && count > 2) {
        add((mine.Coord(0) + lo_node->coord) / 2);
        lo = lo_node->index, hi = hi_node->index, count = mine.Count();
      }
      if (hi == count - 2 && count > 2) {
        add((hi_node->coord + mine.Coord(count - 1)) / 2);
        lo = lo_node->index, hi = hi_node->index;
      }
      if (hi == lo + 1) add((lo_node->coord + hi_node->coord) / 2);
    }
    // A lone cell is split, unless it is the layer of a plane model.
    if (mine.Count() == 2 && a != plane_axis_) {
      mine.InsertNodeAt(1, std::make_unique<CEditableGridNode>((mine.Coord(0) + mine.Coord(1)) / 2));
    }
    mine.Renumber();
  }
}

std::int32_t CSolverGrid::AddEdgeLines(int axis, const std::vector<CApproxEdge*>& edges, bool inside_tests) {
  double tol[3];
  for (int k = 0; k < 3; ++k) tol[k] = 5e-5 * (box_.max(k) - box_.min(k));
  auto limit = [](const CApproxEdge& e) { return e.node != nullptr ? e.node->coord : e.coord; };
  for (const CApproxEdge* edge : edges) {
    if (!inside_tests && edge->IsZoneEdge()) continue;
    const CApproxFragment& f = *edge->fragment;
    for (int o : {(axis + 1) % 3, (axis + 2) % 3}) {
      const int w = 3 - axis - o;
      for (int side = 0; side < 2; ++side) {
        const double h = limit(f.GetEdge(o, side));
        if (inside_tests) {
          const bool inside_o = h > box_.min(o) && h < box_.max(o);
          const bool inside_w = limit(f.GetEdge(w, 0)) >= box_.min(w) - 1e-6 && limit(f.GetEdge(w, 1)) <= box_.max(w) + 1e-6;
          if (!inside_o || !inside_w) continue;
        }
        CGridNodesArray& nodes = Nodes(o);
        std::int32_t m = nodes.InsertNode(std::make_unique<CFixedGridNode>(h), tol[o], false);
        if (m <= 0 || m >= nodes.Count() - 1) continue;
        const double extent = nodes.Coord(nodes.Count() - 1) - nodes.Coord(0);
        if (nodes.At(m - 1)->GetKind() == node_kinds::kEditable && h - nodes.Coord(m - 1) < 0.001 * extent && m - 1 > 0) {
          nodes.DeleteNodeAt(m - 1);
          --m;
        }
        if (m + 1 < nodes.Count() - 1 && nodes.At(m + 1)->GetKind() == node_kinds::kEditable &&
            nodes.Coord(m + 1) - h < 0.001 * extent)
          nodes.DeleteNodeAt(m + 1);
        if (m <= 0 || m >= nodes.Count() - 1) continue;
        const double below = h - nodes.Coord(m - 1), above = nodes.Coord(m + 1) - h;
        if (above > 5 * below && m - 1 > 0 && nodes.At(m - 1)->GetKind() == node_kinds::kEditable)
          nodes.DeleteNodeAt(m - 1);
        else if (below > 5 * above && m + 1 < nodes.Count() - 1 && nodes.At(m + 1)->GetKind() == node_kinds::kEditable)
          nodes.DeleteNodeAt(m + 1);
        nodes.Renumber();
      }
    }
  }
  return static_cast<std::int32_t>(edges.size()) - 1;
}

void CSolverGrid::AlignZoneFaces() {
  if (parent_ == nullptr || zone_ == nullptr) return;
  const double tol_of[3] = {5e-5 * (box_.max(0) - box_.min(0)), 5e-5 * (box_.max(1) - box_.min(1)),
                            5e-5 * (box_.max(2) - box_.min(2))};
  boundary_elements = 0;
  auto edges_of = [](const CGridNode* node) {
    std::vector<CApproxEdge*> out;
    if (node != nullptr && node->GetKind() == node_kinds::kAnchor) out = static_cast<const CAnchorGridNode*>(node)->edges;
    return out;
  };
  // The parent's objects whose faces lie on this zone's faces.
  if (parent_->parent_ != nullptr)
    for (int a = 0; a < 3; ++a)
      for (int side = 0; side < 2; ++side) {
        boundary_elements += AddEdgeLines(a, edges_of(zone_->GetEdge(a, side).node), true);
        Renumber();
      }
  // The nested zones' own objects on their faces inside this grid.
  for (const auto& child : children_) {
    if (child->zone_ == nullptr) continue;
    for (int a = 0; a < 3; ++a)
      for (int side = 0; side < 2; ++side) {
        const double face = child->zone_->GetEdge(a, side).coord;
        if (std::fabs(face - box_.min(a)) <= tol_of[a] || std::fabs(face - box_.max(a)) <= tol_of[a]) continue;
        AddEdgeLines(a, edges_of(child->zone_->ZoneEdge(a, side).own_node), false);
        Renumber();
      }
  }
  // The siblings' objects on the planes of the faces the two share.
  if (parent_ != nullptr)
    for (const auto& sibling : parent_->children_) {
      if (sibling.get() == this || sibling->zone_ == nullptr) continue;
      const TBox3D& sb = sibling->box_;
      for (int a = 0; a < 3; ++a)
        for (int side = 0; side < 2; ++side) {
          const double mine = side == 0 ? box_.min(a) : box_.max(a);
          if (mine >= sb.min(a) - tol_of[a] && mine <= sb.max(a) + tol_of[a]) {
            const std::int32_t i = sibling->Nodes(a).FindNodeNear(mine, tol_of[a], node_kinds::kAnchor, -1);
            if (i >= 0) AddEdgeLines(a, edges_of(sibling->Nodes(a).At(i)), true);
          }
          const double theirs = side == 0 ? sb.min(a) : sb.max(a);
          if (theirs >= box_.min(a) - tol_of[a] && theirs <= box_.max(a) + tol_of[a])
            AddEdgeLines(a, edges_of(sibling->zone_->ZoneEdge(a, side).own_node), true);
          Renumber();
        }
    }
}

void CSolverGrid::MatchZoneResolution() {
  if (parent_ == nullptr || parent_->parent_ == nullptr || zone_ == nullptr) return;
  const double z = context_->zone_ratio;
  for (int a = 0; a < 3; ++a) {
    CGridNodesArray& p = parent_->Nodes(a);
    CGridNodesArray& c = Nodes(a);
    std::int32_t lo = -1, hi = -1;
    ParentFaceIndexes(a, lo, hi);
    if (lo < 0 || hi < 0 || c.Count() < 2) continue;
    const double tol = 0.005 * (box_.max(a) - box_.min(a));
    const double e = c.Coord(1) - c.Coord(0), g_last = c.Coord(c.Count() - 1) - c.Coord(c.Count() - 2);
    const double g = lo == 0 ? -1.0 : p.Coord(lo) - p.Coord(lo - 1);
    const double f = hi == p.Count() - 1 ? -1.0 : p.Coord(hi + 1) - p.Coord(hi);
    const double p_lo = p.Coord(lo), p_hi = p.Coord(hi), c_first = c.Coord(0), c_last = c.Coord(c.Count() - 1);
    if (g / e > z && g / e > 0 && p.InsertNode(std::make_unique<CEditableGridNode>(p_lo - std::min(g / 2, e * z)), tol, false) >= 0)
      ++hi;
    if (f / g_last > z && f / g_last > 0)
      p.InsertNode(std::make_unique<CEditableGridNode>(p_hi + std::min(f / 2, g_last * z)), tol, false);
    if (e / g > z && e / g > 0) c.InsertNode(std::make_unique<CEditableGridNode>(c_first + std::min(e / 2, g * z)), tol, false);
    if (g_last / f > z && g_last / f > 0)
      c.InsertNode(std::make_unique<CEditableGridNode>(c_last - std::min(g_last / 2, f * z)), tol, false);
    p.Renumber();
    c.Renumber();
    lo = zone_->GetEdge(a, 0).node->index;
    hi = zone_->GetEdge(a, 1).node->index;
    const std::int32_t n = c.Count(), s = hi - lo;
    if (s < 1) continue;
    auto split_largest = [tol](CGridNodesArray& arr, std::int32_t first, std::int32_t last, std::int32_t lines) {
      for (std::int32_t k = 0; k < lines; ++k) {
        std::int32_t best = first;
        for (std::int32_t i = first; i < last; ++i)
          if (arr.Coord(i + 1) - arr.Coord(i) > arr.Coord(best + 1) - arr.Coord(best)) best = i;
        if (arr.InsertNode(std::make_unique<CEditableGridNode>((arr.Coord(best) + arr.Coord(best + 1)) / 2), tol, false) < 0)
          break;
        ++last;
      }
      arr.Renumber();
    };
    if (static_cast<double>(n) / s > z)
      split_largest(p, lo, hi, static_cast<std::int32_t>(std::floor((n - s * z) / z)) + 1);
    else if (static_cast<double>(s) / n > z)
      split_largest(c, 0, n - 1, static_cast<std::int32_t>(std::floor((s - n * z) / z)) + 1);
  }
}

bool CSolverGrid::AddFixedLine(int axis, double x, double tol) {
  CGridNodesArray& arr = Nodes(axis);
  if (arr.Count() < 2 || !(arr.Coord(0) < x && x <= arr.Coord(arr.Count() - 1))) return false;
  return arr.InsertNode(std::make_unique<CFixedGridNode>(x), tol, false) >= 0;
}

void CSolverGrid::AlignSiblingZones() {
  if (parent_ == nullptr) return;
  const double tol = context_->length_tolerance;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    CSolverGrid& ci = *children_[i];
    for (std::size_t j = i + 1; j < children_.size(); ++j) {
      CSolverGrid& cj = *children_[j];
      if (ci.zone_ == nullptr || cj.zone_ == nullptr) continue;
      const TBox3D bi = ci.zone_->GetGridZone()->GetBox(), bj = cj.zone_->GetGridZone()->GetBox();
      if (!bi.IntersectsTol(bj, 0.0)) continue;
      for (int a = 0; a < 3; ++a)
        for (int side = 0; side < 2; ++side) {
          const CGridNodesArray& mine = Nodes(a);
          auto next_to = [&](double face, double& out) {
            const std::int32_t k = mine.FindNodeNear(face, 0.0, node_kinds::kAll, -1);
            const std::int32_t m = side == 0 ? k - 1 : k + 1;
            if (k < 0 || m < 0 || m >= mine.Count()) return false;
            out = mine.Coord(m);
            return true;
          };
          const double fi = side == 0 ? bi.min(a) : bi.max(a), fj = side == 0 ? bj.min(a) : bj.max(a);
          double x = 0.0;
          if (next_to(fi, x)) cj.AddFixedLine(a, x, tol);
          ci.AddFixedLine(a, fj, tol);
          if (next_to(fj, x)) ci.AddFixedLine(a, x, tol);
        }
      cj.Renumber();
    }
    ci.Renumber();
  }
}

}  // namespace modeller
