// The lengths of the runs of common nodes along a block's lines, formed once from the cell and
// face codes instead of testing each node's codes again every pass: the codes are set at start-up
// and do not change during a run.
#pragma once

#include <cstdint>

#include "flow/flow_arrays.hpp"

namespace solver::flow {

// A kernel's test of one node's codes (component a, lines along d).
using NodeCodeTest = bool (*)(const BlockArrays& A, int a, int d, std::int64_t node);

// The kernels that keep run lengths, one list each per block and pair (a, d).
enum class RunKernel { tangential_fluxes, plain_faces, cross_stream_rows, mass_cells, flow_cells };

// For each node m d + p e1 + q e2 of block A.ib (m = 1..N[d], p = 1..N[e1], q = 1..N[e2], e1 and e2
// the axes after d), the count of the nodes m, m + 1, ... up to N[d] that pass test one after
// another (0 where the node fails it); at [node], other nodes 0. Formed on the first call after the
// pools are allocated or Forget_RunLengths, on the calling thread, and kept in storage sized then.
const std::int32_t* Run_Lengths(const BlockArrays& A, RunKernel kernel, int a, int d, NodeCodeTest test);

// The runs of plain faces along axis a (lines along a): no face code, both cells beside the face
// whole (no cut-cell code). The normal fluxes and the streamwise sweeps share them.
const std::int32_t* Plain_FaceRuns(const BlockArrays& A, int a);

// The counts of flow cells one after another along axis d from each cell, the block's ghost
// planes and its ghost cells included (m = 0..N[d] + 1 and the other axes 0..N + 1): the table
// of Flow_RunEnd. Formed and kept as Run_Lengths.
const std::int32_t* Flow_CellRuns(const BlockArrays& A, int d);

// The last of the flow cells line + m S[d], m = start, start + 1, ... (start - 1 where the first
// is none): the sweeps' line ends, read from `runs` (Flow_CellRuns) instead of walking the cells
// every pass. A run that would leave the block's ghost plane, or runs null, is walked.
inline int Flow_RunEnd(const BlockArrays& A, const std::int32_t* runs, int d, std::int64_t line, int start) {
  const std::int64_t sd = A.S[d];
  if (runs != nullptr && start >= 0 && start <= A.N[d] + 1) {
    const int end = start + runs[line + start * sd] - 1;
    if (end <= A.N[d]) return end;
  }
  int m = start;
  while (flow_kind(kind_at(A.idCell, line + m * sd))) ++m;
  return m - 1;
}

// The codes may have changed (start-up's marking is done, a restart's fields are read): the
// lengths are formed again on their next use.
void Forget_RunLengths();

}  // namespace solver::flow
