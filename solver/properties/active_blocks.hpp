// The blocks that take part in the solution (a passive grid block, record type 2, does not), for
// the model-wide routines of this area that walk the blocks themselves.
#pragma once

#include <cstdint>

#include "elements/zonal_lists.hpp"

namespace solver {

inline bool Block_IsActive(std::int32_t ib) {
  return !(zonal().GrdBlk.contains(ib) && zonal().GrdBlk[ib].grid_type() == GridType::passive);
}

}  // namespace solver
