// The refinement rules of a solver grid: shape rules, minimum cells across solids and channels,
// the stretch and aspect-ratio limits and the aspect-ratio statistics.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>

#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

struct Range {
  std::int32_t lo = -1, hi = -1;
  bool valid() const { return lo >= 0 && hi >= lo; }
};

Range RangeOf(const CApproxFragment& f, int axis) {
  const CGridNode* lo = f.GetEdge(axis, 0).node;
  const CGridNode* hi = f.GetEdge(axis, 1).node;
  if (lo == nullptr || hi == nullptr) return {};
  return {lo->index, hi->index};
}

bool HasRanges(const CApproxFragment& f) {
  for (int a = 0; a < 3; ++a)
    if (!RangeOf(f, a).valid()) return false;
  return true;
}

// The cells of the grid with these sorted cell sizes per axis whose largest over smallest size
// is below `t`. A cell's ratio is below t exactly when each other size divided by its smallest
// one is (rounding keeps division monotone), so for each size as a cell's smallest the cells are
// the product of two counts on the other axes. Of equal smallest sizes the lowest axis's counts,
// so every cell is counted once; a zero smallest size (ratio infinite or undefined) never is.
std::int64_t CellsBelowAspectRatio(const std::vector<double> (&sizes)[3], double t) {
  std::int64_t cells = 0;
  for (int k = 0; k < 3; ++k)
    for (double smallest : sizes[k]) {
      std::int64_t product = 1;
      for (int j = 0; j < 3 && product > 0; ++j) {
        if (j == k) continue;
        const std::vector<double>& s = sizes[j];
        const auto from = j < k ? std::upper_bound(s.begin(), s.end(), smallest) : std::lower_bound(s.begin(), s.end(), smallest);
        const auto to = std::partition_point(from, s.end(), [&](double v) { return v / smallest < t; });
        product *= to - from;
      }
      cells += product;
    }
  return cells;
}

// An axis taking lines between its nodes without a renumbering after each object or channel (a
// renumbering each had cost every one of them the whole axis): numbered the first time it settles,
// after which a node's position is the index it was numbered with plus the lines put in before it,
// counted per gap between the numbered nodes. Finish numbers the axis again.
class AxisTakingLines {
 public:
  // `numbered`: the axis is numbered already (no renumbering to begin with).
  AxisTakingLines(CGridNodesArray& nodes, bool numbered) : nodes_(nodes) {
    if (numbered) Number(false);
  }
  // The fragment's range on the axis as it is now.
  Range RangeNow(const CApproxFragment& f, int axis) const {
    const Range r = RangeOf(f, axis);
    if (!numbered_ || !r.valid()) return r;
    return {Position(r.lo), Position(r.hi)};
  }
  void Put(const std::vector<double>& xs, double tol) {
    for (double x : xs) {
      const std::int32_t at = nodes_.InsertNode(std::make_unique<CEditableGridNode>(x), tol, false);
      if (at >= 0 && numbered_) Count(at);
    }
  }
  // Numbers the axis the first time (what a renumbering after each object gave the next one).
  void Settle() {
    if (!numbered_) Number(true);
  }
  void Finish() {
    if (added_) nodes_.Renumber();
  }

 private:
  void Number(bool renumber) {
    if (renumber) nodes_.Renumber();
    numbered_ = true;
    added_ = false;
    // Weights per gap g (before numbered node g; gap n after the last): 1 for the node, plus the
    // lines put into the gap; a node's position is the sum up to its gap, less one.
    const auto n = static_cast<std::size_t>(nodes_.Count());
    tree_.assign(n + 2, 0);
    for (std::size_t g = 1; g <= n; ++g) {
      tree_[g] += 1;
      const std::size_t up = g + (g & (~g + 1));
      if (up < tree_.size()) tree_[up] += tree_[g];
    }
  }
  std::int32_t Position(std::int32_t index) const {
    std::int64_t sum = 0;
    for (auto g = static_cast<std::size_t>(index) + 1; g > 0; g &= g - 1) sum += tree_[g];
    return static_cast<std::int32_t>(sum - 1);
  }
  // A line now at `at`: it went into the gap before the first numbered node that was at `at` or
  // beyond.
  void Count(std::int32_t at) {
    const std::size_t size = tree_.size() - 1;
    std::size_t step = 1;
    while (step * 2 <= size) step *= 2;
    std::size_t pos = 0;
    std::int64_t rest = static_cast<std::int64_t>(at) + 1;
    for (; step > 0; step /= 2)
      if (pos + step <= size && tree_[pos + step] < rest) {
        pos += step;
        rest -= tree_[pos];
      }
    for (std::size_t g = pos + 1; g <= size; g += g & (~g + 1)) tree_[g] += 1;
    added_ = true;
  }

