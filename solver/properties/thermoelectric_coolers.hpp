// Thermoelectric coolers: per cooler of the current block, the effective conductivities of its
// body, the electric current (fixed current, fixed voltage, or a cold-side target reached by
// probing three currents, fitting a parabola and then secant steps) and the three heat terms:
// Peltier heat at the cold face (QPeltCold_TEC, negative while heat is absorbed) and at the hot
// face (QPeltHot_TEC), Joule heat in the volume (QJoule_TEC), all in W. The heat step applies
// them; Calc_TEC (declared in properties/thermal_elements.hpp) updates them once per pass.
#pragma once

#include <cstdint>
#include <vector>

#include "state/array_pools.hpp"

namespace solver {

struct CoolerPassState {
  double TecChange = 0.0;  // largest change measure of all coolers in this pass
};
CoolerPassState& cooler_pass();

// One evaluation of a cooler from the present face temperatures and cold-face heat flux.
struct CoolerEvaluation {
  double Qcold = 0.0;     // heat flow through the cold face, W
  double Tcold = 0.0;     // cold-face temperature (K with the reference added, else relative)
  double Thot = 0.0;      // hot-face temperature
  double I = 0.0;         // current, A (the voltage law in voltage mode, else the present current)
  double QJoule = 0.0, QcPelt = 0.0, QhPelt = 0.0;
};

// A read-only evaluation of cooler n of the current block for a result frame: no current step,
// no probe, failure or change count, nothing stored. qx, qy, qz are the block's conductive face
// fluxes (W/m^2); add_reference puts T_ref on the face temperatures.
CoolerEvaluation Evaluate_TEC(std::int32_t n, ConstPoolView qx, ConstPoolView qy, ConstPoolView qz,
                              bool add_reference);

// The step of every cooler of the current block from the given face fluxes (Calc_TEC passes
// the pool's cond_X, cond_Y, cond_Z with the reference added).
void Calc_TEC(ConstPoolView qx, ConstPoolView qy, ConstPoolView qz);

// In-place inverse of the n x n column-major matrix a by elimination without row exchanges; a
// pivot of magnitude 1e-6 or less fails: the routine prints " >>> ERROR!!! Matrix is singular!"
// and returns the failed column (the matrix is then left part-transformed); 0 on success.
int Solve_Dense_Small(std::vector<double>& a, int n);

}  // namespace solver
