// The kernels of one explicit predictor pass of the current block: body forces (they start
// from the cells' velocity divergence, systems/velocity_divergence.hpp), the normal and
// tangential convection-diffusion fluxes of the three momentum equations, porous resistance,
// cut-cell balances and the cell mass residual. Each adds its terms to (or assigns) the
// right-hand sides delta_u, delta_v, delta_w in accelerations per unit mass; the predictor calls
// them in a fixed order, which also fixes the floating-point result.
#pragma once

#include <cstdint>
#include <vector>

#include "core/cut_cell_tables.hpp"
#include "flow/flow_arrays.hpp"

namespace solver::flow {

// Buoyancy and the compressible part of the viscous stress, assigned to every interior face of
// the three right-hand sides; leaves the divergence in delta.
void ADD_GRAVITATION(const BlockArrays& A);
// Pressure gradient, advection and normal viscous stress of component a along its own axis,
// with the opening, vent, failed-fan and perforated-plate rules (RHSUX, RHSVY, RHSWZ).
void Normal_Fluxes(const BlockArrays& A, int a);
// Convection and shear of component a across the faces normal to axis d (RHSUY ... RHSWX).
void Tangential_Fluxes(const BlockArrays& A, int a, int d);
// The same with the face viscosities of axis d formed for it (Form_FaceViscosities); the form
// above forms its own.
void Tangential_Fluxes(const BlockArrays& A, int a, int d, const double* face_mu);
// Darcy and quadratic resistance of the porous body of volume-element entry e, component a.
void Porous_Terms(const BlockArrays& A, std::int32_t e, int a);
// Momentum flux balances of the cut control volumes of velocity components.
void Hybrid_MomentumFluxes(const BlockArrays& A);
// Zeroes the increments of the zonal interface faces of the block.
void Zonal_ClearFaceIncrements(const BlockArrays& A);
// Cell mass residual into R: -(density change + mass-flux divergence per open volume) with the
// accumulate flag 0 (the predictor), the imbalance times V / dt summed per closed region with
// it set (the projection); times the artificial-compressibility coefficient without projection.
void Calc_MassResidual(const BlockArrays& A, const PoolView& R, bool accumulate);

// The fluid fraction of a tri-cell code's volume (the two half volumes of an axis summed).
double Tri_VolOpen(std::int32_t code);
// Open fraction of the mid-section normal to axis a, and the fluid volume of the cell's low or
// high half along a as a fraction of the cell, by tri-cell code.
double Tri_MidOpen(int a, std::int32_t code);
double Tri_HalfVolume(int a, bool high, std::int32_t code);
// The same from the tables taken once (cut_cells()), for the kernels' face loops.
inline double Tri_MidOpen(const CutCellTables& t, int a, std::int32_t code) {
  return t.CutFaceOpen[static_cast<std::size_t>(code)][static_cast<std::size_t>(3 * a + 1)];
}
inline double Tri_HalfVolume(const CutCellTables& t, int a, bool high, std::int32_t code) {
  // The table holds the upper half of an axis first, then the lower one.
  return t.CutHalfVolume[static_cast<std::size_t>(code)][static_cast<std::size_t>(2 * a + (high ? 0 : 1))];
}

// The pressure-drop rules at element faces (per unit mass; the kernels scale them).
// With `choked` given, a choked face is noted there instead of stopping the run.
double Open_FaceFlux(int s, double r, double p_t, double p_b, double rho_t, double q_l, double q_i,
                     bool* choked = nullptr);
double Vent_FaceFlux(std::int32_t n, double q_o, double p_t, double mu_t, double rho_t, bool* choked = nullptr);
double Perf_FaceFlux(std::int32_t n, double q, double dp, double mu_f, double rho_f);
// Whether the flow between p_b and p_t (gauge) would be choked in a gas; Check_ChokedFlow stops
// the run (code 60) then.
bool Is_ChokedFlow(double p_b, double p_t);
void Check_ChokedFlow(double p_b, double p_t);

// Per-closed-region sums of the projection's mass residual (reused as reference values and
// flags by the levelling of the correction); sized for the model's closed regions.
struct ClosedRegionSums {
  std::vector<double> mass;         // [1..NClosedRegions]
  std::vector<std::int32_t> count;  // [1..NClosedRegions]
};
ClosedRegionSums& closed_region_sums();

}  // namespace solver::flow
