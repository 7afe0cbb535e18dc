#include <map>
#include <utility>
#include <vector>

#include "core/run_module.hpp"
#include "results/node_common.hpp"

namespace solver {
namespace {

struct NodeBuffers {
  std::map<std::pair<int, std::int32_t>, std::vector<PoolReal>> buffers;
};
RunModule<NodeBuffers> own;

bool shares_zero(DoubleArray a) {
  return a != DoubleArray::zero && pools().has_zero && Array_Number(a) == Array_Number(DoubleArray::zero);
}

}  // namespace

PoolView Node_Array(DoubleArray a, std::int32_t ib) {
  PoolView pool = Field(a, ib);
  if (!shares_zero(a)) return pool;
  std::vector<PoolReal>& b = own.buffers[{static_cast<int>(a), ib}];
  if (static_cast<std::int64_t>(b.size()) != pool.size()) b.assign(static_cast<std::size_t>(pool.size()), PoolReal(0));
  return {b.data(), pool.ni(), pool.nj(), pool.nk()};
}

PoolView Node_Array(DoubleArray a) { return Node_Array(a, grid().CurBlock); }

void Reset_NodeArrays() {
  for (auto& [key, b] : own.buffers) std::fill(b.begin(), b.end(), PoolReal(0));
}

}  // namespace solver
