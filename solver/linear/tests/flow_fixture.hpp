// Test support for the implicit velocity rows and stage: one block with the given face
// coordinates and the full set of metrics, uniform fields, one PERF, VENT and FAN element.
#pragma once

#include <algorithm>
#include <vector>

#include "elements/fans.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/vents.hpp"
#include "input/hybrid_cells.hpp"
#include "linear/amg_flow.hpp"
#include "linear/flow_rows.hpp"
#include "marking/marking_data.hpp"
#include "state/control_table.hpp"
#include "state/task_params.hpp"
#include "testing/block_fixture.hpp"

namespace solver::testing {

inline std::vector<double> even_faces(int n, double h) {
  std::vector<double> f;
  for (int i = 0; i <= n; ++i) f.push_back(i * h);
  return f;
}

// The reciprocal widths and the centre spacings the grid reader derives.
inline void complete_metrics(std::int32_t ib) {
  GridBlock& g = grid();
  BlockMetrics& m = g.metrics[ib];
  auto axis = [](long n, const OffsetVector<double>& xc, const OffsetVector<double>& d, OffsetVector<double>& rd,
                 OffsetVector<double>& dc, OffsetVector<double>& rdc) {
    rd.assign(0, n + 1);
    dc.assign(0, n);
    rdc.assign(0, n);
    for (long i = 0; i <= n + 1; ++i) rd[i] = 1.0 / d[i];
    for (long i = 0; i <= n; ++i) {
      dc[i] = xc[i + 1] - xc[i];
      rdc[i] = 1.0 / dc[i];
    }
  };
  axis(g.Ni[ib], m.xc, m.dx, m.rdx, m.dxc, m.rdxc);
  axis(g.Nj[ib], m.yc, m.dy, m.rdy, m.dyc, m.rdyc);
  axis(g.Nk[ib], m.zc, m.dz, m.rdz, m.dzc, m.rdzc);
}

struct FlowFieldValues {
  double rho = 2.0, mu = 0.2, mu_GAS = 0.05, tau = 0.1;
};

inline void fill(FieldView<double> f, double value) { std::fill_n(f.data(), f.size(), value); }

// One block (or several) with uniform fields, zero velocities and increments, all codes 0.
inline void make_flow_blocks(const std::vector<AxisFaces>& blocks, const FlowFieldValues& v = {}) {
  make_pooled_blocks(blocks);
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) complete_metrics(ib);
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
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    fill(Field(DoubleArray::rho, ib), v.rho);
    fill(Field(DoubleArray::mu, ib), v.mu);
    fill(Field(DoubleArray::mu_GAS, ib), v.mu_GAS);
    fill(Field(DoubleArray::tau, ib), v.tau);
  }
  g.CurBlock = 1;
  Select_Block(1);
}

inline FlowRowInputs flow_inputs(std::int32_t ib = 1) { return Flow_RowInputs(Flow_StageArrays(ib), ib); }

}  // namespace solver::testing
