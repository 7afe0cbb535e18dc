#include "modeller/grid/gen/grid_nodes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>
#include <set>

#include "modeller/grid/gen/approximation.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace {

// Rows and columns in property-kind order.
constexpr std::int8_t kKindInteraction[29][29] = {
    {1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 2, 1, 0, 0, 3, 0, 0, 1, 2, 1, 1, 1, 3, 0, 0, 1, 1, 1},  // SBL
    {1, 1, 0, 1, 2, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 3, 3, 0, 1, 1, 1, 1, 1, 3, 0, 0, 1, 1, 1},  // PVR
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 0, 0, 0, 1, 1, 0, 3, 1, 0, 1, 0, 0},  // HS3
    {0, 1, 0, 1, 1, 2, 0, 2, 2, 2, 2, 2, 1, 0, 3, 3, 2, 0, 1, 2, 1, 1, 1, 3, 0, 0, 1, 0, 0},  // PLT
    {1, 2, 0, 1, 1, 2, 0, 2, 2, 2, 2, 2, 1, 0, 3, 3, 2, 0, 1, 2, 1, 1, 1, 3, 0, 0, 1, 1, 1},  // PPR
    {1, 1, 0, 0, 2, 2, 0, 2, 2, 2, 2, 2, 1, 0, 2, 3, 2, 0, 0, 2, 1, 1, 1, 3, 1, 0, 1, 1, 1},  // FAN
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 0, 0, 0, 1, 1, 0, 3, 1, 0, 1, 0, 0},  // HS2
    {1, 1, 1, 2, 2, 2, 1, 1, 1, 0, 1, 1, 1, 0, 3, 3, 2, 0, 2, 1, 3, 3, 1, 3, 1, 1, 1, 1, 1},  // EWP
    {0, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 2, 3, 2, 0, 2, 1, 3, 3, 2, 2, 1, 1, 1, 1, 1},  // EVT
    {1, 1, 1, 2, 2, 2, 1, 0, 1, 1, 1, 1, 1, 0, 2, 3, 2, 0, 2, 1, 3, 3, 1, 2, 1, 1, 1, 1, 1},  // EFN
    {0, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 2, 3, 2, 0, 2, 1, 3, 3, 2, 2, 1, 1, 1, 1, 1},  // EOP
    {1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 3, 3, 2, 0, 2, 1, 3, 3, 1, 2, 1, 1, 1, 1, 1},  // ESW
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 3, 0, 0, 0, 0, 0},  // CUT
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // GAU
    {1, 1, 0, 3, 3, 2, 0, 3, 2, 2, 2, 3, 1, 0, 3, 3, 2, 0, 3, 3, 1, 1, 1, 3, 1, 0, 1, 1, 1},  // CLP
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 3, 0, 3, 3, 1, 3, 3, 3, 3, 0, 1, 3, 3},  // SMO
    {0, 3, 2, 0, 0, 2, 2, 2, 2, 2, 2, 2, 1, 0, 2, 3, 2, 0, 2, 2, 1, 1, 3, 2, 0, 0, 1, 0, 0},  // FSR
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0},  // MPO
    {1, 1, 0, 1, 1, 2, 0, 2, 2, 2, 2, 2, 1, 0, 3, 3, 2, 0, 1, 2, 1, 1, 1, 3, 0, 0, 1, 1, 1},  // CTR
    {1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 2, 0, 2, 1, 3, 3, 1, 2, 1, 1, 1, 1, 1},  // ECY
    {1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 3, 1, 0, 0, 1, 1},  // TEC
    {1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 0, 0, 1, 1},  // RES
    {1, 1, 0, 1, 1, 1, 0, 1, 2, 1, 2, 2, 1, 0, 0, 3, 3, 0, 1, 2, 1, 1, 1, 3, 0, 0, 0, 1, 1},  // THV
    {3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 3, 0, 3, 3, 3, 0, 3, 2, 3, 3, 3, 1, 3, 0, 0, 3, 3},  // RGN
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 0, 1, 1, 1, 1, 1, 3, 1, 0, 0, 1, 1},  // RNT
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // NUL
    {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1},  // HPP
    {1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 2, 1, 0, 0, 3, 0, 0, 1, 2, 1, 1, 1, 3, 0, 0, 1, 1, 1},  // CPL
    {1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 2, 1, 0, 0, 3, 0, 0, 1, 2, 1, 1, 1, 3, 0, 0, 1, 1, 1},  // PCM
};

}  // namespace

