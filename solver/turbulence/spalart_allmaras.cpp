#include "turbulence/spalart_allmaras.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/numeric_constants.hpp"
#include "errors/console.hpp"
#include "media/moist_air.hpp"
#include "numkit/team_regions.hpp"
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

// Calls body(first, last) on consecutive pieces of the pool's elements [0, size), shared among
// the sweep team piece by piece (a thread on a busy processor takes fewer pieces); for
// element-wise work only, whose results do not depend on the threads.
template <typename Body>
void for_pool_pieces(std::int64_t size, const Body& body) {
  constexpr std::int64_t kPiece = 8192;
  const std::int64_t pieces = (size + kPiece - 1) / kPiece;
#pragma omp parallel for schedule(dynamic) num_threads(turb::Sweep_Team())
  for (std::int64_t c = 0; c < pieces; ++c) body(c * kPiece, std::min(size, (c + 1) * kPiece));
}

// The step's start in one pass over the pool: mu becomes the diffusivity nu + nu~ where the
// air is (its value kept in delta_v), the increments are cleared and nu~ is kept in delta_w.
void begin_step(const turb::BlockGeometry& g, const turb::TurbFields& f) {
  const std::int64_t size = f.mu.size();
  assert(f.rho.size() == size && f.mu_GAS.size() == size && f.tu.size() == size && f.delta.size() == size &&
         f.delta_u.size() == size && f.delta_v.size() == size && f.delta_w.size() == size);
  const std::int32_t* codes = g.cell.data();
  PoolReal *mu = f.mu.data(), *kept = f.delta_v.data(), *rho = f.rho.data(), *delta = f.delta.data(),
           *delta_u = f.delta_u.data(), *tu_kept = f.delta_w.data();
  const PoolReal *mu_gas = f.mu_GAS.data(), *tu = f.tu.data();
  for_pool_pieces(size, [&](std::int64_t first, std::int64_t last) {
    for (std::int64_t n = first; n < last; ++n) {
      kept[n] = mu[n];
      const std::int32_t kind = Code_Kind(codes[n]);
      if (kind == kCellFluid || kind == kCellGhost || kind == kCellCovered) {
        if (rho[n] == 0) rho[n] = 1;
        mu[n] = static_cast<PoolReal>(static_cast<double>(mu_gas[n]) / rho[n] + tu[n]);
      }
      delta[n] = 0;
      delta_u[n] = 0;
      tu_kept[n] = tu[n];
    }
  });
}

// mu back to the value kept at the step's start.
void end_step(const turb::TurbFields& f) {
  PoolReal* mu = f.mu.data();
  const PoolReal* kept = f.delta_v.data();
  for_pool_pieces(f.mu.size(), [&](std::int64_t first, std::int64_t last) { std::copy(kept + first, kept + last, mu + first); });
}

// The right-hand side times the step at the fluid cells, returning the sum of its squares in
// storage order; with the implicit update each cell's diagonal becomes 1 + tau delta_u (1 where
// no air is).
double scale_by_step(const turb::BlockGeometry& g, const turb::TurbFields& f, bool implicit) {
  const int ni = g.n(0), nj = g.n(1), nk = g.n(2);
  const std::int32_t* codes = g.cell.data();
  PoolReal *delta = f.delta.data(), *delta_u = f.delta_u.data();
  const PoolReal* tau = f.tau.data();
  double norm = 0.0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const std::int64_t row = g.cell.index(0, j, k);
      for (std::int64_t n = row + 1; n <= row + ni; ++n) {
        const bool fluid = Code_Kind(codes[n]) == kCellFluid;
        if (fluid) {
          const double scaled = static_cast<double>(delta[n]) * tau[n];
          delta[n] = static_cast<PoolReal>(scaled);
          norm += scaled * scaled;
        }
        if (implicit) delta_u[n] = static_cast<PoolReal>(fluid ? 1.0 + static_cast<double>(tau[n]) * delta_u[n] : 1.0);
      }
    }
  return norm;
}

struct UpdateCount {
  double norm = 0.0;
  std::int64_t all = 0, negative = 0;
};

// nu~ plus the relaxed increment at every fluid cell, kept above the smallest float; the
// increments' sum of squares (over every cell, in storage order) and the counts of the cells.
UpdateCount update_nu_tilde(const turb::BlockGeometry& g, const turb::TurbFields& f, double relax, NewValueRange& range) {
  const int ni = g.n(0), nj = g.n(1), nk = g.n(2);
  const std::int32_t* codes = g.cell.data();
  const PoolReal* delta = f.delta.data();
  PoolReal* tu = f.tu.data();
  UpdateCount u;
  double norm = 0.0;
  std::int64_t all = 0, negative = 0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const std::int64_t row = g.cell.index(0, j, k);
      for (int i = 1; i <= ni; ++i) {
        const std::int64_t n = row + i;
        const double inc = delta[n];
        norm += inc * inc;
        if (Code_Kind(codes[n]) != kCellFluid) continue;
        const double value = static_cast<double>(tu[n]) + relax * inc;
        ++all;
        if (value < 0.0) ++negative;
        range.offer(value, i, j, k, g.ib);
        tu[n] = static_cast<PoolReal>(value >= kSmallestFloat ? value : kSmallestFloat);
      }
    }
  u.norm = norm;
  u.all = all;
  u.negative = negative;
  return u;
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

  // The residual scale: the largest kinematic viscosity of the block's fluid cells, each plane's
  // on the step's team (the walk ran on the calling thread while the team waited) and then the
  // planes' in order: the value of one walk for any team. Kept from step to step, so only a
  // larger block allocates.
  static std::vector<double> plane_nu_max;
  plane_nu_max.resize(static_cast<std::size_t>(nk) + 1);
  linear::parallel_for(
      turb::Block_WorthParallel(), 1, nk,
      [&fluid, &f, ni, nj, at = plane_nu_max.data()](int k) {
        double largest = 0.0;
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i)
            if (fluid(i, j, k))
              largest = std::max(largest, std::max<double>(f.mu(i, j, k), f.mu_GAS(i, j, k)) / f.rho(i, j, k));
        at[k] = largest;
      },
      turb::Sweep_Team());
  double nu_max = 0.0;
  for (int k = 1; k <= nk; ++k) nu_max = std::max(nu_max, plane_nu_max[static_cast<std::size_t>(k)]);
  if (!(nu_max >= TinyReal)) nu_max = moist_air().Mu_ref / t.Rho_ref;

  begin_step(g, f);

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

  // The wall law's diagonal reads neither the right-hand side nor the step, so both are scaled
  // in one pass after it.
  if (t.implPredict && walls) SA_DiagAtWallLaw();
  const double norm1 = scale_by_step(g, f, t.implPredict);
  if (t.implPredict) {
    for (int axis = 0; axis < 3; ++axis) SA_Sweep(axis);
    if (t.CheckMethod == 0) Calc_MaxRHS(f.delta, 6, 2);
  }

  NewValueRange range;
  range.start();
  const UpdateCount u = update_nu_tilde(g, f, t.Demp_Sec, range);
  range.finish(u.all > 0);
  console_line(Turbulence_StatLine(std::sqrt(norm1), std::sqrt(u.norm), u.negative, u.all));

  end_step(f);
}

}  // namespace solver
