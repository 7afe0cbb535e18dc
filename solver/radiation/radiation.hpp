// Surface radiation. Model 1 (Rad_Model 1): grey exchange between the two faces that bound each
// run of crossable cells along the grid lines of the current block (Rad_Exch_Lines). Model 2
// (Rad_Model 2): view factors between radiation surfaces and the radiation matrix, once at
// set-up (Rad_ViewFactors), then the radiosity exchange per block and iteration (Rad_Radiosity).
// Both write the radiative wall sources Sc, Sp of the wall table; Rad_Balance turns them into
// face heat fluxes for the heat-balance print. Data: state/radiation_tables.hpp (matrices) and
// radiation/radiation_state.hpp (change measure, totals, surface results).
#pragma once

#include "state/array_pools.hpp"

namespace solver {

// Model 1 on the current block, codes from the block's integer pool.
void Rad_Exch_Lines();
// Model 2 on the current block; returns the block's change measure.
double Rad_Radiosity();

// Polled between source surfaces of the view-factor computation; true when a stop is asked.
using RadStopPoll = bool (*)();
// Set-up of model 2: view factors (unless a restart supplied the matrix), the radiation matrix,
// areas and emissivities. A stop request during the computation sets
// run_state().ViewFactorStopped and returns at once.
void Rad_ViewFactors(RadStopPoll stop_requested = nullptr);

// Radiative face fluxes (W/m2, positive along +axis) of the current block: written into QR and
// added to Q wherever radiation crosses a face; nothing for any model but 1 and 2.
void Rad_Balance(PoolView Qx, PoolView Qy, PoolView Qz, PoolView QRx, PoolView QRy, PoolView QRz);

}  // namespace solver
