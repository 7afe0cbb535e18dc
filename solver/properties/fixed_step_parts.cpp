#include "properties/fixed_step_parts.hpp"

#include <cstddef>

#include "state/array_pools.hpp"
#include "state/fixed_codes.hpp"

namespace solver {
namespace {

struct Store {
  std::uint64_t span = 0, pools = 0;
  std::vector<FixedStepParts> blocks;
};

}  // namespace

FixedStepParts* Fixed_StepParts(std::int32_t ib, std::int64_t cells, std::uint64_t shape) {
  static Store store;
  const std::uint64_t span = Fixed_CodesSpan(), pools = Pools_Generation();
  if (span == 0 || ib < 0 || cells <= 0) return nullptr;
  if (store.span != span || store.pools != pools) {
    for (FixedStepParts& b : store.blocks) b.formed = false;
    store.span = span;
    store.pools = pools;
  }
  if (store.blocks.size() <= static_cast<std::size_t>(ib)) store.blocks.resize(static_cast<std::size_t>(ib) + 1);
  FixedStepParts& b = store.blocks[static_cast<std::size_t>(ib)];
  const auto n = static_cast<std::size_t>(cells);
  if (b.shape != shape || b.width.size() != n) b.formed = false;
  if (!b.formed) {
    // Sized on the first pass of a span; the storage only grows.
    b.width.resize(n);
    b.curvature.resize(n);
    b.shape = shape;
  }
  return &b;
}

}  // namespace solver
