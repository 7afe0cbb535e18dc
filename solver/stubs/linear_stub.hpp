// PLACEHOLDER (pressure-system set-up not built yet): the service the run calls; it is
// replaced by the linear-solver area, which deletes its entry here. The multigrid path and the
// heat-solve state are real and come from linear/pool_systems.hpp.
#pragma once

#include <cstdint>

#include "linear/pool_systems.hpp"

namespace solver {

void Setup_FaceCoefs();  // current block

}  // namespace solver
