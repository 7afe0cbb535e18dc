#include "flow/pressure_low_part.hpp"

#include <vector>

#include "core/run_module.hpp"

namespace solver::flow {
namespace {

struct LowParts {
  std::vector<std::vector<PoolReal>> blocks;  // by block number
  bool engaged = false;
};
RunModule<LowParts> low_parts;

}  // namespace

PoolReal* Pressure_LowPart(std::int32_t ib, std::int64_t cells) {
  if constexpr (!kPressureLowPart) return nullptr;
  if (ib < 0 || cells <= 0) return nullptr;
  std::vector<std::vector<PoolReal>>& b = low_parts.get().blocks;
  if (b.size() <= static_cast<std::size_t>(ib)) b.resize(static_cast<std::size_t>(ib) + 1);
  std::vector<PoolReal>& part = b[static_cast<std::size_t>(ib)];
  // Formed before it is engaged, so that engaging it mid-run allocates nothing.
  if (part.size() != static_cast<std::size_t>(cells)) part.assign(static_cast<std::size_t>(cells), PoolReal{0});
  return low_parts.get().engaged ? part.data() : nullptr;
}

void Engage_PressureLowPart() {
  if constexpr (kPressureLowPart) low_parts.get().engaged = true;
}

bool PressureLowPart_Engaged() { return low_parts.get().engaged; }

}  // namespace solver::flow
