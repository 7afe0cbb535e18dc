#include "elements/probes.hpp"

#include "state/grid_block.hpp"
#include "state/kind_allocator.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
ProbeTable probe_table;
}

ProbeTable& probes() { return probe_table; }

void AllocateProbes() {
  probe_table = ProbeTable{};
  ProbeTable& t = probe_table;
  const std::array<long, 1> count{grid().NProbes > 0 ? grid().NProbes : 0};
  try {
    for (auto* f : {&t.x, &t.y, &t.z}) f->create(count, 0.0);
    t.T.create(count, task().T_level);
    t.P.create(count, 0.0);
    t.V.create(count, 0.0);
    for (auto* f : {&t.iCell, &t.jCell, &t.kCell, &t.iFace, &t.jFace, &t.kFace, &t.block, &t.varsFlag, &t.faceFlags,
                    &t.index})
      f->create(count, 0);
    t.name.create(count, Text<180>());
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(RamStop::Plain);
  }
}

}  // namespace solver