std::int32_t KindInteraction(std::int32_t a, std::int32_t b) {
  if (a < 0 || a >= 29 || b < 0 || b >= 29) return 0;
  return kKindInteraction[a][b];
}

void CAnchorGridNode::AttachEdge(CApproxEdge* edge, bool own_boundary) {
  edges.push_back(edge);
  if (own_boundary)
    static_cast<CApproxEdgeZone*>(edge)->own_node = this;
  else
    edge->node = this;
  range_low = std::min(range_low, edge->band_low);
  range_high = std::max(range_high, edge->band_high);
}

void CAnchorGridNode::TakeEdges(CAnchorGridNode& other) {
  for (CApproxEdge* e : other.edges) {
    if (e->node == &other) e->node = this;
    if (e->IsZoneEdge() && static_cast<CApproxEdgeZone*>(e)->own_node == &other)
      static_cast<CApproxEdgeZone*>(e)->own_node = this;
    edges.push_back(e);
  }
  other.edges.clear();
}

void CAnchorGridNode::IntersectRange(double low, double high) {
  range_low = std::max(range_low, low);
  range_high = std::min(range_high, high);
  if (range_low > range_high) {
    range_low = std::numeric_limits<double>::infinity();
    range_high = -std::numeric_limits<double>::infinity();
  }
}

void CGridNodesArray::FindMaxima() {
  maxima_.resize(nodes_.size());
  double top = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const double c = nodes_[i]->coord;
    if (!std::isnan(c) && !(top >= c)) top = c;
    maxima_[i] = top;
  }
  probes_ += static_cast<std::int64_t>(nodes_.size());
  maxima_known_ = true;
}

std::int32_t CGridNodesArray::InsertNode(std::unique_ptr<CGridNode> node, double tol, bool replace) {
  const double x = node->coord;
  if (!maxima_known_ || maxima_.size() != nodes_.size()) FindMaxima();
  // The first node at or past the threshold is the first whose running maximum is: the maxima
  // ascend (after the leading nodes that are no numbers, which no threshold stops at).
  const double low = x - tol, high = x + tol;
  const bool negative = tol < 0;
  const auto before = [&](double m) {
    ++probes_;
    return negative ? !(m > high) : !(m >= low);
  };
  const auto at = std::partition_point(maxima_.begin(), maxima_.end(), before);
  const auto i = static_cast<std::size_t>(at - maxima_.begin());
  if (i == nodes_.size()) {
    const double top = maxima_.empty() ? std::numeric_limits<double>::quiet_NaN() : maxima_.back();
    maxima_.push_back(!std::isnan(x) && !(top >= x) ? x : top);
    nodes_.push_back(std::move(node));
    return Count() - 1;
  }
  const double c = nodes_[i]->coord;
  if (c > high) {
    // The maxima before i lie below x: x is the maximum at i, and those after stay unless x
    // passes them (only a negative tolerance places x before a lower node).
    const bool passes = !(*at >= x);
    maxima_.insert(at, x);
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(i), std::move(node));
    if (passes) Changed();
    return static_cast<std::int32_t>(i);
  }
  if (!replace) return -1;
  nodes_[i] = std::move(node);
  Changed();
  return static_cast<std::int32_t>(i);
}

void CGridNodesArray::InsertNodeAt(std::int32_t index, std::unique_ptr<CGridNode> node) {
  nodes_.insert(nodes_.begin() + index, std::move(node));
  Changed();
}

void CGridNodesArray::DeleteNodeAt(std::int32_t index) {
  nodes_.erase(nodes_.begin() + index);
  Changed();
}

void CGridNodesArray::RemoveKinds(std::uint32_t mask) {
  std::erase_if(nodes_, [mask](const auto& n) { return (n->GetKind() & mask) != 0; });
  Changed();
}

void CGridNodesArray::RemoveKindsOutside(double low, double high, std::uint32_t mask) {
  std::erase_if(nodes_, [=](const auto& n) { return (n->GetKind() & mask) != 0 && (n->coord < low || n->coord > high); });
  Changed();
}

