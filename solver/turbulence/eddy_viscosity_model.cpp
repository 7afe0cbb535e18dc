#include "turbulence/eddy_viscosity_model.hpp"

#include <algorithm>
#include <cmath>

#include "core/numeric_constants.hpp"
#include "errors/console.hpp"
#include "media/moist_air.hpp"
#include "properties/residual_measure.hpp"
#include "state/task_params.hpp"
#include "turbulence/sec_sweeps.hpp"
#include "turbulence/sec_terms.hpp"
#include "turbulence/solid_face_values.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"
#include "turbulence/turbulence_record.hpp"
#include "turbulence/wall_law.hpp"

namespace solver {

void SOLV_TURB_SEC(MainWorkArrays&) {
  const turb::StepTeam team;
  const TaskParams& t = task();
  const bool walls = t.turb_model() == TurbulenceModel::eddy_viscosity_walls;
  const turb::BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  const int ni = g.n(0), nj = g.n(1), nk = g.n(2);
  auto fluid = [&](int i, int j, int k) { return Code_Kind(g.cell(i, j, k)) == kCellFluid; };
  auto converted = [&](std::int64_t n) {
    const std::int32_t kind = Code_Kind(g.cell.data()[n]);
    return kind == kCellFluid || kind == kCellGhost || kind == kCellCovered;
  };
  const std::int64_t cells = f.mu.size();

  double nu_max = 0.0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        if (fluid(i, j, k))
          nu_max = std::max({nu_max, static_cast<double>(f.mu(i, j, k)) / f.rho(i, j, k),
                              static_cast<double>(f.mu_GAS(i, j, k)) / f.rho(i, j, k)});
  if (!(nu_max >= TinyReal)) nu_max = moist_air().Mu_ref / t.Rho_ref;

  // mu holds nu_t during the step.
  for (std::int64_t n = 0; n < cells; ++n) {
    if (!converted(n)) continue;
    PoolReal& rho = f.rho.data()[n];
    if (rho == 0) rho = 1;
    PoolReal& mu = f.mu.data()[n];
    mu = static_cast<PoolReal>(std::max(1e-20, (static_cast<double>(mu) - f.mu_GAS.data()[n]) / rho));
  }
  if (walls) {
    turbStress_X();
    turbStress_Y();
    turbStress_Z();
    Turb_SolidBC_All();
  }
  std::copy_n(f.tau.data(), cells, f.delta_w.data());
  Sec_GradField();
  Sec_Sources();
  if (walls) Turb_SolidBC_All();
  for (int axis = 0; axis < 3; ++axis)
    if (axis != 1 || t.ThreeDim) RHSNU_Axis(axis);
  if (walls) Turb_SolidBC_All();
  Set_TurbulenceScale(nu_max);
  Calc_MaxRHS(f.delta, 6, 1);
  Keep_TurbulenceRHS(f.delta, true);

  double norm1 = 0.0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        if (fluid(i, j, k)) {
          const double scaled = static_cast<double>(f.delta(i, j, k)) * f.tau(i, j, k);
          f.delta(i, j, k) = static_cast<PoolReal>(scaled);
          norm1 += scaled * scaled;
        }

  std::fill_n(f.delta_u.data(), cells, PoolReal{1});
  for (int axis = 0; axis < 3; ++axis)
    if (axis != 1 || t.ThreeDim) STEPNUDD_Axis(axis);
  for (int axis = 0; axis < 3; ++axis)
    if (axis != 1 || t.ThreeDim) STEPNU_Axis(axis);
  if (walls) Turb_SolidBC_All();
  if (t.CheckMethod == 0) Calc_MaxRHS(f.delta, 6, 2);

  double norm2 = 0.0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) norm2 += static_cast<double>(f.delta(i, j, k)) * f.delta(i, j, k);
  std::copy_n(f.delta_w.data(), cells, f.tau.data());

  std::int64_t all = 0, negative = 0;
  NewValueRange range;
  range.start();
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (!fluid(i, j, k)) continue;
        const double value = static_cast<double>(f.delta(i, j, k)) * t.Demp_Sec + f.tu(i, j, k);
        ++all;
        if (value < 0.0) ++negative;
        range.offer(value, i, j, k, g.ib);
        f.tu(i, j, k) = static_cast<PoolReal>(value >= 0.0 ? value : 0.0);
      }
  range.finish(all > 0);
  console_line(Turbulence_StatLine(std::sqrt(norm1), std::sqrt(norm2), negative, all));

  for (std::int64_t n = 0; n < cells; ++n)
    if (converted(n)) f.mu.data()[n] = static_cast<PoolReal>(static_cast<double>(f.rho.data()[n]) * f.mu.data()[n] + f.mu_GAS.data()[n]);
}

}  // namespace solver
