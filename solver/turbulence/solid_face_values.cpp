#include "turbulence/solid_face_values.hpp"

#include <algorithm>
#include <cmath>

#include "state/task_params.hpp"
#include "turbulence/spalart_allmaras.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"
#include "turbulence/wall_cells.hpp"
#include "turbulence/wall_law.hpp"

namespace solver {

double WallFunction_NuT(double U, double h, double rho, double mu, double tau) {
  const double Re = U * h * rho / (2.0 * mu);
  return std::max(1e-20, (1.0 - std::exp(-Re / 26.0)) * 0.21 * h * std::sqrt(std::max(tau, 0.0) / rho));
}

namespace {

using turb::BlockGeometry;
using turb::Run;

struct SolidValues {
  const BlockGeometry& g;
  const turb::TurbFields& f;
  int axis, b, c;
  std::int32_t model;

  void value(const Run& run, int p) const {
    const std::array<int, 3> at = run.line.cell(p);
    const int i = at[0], j = at[1], k = at[2];
    if ((f.flags(i, j, k) & Wall_LawBit(axis)) == 0) return;
    auto centre = [&](int d) {
      std::array<int, 3> q = at;
      --q[static_cast<std::size_t>(d)];
      return 0.5 * (static_cast<double>(f.vel[d](q[0], q[1], q[2])) + f.vel[d](i, j, k));
    };
    const double vb = centre(b), vc = centre(c);
    const double rho = f.rho(i, j, k), mu = f.mu_GAS(i, j, k);
    const double nut = WallFunction_NuT(std::sqrt(vb * vb + vc * vc), g.width(axis, p), rho, mu, f.stress[axis](i, j, k));
    f.delta(i, j, k) = 0;
    if (model == 3 || model == 4) {
      f.tu(i, j, k) = static_cast<PoolReal>(nut);
      f.mu(i, j, k) = static_cast<PoolReal>(nut);
    } else if (model == 5 || model == 6) {
      const double nu = mu / rho;
      const double tilde = SA_NuTilde(nut, nu);
      f.tu(i, j, k) = static_cast<PoolReal>(tilde);
      f.mu(i, j, k) = static_cast<PoolReal>(tilde + nu);
    }
  }
  void operator()(const Run& run) const {
    turb::For_WallCells(g, run, {.filter_plates = true, .porous_open = true}, [&](int p) { value(run, p); });
  }
};

const int kSolidFaceOuter[3] = {1, 0, 0}, kSolidFaceInner[3] = {2, 2, 1};

}  // namespace

void Turb_SolidBC_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  const int b = axis == 0 ? 1 : 0, c = axis == 2 ? 1 : 2;
  const SolidValues values{g, f, axis, b, c, task().TurbModel};
  // Each cell lies in one run of the axis, so the lines may be shared among threads.
  turb::For_Runs_Parallel(g, axis, kSolidFaceOuter[axis], kSolidFaceInner[axis], [&](const Run& run, int) { values(run); });
}

void Turb_SolidBC_All() {
  for (int axis = 0; axis < 3; ++axis) Turb_SolidBC_Axis(axis);
}

}  // namespace solver
