// What a steady cell's step reads from the grid and the codes alone (its width's step and its
// viscous curvature, with the wall rows' factors), kept by block while the pass loop holds the
// codes fixed: each pass then forms only the parts that follow the flow (viscosity and speeds).
#pragma once

#include <cstdint>
#include <vector>

namespace solver {

struct FixedStepParts {
  std::vector<double> width;      // the step width by cell (before the pass's factor)
  std::vector<double> curvature;  // the sum of the axes' viscous curvatures by cell
  bool formed = false;            // the two hold the block's cells under `shape`
  std::uint64_t shape = 0;        // the settings they were formed under
};

// Block ib's parts for the current span of fixed codes, sized for `cells`: `formed` is false
// where the caller has to form them (the first pass of a span, another shape of settings).
// Outside a span, null: every pass forms its steps whole.
FixedStepParts* Fixed_StepParts(std::int32_t ib, std::int64_t cells, std::uint64_t shape);

}  // namespace solver
