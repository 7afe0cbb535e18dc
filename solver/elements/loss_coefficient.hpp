// The rule shared by porous bodies, perforated plates and vents that turns a pressure-drop
// curve into the two flow-resistance coefficients: a pure viscous (Darcy) resistance in
// laminar runs, a pure quadratic one in turbulent runs, each reproducing the curve's pressure
// drop at the velocity used.
#pragma once

#include <cstdint>

#include "state/store_array.hpp"

namespace solver {

// Sets cFlt and kFlt from curve (n, c, k, ib) with N points at velocity V over the length L.
// Degenerate points never yield an infinity or NaN: a zero pressure drop gives no viscous
// resistance (kFlt 1e20), a zero velocity is taken as 1 m/s, a vanishing length leaves cFlt 0.
// An empty curve leaves both coefficients unchanged.
void Loss_FromCurve(const PointTable& curve, std::int32_t N, std::int32_t n, std::int32_t ib, double V, double L,
                    double& cFlt, double& kFlt);

// For the element readers: false when the curve has a point whose velocity or pressure drop is
// zero (no finite coefficient reproduces such a point), or its velocities do not ascend.
bool LossCurve_IsValid(const PointTable& curve, std::int32_t N, std::int32_t n, std::int32_t ib);

}  // namespace solver