  CGridNodesArray& nodes_;
  bool numbered_ = false;
  bool added_ = false;
  std::vector<std::int64_t> tree_;  // Fenwick sums of the gaps' weights, from 1
};

std::vector<CApproxFragment*> ItemsOf(const CApproxFragmentZone* zone) {
  std::vector<CApproxFragment*> items;
  if (zone == nullptr) return items;
  for (const auto& f : zone->GetFragments()) items.push_back(f.get());
  for (const auto& z : zone->GetChildZones()) items.push_back(z.get());
  return items;
}

// The sign with which the placement maps local axis `local` onto its world axis.
double AxisSign(const common::CTransform& placement, int local) {
  const int world = placement.InverseAxisIndex(local);
  double unit[3] = {0, 0, 0}, origin[3] = {0, 0, 0}, p[3], o[3];
  unit[local] = 1.0;
  placement.Apply(unit, p);
  placement.Apply(origin, o);
  return p[world] - o[world] < 0 ? -1.0 : 1.0;
}

// The coordinates of the lines a fragment's faces are snapped to on an axis.
void LineSpan(const CApproxFragment& f, int axis, double& low, double& high) {
  const CApproxEdge& lo = f.GetEdge(axis, 0);
  const CApproxEdge& hi = f.GetEdge(axis, 1);
  low = lo.node != nullptr ? lo.node->coord : lo.coord;
  high = hi.node != nullptr ? hi.node->coord : hi.coord;
}

double Product(const CSolverGrid& g) {
  return static_cast<double>(g.Nodes(0).Count()) * g.Nodes(1).Count() * g.Nodes(2).Count();
}

}  // namespace

void CSolverGrid::RefineInclinedBlocks() {
  if (!IsAutomatic()) return;
  for (const auto& f : zone_->GetFragments()) {
    const CPreprocObj* o = f->GetObject();
    const auto* block = o->GetGeomKind() == kGeomIBlock && o->GetNode() != nullptr
                            ? dynamic_cast<const CGeom_IBlock*>(o->GetNode()->GetGeometry())
                            : nullptr;
    if (block == nullptr || !HasRanges(*f)) continue;
    const double step = block->GetSecondHeight();
    const common::CTransform& t = o->GetTransform();
    const int c = t.InverseAxisIndex(1), e = t.InverseAxisIndex(2);
    const double sc = AxisSign(t, 1), se = AxisSign(t, 2);
    double u, v, m, top;
    LineSpan(*f, c, u, v);
    LineSpan(*f, e, m, top);
    if (!(step > 0)) continue;
    // Steps of the second height up the slope, and the matching steps across it.
    if (se * (top - m - step) >= 0)
      for (double x = m + step; x < top; x += step)
        Nodes(e).InsertNode(std::make_unique<CEditableGridNode>(x), 2 * Threshold(e), false);
    Nodes(e).Renumber();
    if (top - m - step > 0 && sc * (v - u) >= 0) {
      const double q = (v - u) * step / (top - m - step);
      for (double x = u + q; q > 0 && x < v; x += q)
        Nodes(c).InsertNode(std::make_unique<CEditableGridNode>(x), 2 * Threshold(c), false);
    }
    Nodes(c).Renumber();
  }
}

