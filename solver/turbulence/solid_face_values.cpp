#include "turbulence/solid_face_values.hpp"

#include <algorithm>
#include <cmath>

#include "elements/mass_sources.hpp"
#include "elements/perforated_plates.hpp"
#include "state/task_params.hpp"
#include "turbulence/spalart_allmaras.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"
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
  void end(const Run& run, bool high) const {
    const std::int32_t word = run.line.at(g.face[axis], high ? run.last : run.first - 1);
    const std::int32_t beyond = turb::kind_of(run.line.at(g.cell, high ? run.last + 1 : run.first - 1));
    switch (turb::kind_of(word)) {
      case kFaceFan:
      case kFaceOpen:
      case kFaceVent:
      case kFaceSymm:
      case kFaceInterface: return;
      case kFaceMsrc:
        if (beyond == kCellSolid) return;
        break;
      case kFaceCyclic:
        if (run.line.at(g.cell, 1) == 0 && run.line.at(g.cell, g.n(axis)) == 0) return;
        break;
      case kFaceFree:
        if (beyond == kCellPorous || beyond == kCellCovered) return;
        break;
      default: break;
    }
    value(run, high ? run.last : run.first);
  }
  void operator()(const Run& run) const {
    if (run.last <= run.first) return;
    for (int fc = run.first + 1; fc <= run.last - 2; ++fc) {
      const std::int32_t word = run.line.at(g.face[axis], fc);
      const std::int32_t n = turb::index_of(word);
      switch (turb::kind_of(word)) {
        case kFacePlate:
          value(run, fc);
          value(run, fc + 1);
          break;
        case kFacePerf:
          if (perfs().Filter_PERF(n, g.ib)) {
            value(run, fc);
            value(run, fc + 1);
          }
          break;
        case kFaceMsrc: value(run, mass_sources().Side_MSRC(n, g.ib) > 0 ? fc : fc + 1); break;
        default: break;
      }
    }
    end(run, false);
    end(run, true);
  }
};

const int kOuter[3] = {1, 0, 0}, kInner[3] = {2, 2, 1};

}  // namespace

void Turb_SolidBC_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  const int b = axis == 0 ? 1 : 0, c = axis == 2 ? 1 : 2;
  const SolidValues values{g, f, axis, b, c, task().TurbModel};
  // Each cell lies in one run of the axis, so the lines may be shared among threads.
  turb::For_Runs_Parallel(g, axis, kOuter[axis], kInner[axis], [&](const Run& run, int) { values(run); });
}

void Turb_SolidBC_All() {
  for (int axis = 0; axis < 3; ++axis) Turb_SolidBC_Axis(axis);
}

}  // namespace solver
