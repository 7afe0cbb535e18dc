#include "heat/cell_box.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "numkit/team_regions.hpp"
#include "state/array_pools.hpp"
#include "state/fixed_codes.hpp"

namespace solver::heat {
namespace {

// The box of the kind's cells in planes k0 .. k1 - 1.
CellBox planes_box(const HeatBlock& h, std::int32_t kind, int k0, int k1) {
  CellBox box;
  box.lo = {h.ni + 2, h.nj + 2, h.nk + 2};
  for (int k = k0; k < k1; ++k)
    for (int j = 0; j <= h.nj + 1; ++j) {
      const std::int32_t* row = h.code + h.at(0, j, k);
      int first = -1, last = -1;
      for (int i = 0; i <= h.ni + 1; ++i)
        if (Code_Kind(row[i]) == kind) {
          if (first < 0) first = i;
          last = i;
        }
      if (first < 0) continue;
      box.lo = {std::min(box.lo[0], first), std::min(box.lo[1], j), std::min(box.lo[2], k)};
      box.hi = {std::max(box.hi[0], last), std::max(box.hi[1], j), std::max(box.hi[2], k)};
    }
  return box;
}

// The planes in shares on the step's team, not on the calling thread while the team waits; the
// smallest and largest indices of the shares' boxes are the block's in any order.
CellBox scan_box(const HeatBlock& h, std::int32_t kind) {
  const bool team = linear::block_takes_teams(h.ni, h.nj, h.nk);
  constexpr int kMostShares = 64;  // a team larger than this leaves its other threads idle
  const int parts = team ? std::min(linear::region_team(), kMostShares) : 1, planes = h.nk + 2;
  std::array<CellBox, kMostShares> shares;
  linear::parallel_for(team, 0, parts - 1, [&](int part) {
    shares[static_cast<std::size_t>(part)] = planes_box(h, kind, planes * part / parts, planes * (part + 1) / parts);
  });
  CellBox box = shares[0];
  for (int part = 1; part < parts; ++part)
    for (std::size_t a = 0; a < 3; ++a) {
      box.lo[a] = std::min(box.lo[a], shares[static_cast<std::size_t>(part)].lo[a]);
      box.hi[a] = std::max(box.hi[a], shares[static_cast<std::size_t>(part)].hi[a]);
    }
  if (box.hi[0] < 0) box = CellBox{};
  return box;
}

// The boxes of the current span of fixed codes, by block and kind: the assembly and the bodies'
// step each asked for the solids' box every pass, a scan of the whole block.
struct Boxes {
  std::mutex lock;
  std::uint64_t span = 0, pools = 0;
  struct Entry {
    std::int32_t ib, kind;
    CellBox box;
  };
  std::vector<Entry> known;
};

}  // namespace

CellBox Kind_CellBox(const HeatBlock& h, std::int32_t kind) {
  const std::uint64_t span = Fixed_CodesSpan();
  if (span == 0) return scan_box(h, kind);
  static Boxes boxes;
  const std::lock_guard<std::mutex> hold(boxes.lock);
  const std::uint64_t pools = Pools_Generation();
  if (boxes.span != span || boxes.pools != pools) {
    boxes.known.clear();
    boxes.span = span;
    boxes.pools = pools;
  }
  for (const Boxes::Entry& e : boxes.known)
    if (e.ib == h.ib && e.kind == kind) return e.box;
  boxes.known.push_back({h.ib, kind, scan_box(h, kind)});
  return boxes.known.back().box;
}

BoxFaces Box_Faces(const HeatBlock& h, const CellBox& box, int d) {
  BoxFaces w;
  if (box.empty()) return w;
  const int ia = d == 1 ? 1 : 0, ib = d == 3 ? 1 : 2, il = d - 1;
  const int na = d == 1 ? h.nj : h.ni, nb = d == 3 ? h.nj : h.nk;
  const int n = h.axis[static_cast<std::size_t>(il)].n;
  w.a0 = std::max(1, box.lo[ia]);
  w.a1 = std::min(na, box.hi[ia]);
  w.b0 = std::max(1, box.lo[ib]);
  w.b1 = std::min(nb, box.hi[ib]);
  w.f0 = std::max(0, box.lo[il] - 1);
  w.f1 = std::min(n, box.hi[il]);
  return w;
}

}  // namespace solver::heat