void CSolverGrid::RefinePrisms() {
  for (const auto& f : zone_->GetFragments()) {
    const CPreprocObj* o = f->GetObject();
    if (o->GetGeomKind() != kGeomPrism || !HasRanges(*f)) continue;
    const common::CTransform& t = o->GetTransform();
    const int c = t.InverseAxisIndex(1), e = t.InverseAxisIndex(2);
    double w, v, u, top;
    LineSpan(*f, c, w, v);
    LineSpan(*f, e, u, top);
    const double a = AxisSign(t, 1) * (v - w), b = AxisSign(t, 2) * (top - u);
    const double base_c = a < 0 ? v : w, base_e = b < 0 ? top : u;
    const Range rc = RangeOf(*f, c), re = RangeOf(*f, e);
    const bool one_by_many = rc.hi - rc.lo == 1 && re.hi - re.lo != 1;
    if (IsAutomatic() && !one_by_many && a != 0 && b != 0) {
      // The sloped face meets every line of one axis at a line of the other.
      for (double x : Nodes(e).GetCoordinates())
        if (x > u && x < top) Nodes(c).InsertNode(std::make_unique<CEditableGridNode>(base_c + (x - base_e) * a / b), 2 * Threshold(c), false);
      Nodes(c).Renumber();
      for (double x : Nodes(c).GetCoordinates())
        if (x > w && x < v) Nodes(e).InsertNode(std::make_unique<CEditableGridNode>(base_e + (x - base_c) * b / a), 2 * Threshold(e), false);
      Nodes(e).Renumber();
    }
    Nodes(e).AddLinesToRange(RangeOf(*f, e).lo, RangeOf(*f, e).hi, 2, Threshold(e));
    Nodes(e).Renumber();
    Nodes(c).AddLinesToRange(RangeOf(*f, c).lo, RangeOf(*f, c).hi, 2, Threshold(c));
    Nodes(c).Renumber();
  }
}

void CSolverGrid::RefinePointedSolids() {
  for (const auto& f : zone_->GetFragments()) {
    const std::int32_t geom = f->GetObject()->GetGeomKind();
    if ((geom != kGeomTetrahedron && geom != kGeomPyramid && geom != kGeomCap) || !HasRanges(*f)) continue;
    for (int a = 0; a < 3; ++a) {
      const double extent = box_.max(a) - box_.min(a);
      if (IsAutomatic()) Nodes(a).SplitLargeCells(RangeOf(*f, a).lo, RangeOf(*f, a).hi, extent / 40, Threshold(a));
      Nodes(a).Renumber();
      Nodes(a).AddLinesToRange(RangeOf(*f, a).lo, RangeOf(*f, a).hi, 2, Threshold(a));
      Nodes(a).Renumber();
    }
  }
}

void CSolverGrid::AddCapCentreLines() {
  RefinePointedSolids();
  for (const auto& f : zone_->GetFragments()) {
    if (f->GetObject()->GetGeomKind() != kGeomCap) continue;
    const TBox3D b = f->Box();
    for (int a = 0; a < 3; ++a) {
      Nodes(a).InsertNode(std::make_unique<CFixedGridNode>((b.min(a) + b.max(a)) / 2), 2 * Threshold(a), false);
      Nodes(a).Renumber();
    }
  }
}

void CSolverGrid::RefineBaffles() {
  if (!IsAutomatic()) return;
  for (const auto& f : zone_->GetFragments()) {
    const CPreprocObj* o = f->GetObject();
    if ((o->GetGeomKind() != kGeomBaffle && o->GetGeomKind() != kGeomCylinder) || !HasRanges(*f)) continue;
    const bool cylinder = o->GetGeomKind() == kGeomCylinder;
    for (int local : cylinder ? std::vector<int>{0, 1} : std::vector<int>{1, 2}) {
      const int a = o->GetTransform().InverseAxisIndex(local);
      Nodes(a).SplitLargeCells(RangeOf(*f, a).lo, RangeOf(*f, a).hi, (box_.max(a) - box_.min(a)) / 50, Threshold(a));
      Nodes(a).Renumber();
      Nodes(a).AddLinesToRange(RangeOf(*f, a).lo, RangeOf(*f, a).hi, cylinder ? 2 : 1, Threshold(a));
      Nodes(a).Renumber();
    }
  }
}

void CSolverGrid::RefineCylinders() {
  // Baffles and cylinders share one pass (RefineBaffles); cylinders need nothing more.
}

void CSolverGrid::SplitThinCoolers() {
  for (const auto& f : zone_->GetFragments()) {
    const CPreprocObj* o = f->GetObject();
    if (o->GetPropsKind() != kPropsTEC || !HasRanges(*f)) continue;
    const int a = o->GetTransform().InverseAxisIndex(1);
    const Range r = RangeOf(*f, a);
    if (r.hi - r.lo != 1) continue;
    Nodes(a).InsertNodeAt(r.hi, std::make_unique<CEditableGridNode>((Nodes(a).Coord(r.lo) + Nodes(a).Coord(r.hi)) / 2));
    Nodes(a).Renumber();
  }
}

