// Test support for the implicit velocity rows and stage: the test model with uniform fields,
// one PERF, VENT and FAN element.
#pragma once

#include <algorithm>
#include <vector>

#include "core/run_module.hpp"
#include "elements/fans.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/vents.hpp"
#include "marking/marking_data.hpp"
#include "state/control_table.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"
#include "systems/amg_flow.hpp"
#include "systems/flow_rows.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {

struct FlowFieldValues {
  double rho = 2.0, mu = 0.2, mu_GAS = 0.05, tau = 0.1;
};

inline void fill(PoolView f, double value) { std::fill_n(f.data(), f.size(), value); }

// One block (or several) with uniform fields, zero velocities and increments, all codes 0.
// A fresh run: the velocity systems are kept over a run, shaped for its grid.
inline void make_flow_blocks(const std::vector<AxisFaces>& blocks, const FlowFieldValues& v = {}) {
  Renew_RunModules();
  TestModel(blocks)
      .field(DoubleArray::rho, v.rho)
      .field(DoubleArray::mu, v.mu)
      .field(DoubleArray::mu_GAS, v.mu_GAS)
      .field(DoubleArray::tau, v.tau)
      .build();
  reset_task();
  reset_hybrid_cells();
  reset_marking();
  Allocate_MarkingData();
  GridBlock& g = grid();
  g.MaxN_PERF = g.MaxN_VENT = g.MaxN_FAN = 1;
  AllocatePerfs();
  AllocateVents();
  AllocateFans();
  AllocateControl();
  g.CurBlock = 1;
  Select_Block(1);
}

inline FlowRowInputs flow_inputs(std::int32_t ib = 1) { return Flow_RowInputs(Flow_StageArrays(ib), ib); }

}  // namespace solver::testing
