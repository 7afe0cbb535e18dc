// The stage after the heat solve, per block: the new temperatures, the face heat fluxes of the
// fluid lines and of the solid bodies with their wall temperatures, the body report lines and
// the energy-balance print with the block's heat residual.
#pragma once

namespace solver::heat {

// th of the current block from the solved th_r8; a steady run with radiation moves a cell by at
// most 1000 K per step.
void Update_T_Limited();
void Solv_HeatBodies();
// Whether the fluid lines' inner faces read the line's arrays once into locals (on, unless a test
// turns it off to compare with the face by face loop that reads them through the block's records).
void Set_HeldLineReads(bool on);
// Whether the heat balance's cell sums go row by row from one position a cell (on, unless a test
// turns it off to compare with the cell by cell loop through the arrays' views).
void Set_BalanceRows(bool on);

// A phase-change material's melting curve (kelvin, volumetric heat capacities).
struct MeltingCurve {
  double Ts = 0.0, Tl = 0.0;  // solidus and liquidus
  double Lv = 0.0;            // latent heat per volume
  double Cs = 0.0, Cl = 0.0;  // rho c of the solid and of the liquid
};
// The temperature (kelvin) on the enthalpy curve that the heat solve reached from T0 to T1 with
// the apparent heat capacity rc0 (rho c at T0, the latent part included inside the range).
double PCM_Temperature(const MeltingCurve& m, double T0, double T1, double rc0);

}  // namespace solver::heat