void CGridNodesArray::ExtractKinds(std::vector<std::unique_ptr<CGridNode>>& list, std::uint32_t mask) {
  std::vector<std::unique_ptr<CGridNode>> kept;
  for (auto& n : nodes_) ((n->GetKind() & mask) != 0 ? list : kept).push_back(std::move(n));
  nodes_ = std::move(kept);
  Changed();
}

void CGridNodesArray::MergeNodes(std::vector<std::unique_ptr<CGridNode>>& list, double tol, bool prefer_list) {
  std::vector<std::unique_ptr<CGridNode>> merged, left;
  std::size_t i = 0, j = 0;
  while (i < nodes_.size() || j < list.size()) {
    if (j == list.size()) {
      merged.push_back(std::move(nodes_[i++]));
    } else if (i == nodes_.size()) {
      merged.push_back(std::move(list[j++]));
    } else if (std::fabs(nodes_[i]->coord - list[j]->coord) <= tol) {
      if (prefer_list) {
        merged.push_back(std::move(list[j++]));
        ++i;  // the array's node is deleted
      } else {
        merged.push_back(std::move(nodes_[i++]));
        left.push_back(std::move(list[j++]));
      }
    } else if (nodes_[i]->coord < list[j]->coord) {
      merged.push_back(std::move(nodes_[i++]));
    } else {
      merged.push_back(std::move(list[j++]));
    }
  }
  nodes_ = std::move(merged);
  list = std::move(left);
  Changed();
}

std::int32_t CGridNodesArray::FindNodeNear(double x, double tol, std::uint32_t mask, std::int32_t skip) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (i != skip && (At(i)->GetKind() & mask) != 0 && x - tol <= At(i)->coord && At(i)->coord <= x + tol) return i;
  return -1;
}

std::int32_t CGridNodesArray::FindNearestNode(double x, std::uint32_t mask) const {
  std::int32_t best = -1;
  double dist = 0.0;
  for (std::int32_t i = 0; i < Count(); ++i)
    if ((At(i)->GetKind() & mask) != 0 && (best < 0 || std::fabs(At(i)->coord - x) < dist)) {
      best = i;
      dist = std::fabs(At(i)->coord - x);
    }
  return best;
}

std::int32_t CGridNodesArray::FindCell(double x) const {
  if (nodes_.empty() || x < Coord(0) || x >= Coord(Count() - 1)) return -1;
  for (std::int32_t i = 1; i < Count(); ++i)
    if (Coord(i) > x) return i - 1;
  return -1;
}

std::int32_t CGridNodesArray::MoveNode(std::int32_t index, double x, double tol) {
  if (FindNodeNear(x, tol, node_kinds::kAll, index) >= 0) return index;
  std::unique_ptr<CGridNode> node = std::move(nodes_[static_cast<std::size_t>(index)]);
  nodes_.erase(nodes_.begin() + index);
  node->coord = x;
  std::int32_t at = 0;
  while (at < Count() && Coord(at) <= x) ++at;
  nodes_.insert(nodes_.begin() + at, std::move(node));
  Changed();
  return at;
}

void CGridNodesArray::Renumber(std::int32_t start) {
  renumbered_ += std::max<std::int64_t>(Count() - std::max(start, 0), 0);
  for (std::int32_t i = std::max(start, 0); i < Count(); ++i) At(i)->index = i;
}

void CGridNodesArray::ShiftKinds(double offset, std::uint32_t mask) {
  for (auto& n : nodes_)
    if ((n->GetKind() & mask) != 0) n->coord += offset;
  Changed();
}

std::vector<double> CGridNodesArray::GetCoordinates(std::uint32_t mask) const {
  std::vector<double> out;
  for (const auto& n : nodes_)
    if ((n->GetKind() & mask) != 0) out.push_back(n->coord);
  return out;
}

