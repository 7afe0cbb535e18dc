#include "turbulence/spalart_allmaras.hpp"

#include <algorithm>
#include <cmath>

#include "core/numeric_constants.hpp"
#include "errors/console.hpp"
#include "media/moist_air.hpp"
#include "properties/residual_measure.hpp"
#include "state/task_params.hpp"
#include "turbulence/sa_cell_faces.hpp"
#include "turbulence/sa_terms.hpp"
#include "turbulence/solid_face_values.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"
#include "turbulence/turbulence_record.hpp"
#include "turbulence/wall_law.hpp"

namespace solver {
namespace {

constexpr double kThreeCv1Cubed = 1073.7329999999997;
constexpr double kKappa2 = 0.16809999999999997;  // 0.41^2
constexpr double kCb1 = 0.1355;
constexpr double kCw1 = 3.2390678167757287;
constexpr double kFwAtTen = 2.0051747451504216;
constexpr double kSmallestFloat = 1.1754943508222875e-38;

template <typename F>
void every_cell(const PoolView& v, F f) {
  PoolReal* data = v.data();
  for (std::int64_t n = 0; n < v.size(); ++n) f(data[n], n);
}

}  // namespace

double SA_NuTilde(double nut, double nu) {
  // Fans, openings and mass sources may bring an eddy viscosity of 0; the inverse is 0 there
  // (the Newton start 0 would divide 0 by 0).
  if (nut == 0.0) return 0.0;
  const double b = nut / nu;
  double chi = 10.0 * b;
  for (int n = 0; n < 1000; ++n) {
    const double chi2 = chi * chi, chi3 = chi2 * chi;
    const double step = (chi3 * chi - (kCv1Cubed + chi3) * b) / (4.0 * chi3 - 3.0 * b * chi2);
    chi -= step;
    if (std::abs(step) < 2e-6) break;
  }
  return chi * nu;
}

void Solv_Turb_SA() {
  const turb::StepTeam team;
  const TaskParams& t = task();
  const turb::BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  const int ni = g.n(0), nj = g.n(1), nk = g.n(2);
  auto fluid = [&](int i, int j, int k) { return Code_Kind(g.cell(i, j, k)) == kCellFluid; };

  // The residual scale: the largest kinematic viscosity of the block's fluid cells.
  double nu_max = 0.0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        if (fluid(i, j, k))
          nu_max = std::max(nu_max, std::max<double>(f.mu(i, j, k), f.mu_GAS(i, j, k)) / f.rho(i, j, k));
  if (!(nu_max >= TinyReal)) nu_max = moist_air().Mu_ref / t.Rho_ref;

  // mu becomes the diffusivity nu + nu~; its value is kept in delta_v.
  const PoolReal* mu_data = f.mu.data();
  every_cell(f.delta_v, [&](PoolReal& x, std::int64_t n) { x = mu_data[n]; });
  const std::int32_t* codes = g.cell.data();
  every_cell(f.mu, [&](PoolReal& x, std::int64_t n) {
    const std::int32_t kind = Code_Kind(codes[n]);
    if (kind != kCellFluid && kind != kCellGhost && kind != kCellCovered) return;
    PoolReal& rho = f.rho.data()[n];
    if (rho == 0) rho = 1;
    x = static_cast<PoolReal>(static_cast<double>(f.mu_GAS.data()[n]) / rho + f.tu.data()[n]);
  });
  every_cell(f.delta, [](PoolReal& x, std::int64_t) { x = 0; });
  every_cell(f.delta_u, [](PoolReal& x, std::int64_t) { x = 0; });
  const PoolReal* tu_data = f.tu.data();
  every_cell(f.delta_w, [&](PoolReal& x, std::int64_t n) { x = tu_data[n]; });

  // Sources.
  const double s_min = 1e-5 * t.V_scale / t.BlockDiag;
  const std::uint32_t* face_words = turb::Cell_FaceWords(g);
#pragma omp parallel for schedule(dynamic) num_threads(turb::Sweep_Team())
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (!fluid(i, j, k)) continue;
        const double nu = static_cast<double>(f.mu_GAS(i, j, k)) / f.rho(i, j, k), nt = f.tu(i, j, k), d = f.distance(i, j, k);
        double omega = 0.0, shear = 0.0;
        turb::SA_VortShear(g, f, i, j, k, face_words[g.cell.index(i, j, k)], omega, shear);
        const double chi = std::max(0.001, nt / nu), chi3 = chi * chi * chi;
        const double fv1 = chi3 / (chi3 + kCv1Cubed);
        const double fv2 = 1.0 - chi / (1.0 + chi * fv1);
        const double kd2 = kKappa2 * d * d;
        const double S = std::max(nt * fv2 / kd2 + omega + 2.0 * std::min(0.0, shear - omega), s_min);
        const double r = nt / (S * kd2);
        // The whole powers as products and the sixth root once: three calls of libm's pow a cell
        // fewer take 8 % off the turbulence step of the fan-cooled box.
        double fw = kFwAtTen, g6 = 0.0, gr = 0.0, root = 0.0, r5 = 0.0;
        const bool frozen = std::abs(r) > 10.0;
        if (!frozen) {
          const double r2 = r * r;
          r5 = r2 * r2 * r;
          gr = r + 0.3 * (r5 * r - r);
          const double gr2 = gr * gr;
          g6 = gr2 * gr2 * gr2;
          root = std::pow(65.0 / (64.0 + g6), 1.0 / 6.0);
          fw = gr * root;
        }
        const double q = kCb1 * S - kCw1 * fw * nt / (d * d);
        f.delta(i, j, k) = static_cast<PoolReal>(nt * q);
        const double c2 = chi3 + kCv1Cubed, c3 = 1.0 + chi3 * chi / c2;
        const double dfv2 = (chi3 * chi * kThreeCv1Cubed / (nu * c2 * c2) - 1.0 / nu) / (c3 * c3);
        const double dS = (fv2 + nt * dfv2) / kd2;
        const double dfw = frozen ? 0.0
                                  : 64.0 * root * ((S - nt * dS) / (S * S * kd2)) * (1.0 + 0.3 * (6.0 * r5 - 1.0)) /
                                        (64.0 + g6);
        const double J = -nt * (kCb1 * dS - kCw1 * (fw + nt * dfw) / (d * d));
        f.delta_u(i, j, k) = static_cast<PoolReal>(std::max(0.0, -q) + std::max(0.0, J));
      }