void CSolverGrid::RefinePlates() {
  for (const auto& f : zone_->GetFragments()) {
    const CPreprocObj* o = f->GetObject();
    if (o->GetPropsKind() != kPropsPLT || !HasRanges(*f)) continue;
    const auto* plate = dynamic_cast<const CProps_PLT*>(o->GetNode()->GetProps());  // the plate's held temperature
    const CDependentPropImpl* held = plate != nullptr ? plate->GetSpecifiedTemperature() : nullptr;
    if (held == nullptr) continue;
    if (std::fabs(GetDependentPropMin(*held, false)) <= 1e-6 && std::fabs(GetDependentPropMax(*held, false)) <= 1e-6)
      continue;
    const int n = o->GetTransform().InverseAxisIndex(2);
    const TBox3D& box = o->GetBox();
    const double h = std::min(box.max((n + 1) % 3) - box.min((n + 1) % 3), box.max((n + 2) % 3) - box.min((n + 2) % 3));
    CGridNodesArray& nodes = Nodes(n);
    const std::int32_t m = RangeOf(*f, n).lo;
    if (m < 1 || m >= nodes.Count() - 1) continue;
    const double u = nodes.Coord(m), below = u - nodes.Coord(m - 1), above = nodes.Coord(m + 1) - u;
    if (below > 4 * h) nodes.InsertNode(std::make_unique<CFixedGridNode>(u - 2 * h), 2 * Threshold(n), false);
    if (above > 4 * h) nodes.InsertNode(std::make_unique<CFixedGridNode>(u + 2 * h), 2 * Threshold(n), false);
    nodes.Renumber();
  }
}