void CGridNodesArray::BuildAnchors(const std::vector<AnchorEntry>& entries, double tol) {
  DeleteAll();
  if (!(tol >= 0.0)) {
    for (const AnchorEntry& e : entries)
      if (FindNodeNear(e.edge->coord, tol, node_kinds::kAll, -1) < 0)
        InsertNode(std::make_unique<CAnchorGridNode>(e.edge->coord), tol, false);
    Renumber();
    for (const AnchorEntry& e : entries)
      static_cast<CAnchorGridNode*>(At(FindNearestNode(e.edge->coord, node_kinds::kAnchor)))->AttachEdge(e.edge, e.own);
    return;
  }
  // Every node here is an anchor in coordinate order, so the searches are binary: a zone of
  // 10,000 objects has 20,000 edges an axis.
  const auto first_from = [this](double x) {
    return std::partition_point(nodes_.begin(), nodes_.end(), [x](const auto& n) { return n->coord < x; });
  };
  // The lines are gathered in a set first: inserted into the array one by one, 20,000 lines
  // moved half the array each.
  std::set<double> lines;
  for (const AnchorEntry& e : entries) {
    const double x = e.edge->coord;
    const auto at = lines.lower_bound(x - tol);
    if (at == lines.end() || *at > x + tol) lines.insert(at, x);
  }
  nodes_.reserve(lines.size());
  for (double x : lines) nodes_.push_back(std::make_unique<CAnchorGridNode>(x));
  Changed();
  Renumber();
  for (const AnchorEntry& e : entries) {
    // The nearest node, the lowest of equally near ones: distances fall towards x and rise
    // beyond it, so the equally near ones sit together around the first node not below x.
    const double x = e.edge->coord;
    const auto distance = [&](std::int32_t i) { return std::fabs(Coord(i) - x); };
    std::int32_t i = static_cast<std::int32_t>(first_from(x) - nodes_.begin());
    if (i == Count() || (i > 0 && !(distance(i) < distance(i - 1)))) --i;
    while (i > 0 && distance(i - 1) == distance(i)) --i;
    static_cast<CAnchorGridNode*>(At(i))->AttachEdge(e.edge, e.own);
  }
}

bool CGridNodesArray::TryJoinAnchors(std::size_t survivor, std::size_t goes, bool preserve_channels) {
  auto* a = static_cast<CAnchorGridNode*>(nodes_[survivor].get());
  auto* b = static_cast<CAnchorGridNode*>(nodes_[goes].get());
  if (a->coord < b->range_low || a->coord > b->range_high) return false;
  if (!b->CanJoin(*a, axis_, preserve_channels)) return false;
  std::vector<CAnchorGridNode*> owners;
  double r_lo = -std::numeric_limits<double>::infinity(), r_hi = std::numeric_limits<double>::infinity();
  for (CApproxEdge* e : b->edges)
    if (e->IsZoneEdge()) {
      auto* own = static_cast<CAnchorGridNode*>(static_cast<CApproxEdgeZone*>(e)->own_node);
      if (own == b) continue;
      owners.push_back(own);
      r_lo = std::max(r_lo, own->range_low);
      r_hi = std::min(r_hi, own->range_high);
    }
  if (!owners.empty() && (a->coord < r_lo || a->coord > r_hi)) return false;
  const double b_lo = b->range_low, b_hi = b->range_high;
  a->TakeEdges(*b);
  a->IntersectRange(b_lo, b_hi);
  for (CAnchorGridNode* own : owners) own->IntersectRange(a->range_low, a->range_high);
  return true;
}

void CGridNodesArray::JoinAnchors(const CGridGenSettings& settings) {
  const auto& tol = settings.ATolerance.Data;
  if (tol[0] == 0 && tol[1] == 0 && tol[2] == 0) return;
  const bool preserve = settings.PreserveChannels != 0;
  std::vector<std::unique_ptr<CGridNode>> source = std::move(nodes_);
  nodes_.clear();  // the compacted prefix
  for (std::size_t qi = 0; qi < source.size(); ++qi) {
    const bool both_anchors = !nodes_.empty() && nodes_.back()->GetKind() == node_kinds::kAnchor &&
                              source[qi]->GetKind() == node_kinds::kAnchor;
    // e: the cell below p (the last node taken); f: the cell above q (the next one).
    const std::size_t p = nodes_.size() - (nodes_.empty() ? 0 : 1);
    const double e = p > 0 && !nodes_.empty() ? std::fabs(nodes_[p]->coord - nodes_[p - 1]->coord) : 0.0;
    const double f = qi + 1 < source.size() ? std::fabs(source[qi + 1]->coord - source[qi]->coord) : 0.0;
    nodes_.push_back(std::move(source[qi]));
    if (!both_anchors) continue;
    const std::size_t q = p + 1;
    bool joined = false;
    auto attempt = [&](std::size_t keep, std::size_t go) {
      if (joined || !TryJoinAnchors(keep, go, preserve)) return;
      joined = true;
      nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(go));
    };
    if (e > f) {
      attempt(p, q);
      attempt(q, p);
    } else {
      attempt(q, p);
      attempt(p, q);
    }
  }
  Changed();
  Renumber();
}