  // The diagonal is formed with the fluxes, each face classed once; where the wall law sets mu
  // between the two it is formed again at its cells after it.
  const bool walls = t.turb_model() == TurbulenceModel::spalart_allmaras_walls;
  const bool diagonal_with_fluxes = t.implPredict;
  if (diagonal_with_fluxes && walls) SA_KeepSourceDiagonal();
  for (int axis = 0; axis < 3; ++axis) diagonal_with_fluxes ? SA_FluxAndDiag(axis) : SA_Flux(axis);
  if (walls) {
    turbStress_X();
    turbStress_Y();
    turbStress_Z();
    Turb_SolidBC_All();
  }
  Set_TurbulenceScale(nu_max);
  Calc_MaxRHS(f.delta, 6, 1);
  Keep_TurbulenceRHS(f.delta, false);

  double norm1 = 0.0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        if (fluid(i, j, k)) {
          const double scaled = static_cast<double>(f.delta(i, j, k)) * f.tau(i, j, k);
          f.delta(i, j, k) = static_cast<PoolReal>(scaled);
          norm1 += scaled * scaled;
        }

  if (t.implPredict) {
    if (walls) SA_DiagAtWallLaw();
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i)
          f.delta_u(i, j, k) = static_cast<PoolReal>(fluid(i, j, k) ? 1.0 + static_cast<double>(f.tau(i, j, k)) * f.delta_u(i, j, k) : 1.0);
    for (int axis = 0; axis < 3; ++axis) SA_Sweep(axis);
    if (t.CheckMethod == 0) Calc_MaxRHS(f.delta, 6, 2);
  }

  double norm2 = 0.0;
  std::int64_t all = 0, negative = 0;
  NewValueRange range;
  range.start();
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const double inc = f.delta(i, j, k);
        norm2 += inc * inc;
        if (!fluid(i, j, k)) continue;
        const double value = static_cast<double>(f.tu(i, j, k)) + t.Demp_Sec * inc;
        ++all;
        if (value < 0.0) ++negative;
        range.offer(value, i, j, k, g.ib);
        f.tu(i, j, k) = static_cast<PoolReal>(value >= kSmallestFloat ? value : kSmallestFloat);
      }
  range.finish(all > 0);
  console_line(Turbulence_StatLine(std::sqrt(norm1), std::sqrt(norm2), negative, all));

  const PoolReal* saved = f.delta_v.data();
  every_cell(f.mu, [&](PoolReal& x, std::int64_t n) { x = saved[n]; });
}

}  // namespace solver
