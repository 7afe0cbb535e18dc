// The pressure level of a gas model between passes: a sealed enclosure keeps the mass of its
// gas (P_gas follows the sum of V/T over the gas cells, and in a transient run the net mass
// outflow), an open transient model follows the outside pressure of its reference opening, and
// every update refreshes the moist-air reference state. Calc_GasPressure runs per block; the
// sums are complete at the last grid block (grid().MainBlock).
#pragma once

#include <cstdint>

namespace solver {

struct GasState {
  double VolOverT = 0.0;     // sum of V/T over the gas cells of all blocks, this pass
  double VolOverT_0 = 0.0;   // the sum the pressure is compared with
  double MassOut = 0.0;      // net mass outflow of a sealed enclosure, kg/s
  bool GasPressFirst = true; // no pass has been summed yet
  std::int32_t RefOpening = -1;  // entry of block 1's face list giving the outside state, or -1
};

GasState& gas_state();

// The model holds its gas: the cell marking found no opening, vent or failed enclosure fan in
// any block's outer boundary that lets air through.
bool Domain_IsClosed();

// Sum of V/T over the plain fluid cells (porous cells with their porosity) of the current block
// outside REGIONs.
double Sum_VolOverT();

// Net mass outflow of the current block: block 1 through its six outer faces, every block
// minus what its mass sources inject.
double Block_MassOutflow();

void Calc_GasPressure();  // current block

}  // namespace solver