std::int64_t CGridNodesArray::DistributePass(double e, double r, const std::vector<int>& marks, bool insert) {
  const std::int32_t n = Count();
  std::int64_t count = n - 1;
  std::vector<double> placed;
  for (std::int32_t c = 0; c + 1 < n; ++c) {
    const double lower = Coord(c), upper = Coord(c + 1);
    const double length = upper - lower;
    const bool several = n > 2;
    if (several && (c == 0 || c == n - 2)) {
      // The end cells grow away from their inner anchor.
      if (!(length > (r + 1) * e)) continue;
      const bool down = c == 0;
      double pos = down ? upper : lower;
      double prev = e, remaining = length;
      for (;;) {
        const double step = prev * r;
        pos += down ? -step : step;
        placed.push_back(pos);
        ++count;
        remaining -= prev;
        prev = step;
        if (!(remaining > (r + 1) * step)) break;
      }
      continue;
    }
    double lo_step = (marks[static_cast<std::size_t>(c)] & 1) != 0 ? 2 * e : e;
    double hi_step = (marks[static_cast<std::size_t>(c)] & 2) != 0 ? 2 * e : e;
    double lo = lower, hi = upper, d = length, h = lo_step + hi_step;
    if (d < 0.9 * h) continue;
    bool middle = true;
    while (d > 2 * h) {
      hi -= hi_step;
      lo += lo_step;
      placed.push_back(hi);
      placed.push_back(lo);
      count += 2;
      hi_step *= r;
      lo_step *= r;
      d -= h;
      h = lo_step + hi_step;
      if (0.9 * h > d) {
        middle = false;
        break;
      }
    }
    if (middle) {
      placed.push_back((hi_step * hi + lo_step * lo) / h);
      ++count;
    }
  }
  if (insert)
    for (double x : placed) InsertNode(std::make_unique<CEditableGridNode>(x), 0.0, false);
  return count;
}

void CGridNodesArray::Distribute(const TNodesDistribAxis& axis) {
  if (Count() < 2) return;
  const double r = axis.ChangeFactor;
  const auto target = static_cast<std::int64_t>(axis.CellSize);
  const double length = Coord(Count() - 1) - Coord(0);
  double s_lo = length / 10000.0, s_hi = length * 0.5;
  // A side whose anchor only starts objects (or only ends them) takes twice the step.
  std::vector<int> marks(static_cast<std::size_t>(Count() - 1), 0);
  for (std::int32_t c = 0; c + 1 < Count(); ++c) {
    for (int side = 0; side < 2; ++side) {
      const CGridNode* node = At(c + side);
      if (node->GetKind() != node_kinds::kAnchor) continue;
      bool at_min = false, at_max = false;
      for (const CApproxEdge* e : static_cast<const CAnchorGridNode*>(node)->edges) {
        const CPreprocObj* o = e->fragment->GetObject();
        if (e->IsZoneEdge() || o == nullptr) continue;
        at_min = at_min || std::fabs(o->GetBox().min(axis_) - node->coord) <= 1e-5;
        at_max = at_max || std::fabs(o->GetBox().max(axis_) - node->coord) <= 1e-5;
      }
      if (side == 0 && at_min && !at_max) marks[static_cast<std::size_t>(c)] |= 1;
      if (side == 1 && at_max && !at_min) marks[static_cast<std::size_t>(c)] |= 2;
    }
  }
  std::int64_t c_hi = 0, c_lo = 0;
  for (int pass = 1;; ++pass) {
    double e = pass == 1 ? s_hi : pass == 2 ? s_lo : (s_lo + s_hi) / 2;
    bool final = pass == 100;
    if (pass == 2 && c_hi == target) final = true, e = s_hi;
    if (pass > 2) {
      if (c_hi == c_lo || c_hi == target)
        final = true, e = s_hi;
      else if (c_lo == target)
        final = true, e = s_lo;
    }
    if (final) {
      DistributePass(e, r, marks, true);
      Renumber();
      return;
    }
    const std::int64_t count = DistributePass(e, r, marks, false);
    if (pass == 1) {
      c_hi = count;
    } else if (pass == 2) {
      c_lo = count;
    } else if (count < target) {
      s_hi = e;
      c_hi = count;
    } else {
      s_lo = e;
      c_lo = count;
    }
  }
}