void CSolverGrid::EnforceMinimumCells(std::int32_t c, std::int32_t s) {
  const std::vector<CApproxFragment*> items = ItemsOf(zone_);
  for (int k = 0; k < 3; ++k) {
    const double r = settings_ != nullptr ? settings_->NodesDistrib.Data[static_cast<std::size_t>(k)].ChangeFactor : 1.2;
    const double tol = 2 * Threshold(k);
    CGridNodesArray& nodes = Nodes(k);
    // Solids: at least s cells across (a heat sink's fins their own number).
    {
      AxisTakingLines axis(nodes, false);
      for (CApproxFragment* item : items) {
        if (!HasRanges(*item)) continue;
        std::int32_t channel = c, solid = s;
        CHeatSinkCellRule rule(heat_sinks_, context_->length_tolerance);
        rule.Begin(item, k, channel, solid);
        const Range rr = axis.RangeNow(*item, k);
        const std::int32_t span = rr.hi - rr.lo;
        if (span >= 1 && span < solid) axis.Put(nodes.SpreadLineCoords(rr.lo, rr.hi, solid), tol);
        axis.Settle();
      }
      axis.Finish();
    }
    const int o1 = (k + 1) % 3, o2 = (k + 2) % 3;
    auto overlap = [](const Range& a, const Range& b) { return std::max(a.lo, b.lo) < std::min(a.hi, b.hi); };
    // Lines only ever widen a gap that is open and never open a closed one, so the pairs that
    // can form a channel are those whose gap spans 1 to c - 1 cells now: found through buckets
    // of the present indexes, then visited in the same order as the whole pair loop.
    const bool exhaustive = context_->exhaustive_pairs;
    const std::size_t n = items.size();
    std::vector<std::int32_t> first_lo(n, -1), first_hi(n, -1);
    // Lines go in along this axis only, so the ranges across it hold for the whole pass.
    std::vector<Range> across1(n), across2(n);
    std::vector<std::vector<std::size_t>> by_lo(static_cast<std::size_t>(nodes.Count())), by_hi(by_lo.size());
    // The items by the node their range starts at, sorted by that node (a multimap's entries cost
    // more to make and free than the pass took to read them).
    std::vector<std::pair<const CGridNode*, std::size_t>> by_low_node;
    by_low_node.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      if (!HasRanges(*items[i])) continue;
      const Range rr = RangeOf(*items[i], k);
      first_lo[i] = rr.lo;
      first_hi[i] = rr.hi;
      across1[i] = RangeOf(*items[i], o1);
      across2[i] = RangeOf(*items[i], o2);
      by_lo[static_cast<std::size_t>(rr.lo)].push_back(i);
      by_hi[static_cast<std::size_t>(rr.hi)].push_back(i);
      by_low_node.emplace_back(items[i]->GetEdge(k, 0).node, i);
    }
    const auto by_node = [](const std::pair<const CGridNode*, std::size_t>& a,
                            const std::pair<const CGridNode*, std::size_t>& b) {
      return std::less<const CGridNode*>()(a.first, b.first);
    };
    std::sort(by_low_node.begin(), by_low_node.end(), by_node);
    // Each bucket in the order of its items' starts across one of the other axes (the one it
    // spreads over the most, counted in its longest items), with its longest item there: the
    // items that can overlap one item across both are found by halving and a short walk back (a
    // board's column of bodies shares a bucket; every item of the next column had looked at the
    // whole column).
    struct Bucket {
      const std::vector<Range>* across = nullptr;
      std::int32_t longest = 0;
    };
    const auto order_bucket = [&](std::vector<std::size_t>& bucket) {
      Bucket out{&across1, 0};
      if (bucket.empty()) return out;
      std::int32_t reach[2] = {0, 0}, longest[2] = {0, 0};
      for (int side = 0; side < 2; ++side) {
        const std::vector<Range>& r = side == 0 ? across1 : across2;
        std::int32_t lo = r[bucket[0]].lo, hi = r[bucket[0]].hi;
        for (const std::size_t j : bucket) {
          lo = std::min(lo, r[j].lo);
          hi = std::max(hi, r[j].hi);
          longest[side] = std::max(longest[side], r[j].hi - r[j].lo);
        }
        reach[side] = hi - lo;
      }
      const int side = static_cast<std::int64_t>(reach[1]) * std::max(longest[0], 1) >
                               static_cast<std::int64_t>(reach[0]) * std::max(longest[1], 1)
                           ? 1
                           : 0;
      out.across = side == 0 ? &across1 : &across2;
      out.longest = longest[side];
      const std::vector<Range>& r = *out.across;
      std::sort(bucket.begin(), bucket.end(), [&r](std::size_t x, std::size_t y) { return r[x].lo != r[y].lo ? r[x].lo < r[y].lo : x < y; });
      return out;
    };
    std::vector<Bucket> lo_buckets(by_lo.size()), hi_buckets(by_hi.size());
    for (std::size_t b = 0; b < by_lo.size(); ++b) {
      lo_buckets[b] = order_bucket(by_lo[b]);
      hi_buckets[b] = order_bucket(by_hi[b]);
    }
    // The bucket's items whose range across its axis can overlap item i's, j > i and facing it
    // across both (the same test as the whole bucket's walk).
    const auto gather = [&](const std::vector<std::size_t>& bucket, const Bucket& how, std::size_t i, const auto& faces,
                            std::vector<std::size_t>& out) {
      const std::vector<Range>& r = *how.across;
      const Range& mine = r[i];
      auto end = std::partition_point(bucket.begin(), bucket.end(), [&](std::size_t j) { return r[j].lo < mine.hi; });
      while (end != bucket.begin()) {
        --end;
        if (r[*end].lo + how.longest <= mine.lo) break;
        if (faces(*end)) out.push_back(*end);
      }
    };
    // Channel lines go in without a renumbering: the ranges along the axis are read as they are now.
    AxisTakingLines axis(nodes, true);
    // A third object spanning the gap and covering the whole overlap closes the channel.
    auto bridged = [&](std::int32_t lo, std::int32_t hi, const Range& p1, const Range& p2, const CApproxFragment* x,
                       const CApproxFragment* y) {
      auto spans = [&](const CApproxFragment* z) {
        if (z == x || z == y || !HasRanges(*z)) return false;
        const Range zk = axis.RangeNow(*z, k), z1 = RangeOf(*z, o1), z2 = RangeOf(*z, o2);
        return zk.lo == lo && zk.hi == hi && z1.lo <= p1.lo && z1.hi >= p1.hi && z2.lo <= p2.lo && z2.hi >= p2.hi;
      };
      if (exhaustive) {
        for (const CApproxFragment* z : items)
          if (spans(z)) return true;
        return false;
      }
      const CGridNode* start = nodes.At(lo);
      const auto first = std::make_pair(start, std::size_t{0});
      for (auto it = std::lower_bound(by_low_node.begin(), by_low_node.end(), first, by_node);
           it != by_low_node.end() && it->first == start; ++it)
        if (spans(items[it->second])) return true;
      return false;
    };
    std::vector<std::size_t> partners;
    for (std::size_t i = 0; i < n; ++i) {
      if (!HasRanges(*items[i])) continue;
      std::int32_t channel = c, solid = s;
      CHeatSinkCellRule rule(heat_sinks_, context_->length_tolerance);
      rule.Begin(items[i], k, channel, solid);
      partners.clear();
      if (exhaustive || rule.Found()) {
        for (std::size_t j = i + 1; j < n; ++j) partners.push_back(j);
      } else {
        // Without a heat sink a pair that does not overlap across the axis is no channel.
        const auto faces = [&](std::size_t j) {
          return j > i && overlap(across1[i], across1[j]) && overlap(across2[i], across2[j]);
        };
        for (std::int32_t g = 1; g < c; ++g) {
          const std::int32_t above = first_hi[i] + g, below = first_lo[i] - g;
          if (above < static_cast<std::int32_t>(by_lo.size()))
            gather(by_lo[static_cast<std::size_t>(above)], lo_buckets[static_cast<std::size_t>(above)], i, faces, partners);
          if (below >= 0)
            gather(by_hi[static_cast<std::size_t>(below)], hi_buckets[static_cast<std::size_t>(below)], i, faces, partners);
        }
        std::sort(partners.begin(), partners.end());
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
      }
      for (std::size_t j : partners) {
        if (!HasRanges(*items[j])) continue;
        rule.TryChannel(items[j]);
        // Two fins one pitch apart are a channel even where their faces do not overlap.
        const bool fins = rule.TakeChannelOnce();
        for (int order = 0; order < 2; ++order) {
          const CApproxFragment* low = order == 0 ? items[i] : items[j];
          const CApproxFragment* up = order == 0 ? items[j] : items[i];
          const std::int32_t lo = axis.RangeNow(*low, k).hi, hi = axis.RangeNow(*up, k).lo;
          if (hi - lo < 1 || hi - lo >= channel) continue;
          const Range a1 = RangeOf(*low, o1), b1 = RangeOf(*up, o1), a2 = RangeOf(*low, o2), b2 = RangeOf(*up, o2);
          if (!fins && !(overlap(a1, b1) && overlap(a2, b2))) continue;
          const Range p1{std::max(a1.lo, b1.lo), std::min(a1.hi, b1.hi)}, p2{std::max(a2.lo, b2.lo), std::min(a2.hi, b2.hi)};
          if (bridged(lo, hi, p1, p2, low, up)) continue;
          axis.Put(nodes.ChannelLineCoords(lo, hi, channel, r), tol);
        }
      }
    }
    axis.Finish();
  }
  if (zone_ == nullptr || zone_->GetGridZone()->IsPackage()) return;
  // Gaps between objects and the grid's walls count as channels too.
  for (int k = 0; k < 3; ++k) {
    const double r = settings_ != nullptr ? settings_->NodesDistrib.Data[static_cast<std::size_t>(k)].ChangeFactor : 1.2;
    CGridNodesArray& nodes = Nodes(k);
    AxisTakingLines axis(nodes, false);
    for (CApproxFragment* item : items) {
      if (!HasRanges(*item)) continue;
      const Range rr = axis.RangeNow(*item, k);
      if (rr.lo >= 1 && rr.lo < c) axis.Put(nodes.ChannelLineCoords(0, rr.lo, c, r), 2 * Threshold(k));
      axis.Settle();
      const Range r2 = axis.RangeNow(*item, k);
      const std::int32_t last = nodes.Count() - 1;
      if (last - r2.hi >= 1 && last - r2.hi < c) axis.Put(nodes.ChannelLineCoords(r2.hi, last, c, r), 2 * Threshold(k));
      axis.Settle();
    }
    axis.Finish();
  }
}

