// The model-wide probe table (p = 1..NProbes): position, containing block and cell, face flags
// and the latest temperature, pressure and velocity magnitude.
#pragma once

#include <cstdint>

#include "state/store_array.hpp"

namespace solver {

struct ProbeTable {
  StoreArray<double, 1> x, y, z, T, P, V;
  StoreArray<std::int32_t, 1> iCell, jCell, kCell, iFace, jFace, kFace, block, varsFlag, faceFlags, index;
  StoreArray<Text<180>, 1> name;
};

ProbeTable& probes();
// Creates the 17 arrays with NProbes entries (T starts at T_level, every other number at 0,
// names blank); on failure writes the not-enough-RAM text and stops.
void AllocateProbes();

}  // namespace solver
