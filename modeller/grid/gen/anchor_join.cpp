// Whether two neighbouring anchors may become one line. Every pair of their edges is a
// question (an object thinner than the spacing, an object that must keep its own cells, two
// objects that would lose the channel between them). Each edge's object and node indexes are
// read once, not once a pair; the questions about whole sides are answered from what each side
// holds; and where many edges meet, the pairs that can face each other in the plane are found
// through the survivor's edges sorted by their span on one in-plane axis.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/model-base/box_ring.hpp"
#include "modeller/grid/gen/approximation.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace {

// What the check reads of one edge, read once.
struct EdgeFacts {
  const CApproxFragment* fragment = nullptr;
  const CPreprocObj* object = nullptr;
  bool keeps_own_lines = false;  // an exclusion mark or a fluid region
  std::int32_t kind = -1;
  std::int32_t index[6] = {-1, -1, -1, -1, -1, -1};
};

EdgeFacts FactsOf(const CApproxEdge& e) {
  EdgeFacts f;
  f.fragment = e.fragment;
  f.object = e.fragment->GetObject();
  if (f.object != nullptr) {
    f.kind = f.object->GetPropsKind();
    f.keeps_own_lines = f.object->GetExclusionMark() != 0 || f.kind == kPropsRGN;
  }
  e.fragment->GetNodeIndices(f.index);
  return f;
}

// Which fragments one side's edges belong to: whether one other than f is among them, in
// constant time.
struct FragmentsSeen {
  const CApproxFragment* first = nullptr;
  bool several = false;
  void Add(const CApproxFragment* f) {
    if (first == nullptr)
      first = f;
    else if (f != first)
      several = true;
  }
  bool OtherThan(const CApproxFragment* f) const { return several || (first != nullptr && first != f); }
};

// The survivor's edges, read once a check and reused: a few pairs are cheaper scanned than
// sorted, many are found through the order of their spans on the first in-plane axis.
struct SurvivorEdges {
  std::vector<EdgeFacts> kept;                    // object edges that may pair in the plane
  std::vector<const CApproxFragment*> fragments;  // of every edge
  bool sorted = false;
  std::int64_t longest = 0;                       // of the kept spans on the first in-plane axis
};

constexpr std::size_t kScannedPairs = 256;

// An object with both sides on the two lines keeps them unless it has a box elsewhere.
bool SpansOnlyBetween(const CApproxFragment& fragment, int axis, double lo, double hi) {
  const CPreprocObj* o = fragment.GetObject();
  if (o == nullptr || common::BoxRingCount(o->GetSplitBox().Pieces()) == 0) return true;
  for (const common::TBoxNode& p : o->GetSplitBox().Pieces())
    if (!(p.box.min(axis) == lo && p.box.max(axis) == hi)) return false;
  return true;
}

}  // namespace

bool CAnchorGridNode::CanJoin(const CAnchorGridNode& survivor, int axis, bool preserve_channels) const {
  if (survivor.edges.empty() || edges.empty()) return true;
  const double lo = std::min(coord, survivor.coord), hi = std::max(coord, survivor.coord);
  static constexpr int kInPlane[3][2] = {{1, 2}, {2, 0}, {0, 1}};
  const int k1 = kInPlane[axis][0], k2 = kInPlane[axis][1];

  thread_local SurvivorEdges s;
  s.kept.clear(), s.fragments.clear(), s.longest = 0;
  FragmentsSeen all, with_object, keeping;
  for (const CApproxEdge* e : survivor.edges) {
    EdgeFacts f = FactsOf(*e);
    all.Add(f.fragment);
    s.fragments.push_back(f.fragment);
    if (f.object == nullptr) continue;
    with_object.Add(f.fragment);
    if (f.keeps_own_lines) {
      keeping.Add(f.fragment);
      continue;
    }
    s.longest = std::max<std::int64_t>(s.longest, std::int64_t{f.index[2 * k1 + 1]} - f.index[2 * k1]);
    s.kept.push_back(f);
  }
  s.sorted = s.fragments.size() * edges.size() > kScannedPairs;
  if (s.sorted) {
    std::sort(s.fragments.begin(), s.fragments.end());
    std::sort(s.kept.begin(), s.kept.end(), [&](const EdgeFacts& a, const EdgeFacts& b) { return a.index[2 * k1] < b.index[2 * k1]; });
  }

  for (const CApproxEdge* e : edges) {
    const EdgeFacts b = FactsOf(*e);
    const bool shared = s.sorted ? std::binary_search(s.fragments.begin(), s.fragments.end(), b.fragment)
                                 : std::find(s.fragments.begin(), s.fragments.end(), b.fragment) != s.fragments.end();
    if (shared && SpansOnlyBetween(*b.fragment, axis, lo, hi)) return false;
    // A zone's side keeps the survivor's other edges apart; the survivor's zone sides are
    // passed over by this one's objects.
    if (b.object == nullptr) {
      if (all.OtherThan(b.fragment)) return false;
      continue;
    }
    if (b.keeps_own_lines ? with_object.OtherThan(b.fragment) : keeping.OtherThan(b.fragment)) return false;
    if (b.keeps_own_lines) continue;
    // The survivor's edges whose span on the first in-plane axis meets this one's: low below
    // this high, high above this low (so low above this low less the longest span).
    const std::int64_t b_lo = b.index[2 * k1], b_hi = b.index[2 * k1 + 1];
    auto a = s.kept.begin();
    if (s.sorted)
      a = std::upper_bound(s.kept.begin(), s.kept.end(), b_lo - s.longest,
                           [&](std::int64_t v, const EdgeFacts& f) { return v < f.index[2 * k1]; });
    for (; a != s.kept.end(); ++a) {
      if (!(a->index[2 * k1] < b_hi)) {
        if (s.sorted) break;
        continue;
      }
      if (a->fragment == b.fragment || !(b_lo < a->index[2 * k1 + 1])) continue;
      if (!(a->index[2 * k2] < b.index[2 * k2 + 1] && b.index[2 * k2] < a->index[2 * k2 + 1])) continue;
      // Only objects apart along the axis have a channel between them to lose.
      if (std::max(a->index[2 * axis], b.index[2 * axis]) <= std::min(a->index[2 * axis + 1], b.index[2 * axis + 1]))
        continue;
      if (preserve_channels) return false;
      const std::int32_t rule = KindInteraction(a->kind, b.kind);
      if (rule == 2 || rule == 3) return false;
    }
  }
  return true;
}

}  // namespace modeller