bool CSolverGrid::LimitStretchRatio() {
  const double limit = settings_ != nullptr ? settings_->MaxStretchRatio : 5.0;
  const double start = Product(*this);
  bool added = false;
  for (double before = start;;) {
    for (int k = 0; k < 3; ++k) {
      CGridNodesArray& nodes = Nodes(k);
      std::vector<double> xs;
      for (std::int32_t i = 1; i + 1 < nodes.Count(); ++i) {
        const double y = nodes.Coord(i), a = y - nodes.Coord(i - 1), b = nodes.Coord(i + 1) - y;
        if (b > a && b / a > limit) xs.push_back(y + std::min(0.95 * limit * a, 0.5 * b));
        if (a > b && a / b > limit) xs.push_back(y - std::min(0.95 * limit * b, 0.5 * a));
      }
      for (double x : xs) nodes.InsertNode(std::make_unique<CEditableGridNode>(x), Threshold(k), false);
      nodes.Renumber();
    }
    const double now = Product(*this);
    if (now > before) added = true;
    if (!(now > before) || !(now < 10 * start)) break;
    before = now;
  }
  return added;
}

bool CSolverGrid::LimitAspectRatio() {
  const double q = settings_ != nullptr ? settings_->MaxAspectRatio : 100.0;
  double limit[3];
  for (int k = 0; k < 3; ++k) {
    const CGridNodesArray& nodes = Nodes(k);
    double smallest = std::numeric_limits<double>::infinity();
    for (std::int32_t i = 0; i + 1 < nodes.Count(); ++i) smallest = std::min(smallest, nodes.Coord(i + 1) - nodes.Coord(i));
    limit[k] = q * std::max(smallest, Threshold(k));
  }
  const double start = Product(*this);
  std::int64_t inserted = 0;
  for (double before = start;;) {
    for (int k = 0; k < 3; ++k) {
      // A plane model's layer stays whole however long its cell.
      if (k == PlaneAxis()) continue;
      const double w = std::min(limit[(k + 1) % 3], limit[(k + 2) % 3]);
      CGridNodesArray& nodes = Nodes(k);
      std::vector<double> xs;
      for (std::int32_t i = 0; i + 1 < nodes.Count(); ++i) {
        const double y0 = nodes.Coord(i), len = nodes.Coord(i + 1) - y0;
        if (!(len > w)) continue;
        const auto parts = static_cast<std::int64_t>(std::ceil(len / w));
        for (std::int64_t p = 1; p < parts; ++p) xs.push_back(y0 + len * static_cast<double>(p) / static_cast<double>(parts));
      }
      for (double x : xs)
        if (nodes.InsertNode(std::make_unique<CEditableGridNode>(x), Threshold(k), false) >= 0) ++inserted;
      nodes.Renumber();
    }
    const double now = Product(*this);
    if (!(now > before) || !(now < 10 * start)) break;
    before = now;
  }
  Log("Number of inserted lines: " + std::to_string(inserted));
  WriteAspectRatioStatistics();
  return inserted > 0;
}

