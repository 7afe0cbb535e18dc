// The linear solvers as the run calls them: the solution state of the heat solve, the ICCG
// solve over the pools of all active blocks, and the multigrid path ("amg.in", the global
// system of the pools' seven-point matrices with their zonal couplings, set-up, solve and
// clean-up). Entry points: Read_AmgIn at start-up, Amg_* around the
// pressure and heat solves, cg13 and BICGSTAB per pressure or heat solve, Amg_Destroy at the
// end of the run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "linear/block_krylov.hpp"
#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"

namespace solver {

// What the heat solve tells the heat step.
struct HeatSolveState {
  std::int32_t NIter = 0;
  bool Fail = false, Near = true, Long = false;
  std::array<double, 4> Res{};
};
HeatSolveState& heat_solve();
void reset_heat_solve();

bool HeatSolveFailed();
std::int32_t NIterBiCG();

// Reads "amg.in" from the working folder (task item "AdvDiag" sets the library's print levels;
// hybrid records other than empty full cells force the heat set) and, when it was read, starts
// MPI and hypre and numbers the system: the cells of every block, then the nodes of the cut
// cells, which only the heat set carries (a model with cut cells whose flow would use the
// pressure set stops with code 73).
void Read_AmgIn();
bool Amg_AnyOptionOn();
bool Amg_PathOn();            // set 1 (pressure) in use
bool Amg_HeatOn();            // set 2 (heat) in use
std::int64_t Amg_CellCount();  // rows of the global system (0 while the path is off)
// A cut cell of block 1 lies on one of its cyclic sides: its nodes keep no link across the
// boundary, so the heat set cannot close the wrap-around there.
bool Amg_CutCellOnCyclicSide();
// Matrix of set p from the pools: the heat matrix for p = 2, the pressure matrix otherwise.
void Amg_CreateMatrix(std::int32_t p);
// Initial guess (th_r8 for the heat set, delta otherwise) and right-hand side RHS_bb.
void Amg_CreateVectors(std::int32_t p);
void Amg_CreateSolver(std::int32_t p);
// Set-up phases (multigrid hierarchies built) of set p so far; the set keeps its hierarchy while
// its matrix and settings stay the same.
long Amg_Setups(std::int32_t p);
// Solves set p and copies the solution back (not for a failed heat solve); returns the
// iteration count, none when the multigrid path is off or the heat solve failed.
std::optional<std::int32_t> Amg_Solve(std::int32_t p);
void Amg_Destroy();

// The scales of the ICCG stopping measure R2, as the flow and heat steps keep them.
struct Cg13Scales {
  double length = 1.0;       // L, the diagonal of block 1's box
  double velocity = 1.0;     // U
  double tau = 1.0;          // pressure: max(c lbox, L/U) in steady runs, else the time step
  double temperature = 1.0;  // Tsc
  double lambda = 1.0;       // reference conductivity (not used for vacuum)
  bool vacuum = false;
};

// The last pressure solve (ICCG or the multigrid set 1), for the benchmarks' tables: its
// iterations, tolerance, start and final residual measures and the seconds it took (wall and
// processor, all threads). Writing it costs two clock readings per solve.
struct PressureSolveRecord {
  bool multigrid = false;
  std::int32_t iterations = 0;
  int team = 1;  // ICCG: the threads it ran with (fewer than asked on a busy machine)
  double tol = 0.0;
  double r2_start = 0.0, r2 = 0.0;  // ICCG's R2 (the multigrid path has none)
  double l2_start = 0.0, l2 = 0.0;  // residual over the right-hand side's norm (multigrid: final only)
  double seconds = 0.0, cpu_seconds = 0.0;
  double setup_seconds = 0.0, setup_cpu_seconds = 0.0;  // multigrid: the last hierarchy set-up
  bool mgcg = false;         // the conjugate gradients took our own multigrid cycle
  double cycle_bytes = 0.0;  // MGCG: the bytes its cycles moved (AggregationMultigrid::traffic)
};
PressureSolveRecord& last_pressure_solve();

// ICCG over all active blocks with the pools' matrix and factor of the selector (2 pressure,
// 3 heat); updates delta, returns the iteration count and stops the run (code 50) when the
// iteration limit is exhausted.
std::int32_t cg13(double tol, std::int32_t selector, const Cg13Scales& scales);

// Incomplete-Cholesky factor of the current block's seven-point matrix (pressure: ap, aw, as, au
// into bp, bw, bs, bu, bnu, beu, bes; heat-only runs: aph, awh, ash, adh into bph, bwh, bsh,
// buh, aeh, anh, auh). Vanishing pivots become 1.
void Factor_IC13(ConstPoolView a_p, PoolView a_w, PoolView a_s, PoolView a_b,
                 PoolView d, PoolView l_w, PoolView l_s,
                 PoolView l_b, PoolView l_nb, PoolView l_eb, PoolView l_es);

// The wrap-around couplings of block 1's periodic directions (a_w(1, j, k), a_s(i, 1, k),
// a_b(i, j, 1) for each set periodic switch) into the cyclic buffers, set to 0, or back.
enum class CyclicSwap { kSave, kRestore };
void Swap_CyclicCoefs(PoolView a_w, PoolView a_s, PoolView a_b, CyclicSwap how);

// What the heat step knows when it calls BICGSTAB.
struct BicgScales {
  double temperature = 1.0;         // the temperature scale of Calc_TempScale
  bool flow_rows_dominate = true;   // the control table's flow rows exceed its temperature row
  bool verbose = false;             // "-v": breakdown notes
};

// BiCGStab over all active blocks on the heat arrays (matrix aph .. auh, incomplete-LU factor
// bph, bwh, bsh, buh with the upper couplings aeh, anh, auh), solving for th_r8 with R2 scaled
// by thScale. Sets the heat-solve state: iterations, Fail, Near, Long and the accepted residual.
void BICGSTAB(double tol, const BicgScales& scales);

// The zonal face entries of block ib as the block solvers take them, with the pressure
// (selector other than 3) or heat coupling coefficients.
std::vector<linear::ZonalFace> Zonal_Faces(std::int32_t ib, bool heat);
// The same into `faces`, reusing its storage: no allocation once it has held this block's list.
void Fill_ZonalFaces(std::vector<linear::ZonalFace>& faces, std::int32_t ib, bool heat);

}  // namespace solver