void CGridNodesArray::Smooth(double weight, bool forward, bool add_lines) {
  const std::int32_t n = Count();
  if (n < 3) return;
  const double extent = Coord(n - 1) - Coord(0);
  std::vector<std::unique_ptr<CGridNode>> added;
  for (std::int32_t k = 1; k < n - 1; ++k) {
    const std::int32_t i = forward ? k : n - 1 - k;
    const double c = Coord(i);
    const double x = c + weight / 2 * (Coord(i - 1) - 2 * c + Coord(i + 1));
    if (At(i)->GetKind() == node_kinds::kEditable) {
      At(i)->coord = x;
    } else if (add_lines) {
      const double cell = x < c ? c - Coord(i - 1) : Coord(i + 1) - c;
      if (x != c && cell > 0.005 * extent) added.push_back(std::make_unique<CEditableGridNode>(x));
    }
  }
  for (auto& a : added) nodes_.push_back(std::move(a));
  if (add_lines)
    std::stable_sort(nodes_.begin(), nodes_.end(), [](const auto& a, const auto& b) { return a->coord < b->coord; });
  Changed();
}

void CGridNodesArray::SplitCell(std::int32_t index, std::int32_t count, double min_step) {
  if (index < 0 || index + 1 >= Count() || count < 1) return;
  const double lo = Coord(index), length = Coord(index + 1) - lo;
  std::int64_t parts = static_cast<std::int64_t>(count) + 1;
  if (length / static_cast<double>(parts) < min_step) parts = static_cast<std::int64_t>(std::floor(length / min_step));
  for (std::int64_t k = parts - 1; k >= 1; --k)
    InsertNodeAt(index + 1, std::make_unique<CEditableGridNode>(lo + length * static_cast<double>(k) / static_cast<double>(parts)));
}

std::int32_t CGridNodesArray::SplitLargeCells(std::int32_t first, std::int32_t last, double max_size, double min_step) {
  const std::int32_t before = Count();
  for (std::int32_t c = last - 1; c >= first; --c) {
    const double k = std::floor((Coord(c + 1) - Coord(c)) / max_size);
    if (k >= 2) SplitCell(c, static_cast<std::int32_t>(k) - 1, min_step);
  }
  return Count() - before;
}

std::int32_t CGridNodesArray::AddLinesToRange(std::int32_t first, std::int32_t last, std::int32_t lines, double min_step) {
  const std::int32_t cells = last - first;
  const std::int32_t m = lines - (cells - 1);
  if (m <= 0 || cells < 1) return 0;
  if (cells == 1) {
    SplitCell(first, m, min_step);
  } else {
    std::vector<std::int32_t> pieces(static_cast<std::size_t>(cells), 1);
    using Entry = std::pair<double, std::int32_t>;  // piece length, cell
    auto cmp = [](const Entry& a, const Entry& b) { return a.first < b.first || (a.first == b.first && a.second > b.second); };
    std::priority_queue<Entry, std::vector<Entry>, decltype(cmp)> heap(cmp);
    for (std::int32_t c = 0; c < cells; ++c) heap.push({Coord(first + c + 1) - Coord(first + c), c});
    for (std::int32_t k = 0; k < m; ++k) {
      const Entry top = heap.top();
      heap.pop();
      auto& p = pieces[static_cast<std::size_t>(top.second)];
      ++p;
      heap.push({(Coord(first + top.second + 1) - Coord(first + top.second)) / p, top.second});
    }
    for (std::int32_t c = cells - 1; c >= 0; --c)
      if (pieces[static_cast<std::size_t>(c)] > 1) SplitCell(first + c, pieces[static_cast<std::size_t>(c)] - 1, min_step);
  }
  Renumber(first);
  return m;
}

