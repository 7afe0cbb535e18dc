#include "marking/two_dimensional.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

#include "codes/code_word.hpp"
#include "state/array_pools.hpp"
#include "state/fixed_codes.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

bool scan_block(std::int32_t ib) {
  const GridBlock& g = grid();
  if (g.Nk[ib] != 1) return false;
  const auto cell = IntField(IntArray::idCell, ib);
  const auto face = IntField(IntArray::idFaceZ, ib);
  for (int j = 1; j <= g.Nj[ib]; ++j)
    for (int i = 1; i <= g.Ni[ib]; ++i) {
      const std::int32_t kind = Code_Kind(cell(i, j, 1));
      if (kind != kCellFluid && kind != kCellPorous) continue;
      if (Code_Kind(face(i, j, 0)) != kFaceSymm || Code_Kind(face(i, j, 1)) != kFaceSymm) return false;
    }
  return true;
}

// The answers of the current span of fixed codes, by block (-1: not yet scanned). A pass asks
// about a dozen times (every step's arrays), each a scan of the block's plane before.
struct Answers {
  std::mutex lock;
  std::uint64_t span = 0, pools = 0;
  std::vector<signed char> known;
};

Answers& answers() {
  static Answers a;
  return a;
}

}  // namespace

bool Two_Dimensional(std::int32_t ib) {
  const std::uint64_t span = Fixed_CodesSpan();
  if (span == 0 || ib < 0) return scan_block(ib);
  Answers& a = answers();
  const std::lock_guard<std::mutex> hold(a.lock);
  const std::uint64_t pools = Pools_Generation();
  const auto blocks = static_cast<std::size_t>(grid().NBlocks) + 1;
  if (a.span != span || a.pools != pools || a.known.size() < blocks) {
    a.known.assign(std::max(blocks, static_cast<std::size_t>(ib) + 1), -1);
    a.span = span;
    a.pools = pools;
  }
  if (static_cast<std::size_t>(ib) >= a.known.size()) return scan_block(ib);
  signed char& known = a.known[static_cast<std::size_t>(ib)];
  if (known < 0) known = scan_block(ib) ? 1 : 0;
  return known == 1;
}

}  // namespace solver
