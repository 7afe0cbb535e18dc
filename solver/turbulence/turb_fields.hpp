// The current block's pool arrays that the turbulence kernels use, fetched once per call.
#pragma once

#include <array>
#include <cstdint>

#include "state/array_pools.hpp"

namespace solver::turb {

struct TurbFields {
  PoolView rho, mu_GAS, mu, lam, lam_GAS, tu, delta, tau, delta_u, delta_v, delta_w, distance, th;
  std::array<PoolView, 3> vel;     // u, v, w
  std::array<PoolView, 3> stress;  // stressX, stressY, stressZ
  FieldView<std::int32_t> flags;
};

TurbFields Current_Fields();

}  // namespace solver::turb