void CSolverGrid::WriteAspectRatioStatistics() {
  static constexpr double kBands[9] = {1, 5, 10, 20, 50, 100, 200, 500, 1000};
  std::vector<double> sizes[3];
  for (int k = 0; k < 3; ++k) {
    for (std::int32_t i = 0; i + 1 < Nodes(k).Count(); ++i) sizes[k].push_back(Nodes(k).Coord(i + 1) - Nodes(k).Coord(i));
    std::sort(sizes[k].begin(), sizes[k].end());
  }
  // Counted per band edge, not per cell: a grid of 2,000 lines an axis has 8e9 cells.
  std::int64_t below[9];
  for (int b = 0; b < 9; ++b) below[b] = CellsBelowAspectRatio(sizes, kBands[b]);
  const double cells = static_cast<double>(sizes[0].size()) * static_cast<double>(sizes[1].size()) *
                       static_cast<double>(sizes[2].size());
  double pc[8];
  for (int b = 0; b < 8; ++b) pc[b] = cells > 0 ? 100.0 * static_cast<double>(below[b + 1] - below[b]) / cells : 0.0;
  const CGroupObj* owner = zone_ != nullptr && zone_->GetGridZone() != nullptr ? zone_->GetGridZone()->GetZoneGroup() : nullptr;
  char line[1024];
  std::snprintf(line, sizeof line,
                "Grid aspect ratio statistics for grid '%s' (percents):\n\tFrom   1 to    5\t%4.1f\n\tFrom   5 to   "
                "10\t%4.1f\n\tFrom  10 to   20\t%4.1f\n\tFrom  20 to   50\t%4.1f\n\tFrom  50 to  100\t%4.1f\n\tFrom 100 "
                "to  200\t%4.1f\n\tFrom 200 to  500\t%4.1f\n\tFrom 500 to 1000\t%4.1f",
                owner != nullptr ? owner->GetName().c_str() : "", pc[0], pc[1], pc[2], pc[3], pc[4], pc[5], pc[6], pc[7]);
  Log(line);
}

}  // namespace modeller
