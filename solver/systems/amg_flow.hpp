// The implicit velocity stage through the multigrid library (velocity set of "amg.in"): for u,
// v and w in turn one system over all faces of the component in block 1, rows from
// flow_rows.hpp, the predicted increments as right-hand side; the solved increments replace
// them and are added to the velocities, and one report line goes to the console. The flow
// step calls Amg_SolveFlow in place of its own implicit stage; models of one block only.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "systems/flow_rows.hpp"
#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"

namespace solver {

// The stage's arguments: arrays of the current block, ghost layer included.
struct FlowStageArrays {
  FieldView<const std::int32_t> idCell, idFaceX, idFaceY, idFaceZ, Flags;
  ConstPoolView rho;
  PoolView u, v, w;                    // initial guesses; increased by the increments
  PoolView delta_u, delta_v, delta_w;  // predicted increments in, solved increments out
  ConstPoolView tau, mu, mu_GAS;
};
// The arrays of block ib from the pools.
FlowStageArrays Flow_StageArrays(std::int32_t ib);
// What the face rows of block ib read, taken from the stage's arrays.
FlowRowInputs Flow_RowInputs(const FlowStageArrays& a, std::int32_t ib);

// Iteration counts and final relative residual norms of the last stage, per component.
struct FlowStageReport {
  std::array<int, 3> iterations{};
  std::array<double, 3> residual{};
  std::array<bool, 3> converged{true, true, true};
};
FlowStageReport& flow_stage_report();

void Amg_SolveFlow(const FlowStageArrays& a);

// Row number (from 1) of face (i, j, k) of component 0 (u), 1 (v) or 2 (w) in block ib.
std::int32_t Amg_FlowRow(int component, int i, int j, int k, std::int32_t ib = 1);

// Residual maxima (when CheckMethod is 0), velocities += increments over every face of each
// component, and the report line.
void Amg_FlowUpdate(const FlowStageArrays& a);
// Gives back the library objects the velocity systems keep between passes (end of the run).
void Amg_ReleaseFlowSystems();

// "  u:" count norm ",  v:" ... (I3, E10.2 each); components that did not converge are named
// after the three items.
std::string Flow_ReportLine(const FlowStageReport& r);
void Write_FlowReportLine(std::ostream& out, const FlowStageReport& r);

// Stops the run (code 74) with its message: the velocity system covers one block only.
[[noreturn]] void Stop_VelocityAmgBlocks(const char* label);

}  // namespace solver
