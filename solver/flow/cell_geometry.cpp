// Open fractions and fluid volumes of tri-cells and cut cells as the flow kernels use them, and
// the per-closed-region sums of the mass residual.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/cut_cell_tables.hpp"
#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/predictor_kernels.hpp"
#include "state/array_pools.hpp"
#include "systems/tri_face_tables.hpp"

namespace solver::flow {
namespace {
RunModule<ClosedRegionSums> sums;
}  // namespace

ClosedRegionSums& closed_region_sums() { return sums; }

double Tri_MidOpen(int a, std::int32_t code) { return Tri_MidOpen(cut_cells(), a, code); }

double Tri_HalfVolume(int a, bool high, std::int32_t code) { return Tri_HalfVolume(cut_cells(), a, high, code); }

double Tri_VolOpen(std::int32_t code) {
  if (code == 0) return 1.0;
  if (code >= kCutBlocked) return 0.0;
  if (code <= 12) return 0.5;
  // Cut by a corner plane: the fluid fraction is what the two half volumes of an axis hold.
  return Tri_HalfVolume(0, false, code) + Tri_HalfVolume(0, true, code);
}


}  // namespace solver::flow

namespace solver::flow {
namespace {

int entry_start(const VolElem& v, int a) {
  const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
  return v.kind == kVolBlock ? lo[a] : hi[a] + 1;
}

bool line_in_box(const VolElem& v, int a, int p, int q) {
  const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
  const int pa = (a + 1) % 3, qa = (a + 2) % 3;
  return p >= lo[pa] && p <= hi[pa] && q >= lo[qa] && q <= hi[qa];
}

// What the index was formed from, entry by entry, to notice a list that changed.
struct EntryCopy {
  std::int32_t kind = 0;
  int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool operator==(const EntryCopy&) const = default;
};

EntryCopy copy_of(const VolElem& v) {
  return {v.kind, {v.iBeg, v.jBeg, v.kBeg}, {v.iEnd, v.jEnd, v.kEnd}};
}

// The line starts of one block's entries along one axis.
struct AxisIndex {
  std::int32_t ib = 0;
  int a = 0;
  std::uint64_t pools = 0;
  std::vector<EntryCopy> entries;          // 1..N
  std::vector<std::int32_t> sorted;        // the entries that are not porous, by (start, entry)
  std::vector<std::int32_t> group_first;   // 1..N: where the entry's start begins in `sorted`
  std::vector<std::int32_t> position;      // 1..N: the entry's place in `sorted` (-1 porous)
  std::vector<std::int32_t> near_first;    // 1..N + 1: each entry's earlier near ones in `near`
  std::vector<std::int32_t> near;
};

struct IndexStore {
  std::mutex lock;
  std::vector<std::unique_ptr<AxisIndex>> indices;
  std::atomic<std::int64_t> scanned{0};
};

IndexStore& index_store() {
  static IndexStore s;
  return s;
}

// Whether the lines of one entry, one more on each side, meet the other's box across the axis:
// the same test either way round.
bool boxes_near(const EntryCopy& x, const EntryCopy& y, int c) {
  return y.lo[c] <= x.hi[c] + 1 && x.lo[c] <= y.hi[c] + 1;
}

// Forms the index from the block's entries; returns the entries and pairs it looked at.
std::int64_t form(AxisIndex& index, std::int32_t count) {
  const int a = index.a, pa = (a + 1) % 3, qa = (a + 2) % 3;
  const auto n = static_cast<std::size_t>(count);
  index.entries.assign(n + 1, EntryCopy{});
  std::vector<int> starts(n + 1, 0);
  index.sorted.clear();
  for (std::int32_t e = 1; e <= count; ++e) {
    const VolElem& v = VolElemList(e, index.ib);
    index.entries[static_cast<std::size_t>(e)] = copy_of(v);
    starts[static_cast<std::size_t>(e)] = entry_start(v, a);
    if (v.kind != kVolPorous) index.sorted.push_back(e);
  }
  std::sort(index.sorted.begin(), index.sorted.end(), [&starts](std::int32_t x, std::int32_t y) {
    const int sx = starts[static_cast<std::size_t>(x)], sy = starts[static_cast<std::size_t>(y)];
    return sx != sy ? sx < sy : x < y;
  });
  index.group_first.assign(n + 1, 0);
  index.position.assign(n + 1, -1);
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;  // (later, earlier) near each other
  std::vector<std::int32_t> members;
  const auto total = static_cast<std::int32_t>(index.sorted.size());
  for (std::int32_t first = 0; first < total;) {
    const int s = starts[static_cast<std::size_t>(index.sorted[static_cast<std::size_t>(first)])];
    std::int32_t end = first;
    while (end < total && starts[static_cast<std::size_t>(index.sorted[static_cast<std::size_t>(end)])] == s) {
      const std::int32_t e = index.sorted[static_cast<std::size_t>(end)];
      index.group_first[static_cast<std::size_t>(e)] = first;
      index.position[static_cast<std::size_t>(e)] = end;
      ++end;
    }
    // The pairs of the start that reach each other's lines: swept along the cross axis over
    // which the start's boxes spread the most, so a row of bodies ending on one plane costs its
    // neighbours, not its square.
    members.assign(index.sorted.begin() + first, index.sorted.begin() + end);
    if (members.size() > 1) {
      const auto spread = [&](int c) {
        int lo = index.entries[static_cast<std::size_t>(members[0])].lo[c], hi = lo;
        for (const std::int32_t e : members) {
          lo = std::min(lo, index.entries[static_cast<std::size_t>(e)].lo[c]);
          hi = std::max(hi, index.entries[static_cast<std::size_t>(e)].hi[c]);
        }
        return hi - lo;
      };
      const int c = spread(pa) >= spread(qa) ? pa : qa, other = c == pa ? qa : pa;
      std::sort(members.begin(), members.end(), [&index, c](std::int32_t x, std::int32_t y) {
        const int lx = index.entries[static_cast<std::size_t>(x)].lo[c], ly = index.entries[static_cast<std::size_t>(y)].lo[c];
        return lx != ly ? lx < ly : x < y;
      });
      for (std::size_t i = 0; i < members.size(); ++i) {
        const EntryCopy& x = index.entries[static_cast<std::size_t>(members[i])];
        for (std::size_t j = i + 1; j < members.size(); ++j) {
          const EntryCopy& y = index.entries[static_cast<std::size_t>(members[j])];
          if (y.lo[c] > x.hi[c] + 1) break;
          if (!boxes_near(x, y, other)) continue;
          pairs.emplace_back(std::max(members[i], members[j]), std::min(members[i], members[j]));
        }
      }
    }
    first = end;
  }
  std::sort(pairs.begin(), pairs.end());
  index.near_first.assign(n + 2, 0);
  index.near.resize(pairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    ++index.near_first[static_cast<std::size_t>(pairs[k].first) + 1];
    index.near[k] = pairs[k].second;
  }
  for (std::size_t e = 1; e <= n; ++e) index.near_first[e + 1] += index.near_first[e];
  return static_cast<std::int64_t>(n + pairs.size());
}

}  // namespace

LineStarts::LineStarts(std::int32_t ib, std::int32_t e, int a) : ib_(ib), e_(e), a_(a) {
  const VolElem& v = VolElemList(e, ib);
  skip_ = v.kind == kVolPorous;
  start_ = entry_start(v, a);
  if (skip_) return;
  IndexStore& s = index_store();
  const std::int32_t count = grid().N_VOLEL[ib];
  const std::uint64_t pools = Pools_Generation();
  const std::lock_guard<std::mutex> hold(s.lock);
  AxisIndex* index = nullptr;
  for (const auto& i : s.indices)
    if (i->ib == ib && i->a == a) index = i.get();
  if (index == nullptr) {
    s.indices.push_back(std::make_unique<AxisIndex>());
    index = s.indices.back().get();
    index->ib = ib;
    index->a = a;
    index->pools = pools - 1;
  }
  // Checked whole at the first entry (every sweep begins there) and at this one: an entry
  // changed since the index was formed renews it before any later entry asks.
  std::int64_t scanned = 1;
  bool current = index->pools == pools && static_cast<std::int32_t>(index->entries.size()) == count + 1 &&
                 e <= count && index->entries[static_cast<std::size_t>(e)] == copy_of(v);
  if (current && e == 1) {
    for (std::int32_t f = 1; f <= count && current; ++f) current = index->entries[static_cast<std::size_t>(f)] == copy_of(VolElemList(f, ib));
    scanned += count;
  }
  if (!current) {
    index->pools = pools;
    scanned += form(*index, count);
  }
  s.scanned.fetch_add(scanned, std::memory_order_relaxed);
  const std::int32_t at = index->position[static_cast<std::size_t>(e)];
  const std::int32_t group = index->group_first[static_cast<std::size_t>(e)];
  n_same_ = at - group;
  same_ = index->sorted.data() + group;
  const std::int32_t near_at = index->near_first[static_cast<std::size_t>(e)];
  n_near_ = index->near_first[static_cast<std::size_t>(e) + 1] - near_at;
  near_ = index->near.data() + near_at;
  const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
  const int pa = (a + 1) % 3, qa = (a + 2) % 3;
  near_lo_[0] = lo[pa] - 1, near_hi_[0] = hi[pa] + 1;
  near_lo_[1] = lo[qa] - 1, near_hi_[1] = hi[qa] + 1;
}

bool LineStarts::taken_by_earlier(int p, int q) const {
  // Near the entry's box only the earlier entries that reach it can hold the line; elsewhere
  // (no sweep asks there) every earlier entry of the start is looked at.
  const bool near_box = p >= near_lo_[0] && p <= near_hi_[0] && q >= near_lo_[1] && q <= near_hi_[1];
  const std::int32_t* list = near_box ? near_ : same_;
  const int n = near_box ? n_near_ : n_same_;
  if (!near_box) index_store().scanned.fetch_add(n, std::memory_order_relaxed);
  for (int k = 0; k < n; ++k)
    if (line_in_box(VolElemList(list[k], ib_), a_, p, q)) return true;
  return false;
}

std::int64_t LineStarts::Scanned() { return index_store().scanned.load(); }

void LineStarts::ClearScanned() { index_store().scanned.store(0); }

}  // namespace solver::flow
