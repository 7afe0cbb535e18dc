// Fan set-up after marking: open area, gauge probes, velocities per open area, curve
// reversal, first velocity guess and operating point. The flow step calls Fan_OperPoint again
// every iteration.
#pragma once

#include <cstdint>

#include "marking/volume_marking.hpp"

namespace solver {

void Setup_Fan(std::int32_t entry, CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ);

// New velocity_FAN and velNorm_FAN of fan n of the current block from its type; returns the
// normal velocity. modelTime drives the time-controlled types.
double Fan_OperPoint(std::int32_t n, double modelTime);

}  // namespace solver