void CGridNodesArray::InsertLines(std::int32_t index, const CGridInsSettings& s, double min_step) {
  if (index < 0 || index + 1 >= Count()) return;
  const double c0 = Coord(index), c1 = Coord(index + 1);
  const double q = s.Ratio;
  std::int32_t n = s.Count;
  auto first_step = [q](std::int32_t lines, double length) {
    return q == 1.0 ? length / (lines + 1) : length * (q - 1) / (std::pow(q, lines + 1) - 1);
  };
  auto step_for = [&](std::int32_t& lines, double length) {
    double st = first_step(lines, length);
    if (!(st > 1e-20) && q > 1.0) {
      lines = static_cast<std::int32_t>(std::floor(std::log(length * (q - 1) / 1e-20 + 1) / std::log(q) - 1));
      st = first_step(lines, length);
    }
    return st;
  };
  std::vector<double> xs;
  if (s.Kind == 0) {
    std::int32_t h = n / 2;
    const double st = step_for(h, (c1 - c0) / 2);
    double run = 0.0, pw = 1.0;
    for (std::int32_t k = 0; k < h; ++k) {
      run += st * pw;
      pw *= q;
      xs.push_back(c0 + run);
      xs.push_back(c1 - run);
    }
    if (n % 2 != 0) xs.push_back((c0 + c1) / 2);
  } else if (s.Kind == 1 || s.Kind == 2) {
    const double st = step_for(n, c1 - c0);
    double run = 0.0, pw = 1.0;
    for (std::int32_t k = 0; k < n; ++k) {
      run += st * pw;
      pw *= q;
      xs.push_back(s.Kind == 1 ? c0 + run : c1 - run);
    }
  } else {
    SplitCell(index, n, min_step);
    return;
  }
  for (double x : xs) InsertNode(std::make_unique<CEditableGridNode>(x), 0.0, false);
}

}  // namespace modeller

namespace modeller {

void CGridNodesArray::AddChannelLines(std::int32_t low, std::int32_t high, std::int32_t cells, double r, double tol) {
  if (high - low != 1) {
    SpreadLines(low, high, cells, tol);
    return;
  }
  const std::vector<double> xs = ChannelLineCoords(low, high, cells, r);
  if (xs.empty()) return;
  for (double x : xs) InsertNode(std::make_unique<CEditableGridNode>(x), tol, false);
  Renumber();
}

std::vector<double> CGridNodesArray::ChannelLineCoords(std::int32_t low, std::int32_t high, std::int32_t cells,
                                                       double r) const {
  if (high - low != 1) return SpreadLineCoords(low, high, cells);
  std::vector<double> xs;
  const double y0 = Coord(low), y1 = Coord(high);
  const std::int32_t n = cells - 1, p = n / 2;
  if (n < 1) return xs;
  double h = 0.0;
  if (r == 1.0) {
    h = (y1 - y0) / (n + 1);
  } else {
    const double g = n % 2 != 0 ? 2 * (std::pow(r, p + 1) - 1) / (r - 1) : 2 * (std::pow(r, p) - 1) / (r - 1) + std::pow(r, p);
    h = (y1 - y0) / g;
  }
  double run = 0.0;
  for (std::int32_t k = 0; k < p; ++k) {
    run += h;
    xs.push_back(y0 + run);
    xs.push_back(y1 - run);
    h *= r;
  }
  if (n % 2 != 0) xs.push_back((y0 + y1) / 2);
  return xs;
}

void CGridNodesArray::SpreadLines(std::int32_t low, std::int32_t high, std::int32_t cells, double tol) {
  const std::int32_t f = cells - (high - low);
  if (f <= 0 || high <= low) return;
  for (double x : SpreadLineCoords(low, high, cells)) InsertNode(std::make_unique<CEditableGridNode>(x), tol, false);
  Renumber(low);
}

std::vector<double> CGridNodesArray::SpreadLineCoords(std::int32_t low, std::int32_t high, std::int32_t cells) const {
  std::vector<double> xs;
  const std::int32_t f = cells - (high - low);
  if (f <= 0 || high <= low) return xs;
  const double y_low = Coord(low), y_high = Coord(high);
  std::int32_t placed = 0;
  for (std::int32_t i = high - 1; i >= low && placed < f; --i) {
    const double y0 = Coord(i), y1 = Coord(i + 1);
    const auto target = static_cast<std::int32_t>(std::floor(f * (y_high - y0) / (y_high - y_low) + 0.5));
    const std::int32_t k = std::min(target, f) - placed;
    for (std::int32_t j = 1; j <= k; ++j) xs.push_back(y0 + (y1 - y0) * j / (k + 1));
    placed += std::max(k, 0);
  }
  return xs;
}

}  // namespace modeller
