#include "elements/earlier_starts.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "elements/element_lists.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

// What the index was formed from, entry by entry, to notice a list that changed.
struct EntryCopy {
  std::int32_t kind = 0;
  int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool operator==(const EntryCopy&) const = default;
};

EntryCopy copy_of(const VolElem& v) { return {v.kind, {v.iBeg, v.jBeg, v.kBeg}, {v.iEnd, v.jEnd, v.kEnd}}; }

int start_of(const EntryCopy& v, int a) { return v.kind == kVolBlock ? v.lo[a] : v.hi[a] + 1; }

bool counted(const EntryCopy& v, StartRule rule) {
  return rule == StartRule::all_but_porous ? v.kind != kVolPorous : v.kind != kVolBlock;
}

// Whether one entry's box grown by a cell meets the other's along axis c: the same either way.
bool near_along(const EntryCopy& x, const EntryCopy& y, int c) { return y.lo[c] <= x.hi[c] + 1 && x.lo[c] <= y.hi[c] + 1; }

// One block's entries along one axis under one rule.
struct AxisIndex {
  std::int32_t ib = 0;
  int a = 0;
  StartRule rule = StartRule::all_but_porous;
  std::uint64_t pools = 0;
  std::vector<EntryCopy> entries;         // 1..N
  std::vector<int> starts;                // 1..N
  std::vector<std::int32_t> sorted;       // the counted entries by (start, entry)
  std::vector<std::int32_t> near_first;   // 1..N + 1: each entry's near ones in `near`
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

// Forms the index from the block's entries; returns the entries and pairs it looked at.
std::int64_t form(AxisIndex& index, std::int32_t count) {
  const int a = index.a, pa = (a + 1) % 3, qa = (a + 2) % 3;
  const auto n = static_cast<std::size_t>(count);
  index.entries.assign(n + 1, EntryCopy{});
  index.starts.assign(n + 1, 0);
  std::vector<std::int32_t> all;
  for (std::int32_t e = 1; e <= count; ++e) {
    const EntryCopy c = copy_of(VolElemList(e, index.ib));
    index.entries[static_cast<std::size_t>(e)] = c;
    index.starts[static_cast<std::size_t>(e)] = start_of(c, a);
    all.push_back(e);
  }
  const auto by_start = [&index](std::int32_t x, std::int32_t y) {
    const int sx = index.starts[static_cast<std::size_t>(x)], sy = index.starts[static_cast<std::size_t>(y)];
    return sx != sy ? sx < sy : x < y;
  };
  std::sort(all.begin(), all.end(), by_start);
  index.sorted.clear();
  for (const std::int32_t e : all)
    if (counted(index.entries[static_cast<std::size_t>(e)], index.rule)) index.sorted.push_back(e);
  // The pairs of one start that reach each other's lines, (later, earlier counted one): swept
  // along the cross axis over which the start's boxes spread the most, so a row of bodies ending
  // on one plane costs its neighbours, not its square.
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  std::vector<std::int32_t> members;
  for (std::size_t first = 0; first < all.size();) {
    const int s = index.starts[static_cast<std::size_t>(all[first])];
    std::size_t end = first;
    while (end < all.size() && index.starts[static_cast<std::size_t>(all[end])] == s) ++end;
    members.assign(all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(end));
    first = end;
    if (members.size() < 2) continue;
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
        if (!near_along(x, y, other)) continue;
        const std::int32_t later = std::max(members[i], members[j]), earlier = std::min(members[i], members[j]);
        if (counted(index.entries[static_cast<std::size_t>(earlier)], index.rule)) pairs.emplace_back(later, earlier);
      }
    }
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

EarlierStarts Earlier_Starts(std::int32_t ib, std::int32_t e, int a, StartRule rule) {
  IndexStore& s = index_store();
  const VolElem& v = VolElemList(e, ib);
  const EntryCopy own = copy_of(v);
  const std::int32_t count = grid().N_VOLEL[ib];
  const std::uint64_t pools = Pools_Generation();
  const std::lock_guard<std::mutex> hold(s.lock);
  AxisIndex* index = nullptr;
  for (const auto& i : s.indices)
    if (i->ib == ib && i->a == a && i->rule == rule) index = i.get();
  if (index == nullptr) {
    s.indices.push_back(std::make_unique<AxisIndex>());
    index = s.indices.back().get();
    index->ib = ib;
    index->a = a;
    index->rule = rule;
    index->pools = pools - 1;
  }
  // Checked whole at the first entry (every sweep begins there) and at this one: an entry
  // changed since the index was formed renews it before any later entry asks.
  std::int64_t scanned = 1;
  bool current = index->pools == pools && static_cast<std::int32_t>(index->entries.size()) == count + 1 && e >= 1 &&
                 e <= count && index->entries[static_cast<std::size_t>(e)] == own;
  if (current && e == 1) {
    for (std::int32_t f = 1; f <= count && current; ++f)
      current = index->entries[static_cast<std::size_t>(f)] == copy_of(VolElemList(f, ib));
    scanned += count;
  }
  if (!current) {
    index->pools = pools;
    scanned += form(*index, count);
  }
  s.scanned.fetch_add(scanned, std::memory_order_relaxed);
  EarlierStarts out;
  out.start = start_of(own, a);
  const auto& starts = index->starts;
  const auto before = [&starts](std::int32_t x, std::pair<int, std::int32_t> key) {
    const int sx = starts[static_cast<std::size_t>(x)];
    return sx != key.first ? sx < key.first : x < key.second;
  };
  const auto group = std::lower_bound(index->sorted.begin(), index->sorted.end(), std::pair<int, std::int32_t>{out.start, 0}, before);
  const auto at = std::lower_bound(group, index->sorted.end(), std::pair<int, std::int32_t>{out.start, e}, before);
  out.n_same = static_cast<std::int32_t>(at - group);
  out.same = index->sorted.data() + (group - index->sorted.begin());
  const std::int32_t near_at = index->near_first[static_cast<std::size_t>(e)];
  out.n_near = index->near_first[static_cast<std::size_t>(e) + 1] - near_at;
  out.near = index->near.data() + near_at;
  for (int c = 0; c < 3; ++c) {
    out.near_lo[c] = own.lo[c] - 1;
    out.near_hi[c] = own.hi[c] + 1;
  }
  return out;
}

std::int64_t EarlierStarts_Scanned() { return index_store().scanned.load(); }

void Clear_EarlierStartsScanned() { index_store().scanned.store(0); }

void Add_EarlierStartsScanned(std::int64_t n) { index_store().scanned.fetch_add(n, std::memory_order_relaxed); }

}  // namespace solver
