#include "turbulence/wall_law.hpp"

#include <cmath>

#include "elements/mass_sources.hpp"
#include "elements/plates.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "state/task_params.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"

namespace solver {

double turbStress(double Ut, double y, double mu, double rho, double roughness, double tau_old, bool& log_branch,
                  int iteration_limit) {
  const double nu = mu / rho;
  const double Re = y * Ut / nu;
  if (Re < kWallReynolds || task().turb_model() == TurbulenceModel::eddy_viscosity) {
    log_branch = false;
    return mu * Ut / y;
  }
  const double u_min = kWallYPlus * nu / y;
  double u = std::max(std::sqrt(std::max(tau_old, 0.0) / rho), 1.1 * u_min);
  for (int n = 1; n <= iteration_limit; ++n) {
    const double L = std::log(kWallE * y / (nu / u + 0.3 * roughness));
    double u_new = u + (kWallKappa * Ut - u * L) / (L + 1.0 / (u * 0.3 * roughness / nu + 1.0));
    u_new = std::max(u_new, u_min);
    if (std::abs(u_new - u) / u_new <= 1e-5) {
      log_branch = true;
      return rho * u_new * u_new;
    }
    u = u_new;
  }
  Set_Label("Sbr turbStress");
  console_line(Label_Line(4));
  console_line(" Newton's iterations don't converge");
  Error_Stop(54);
  log_branch = true;
  return rho * u * u;
}

namespace {

using turb::BlockGeometry;
using turb::Run;

struct WallPass {
  const BlockGeometry& g;
  const turb::TurbFields& f;
  int axis, b, c;  // the axis and the two tangential axes
  PoolView stress;
  std::int32_t bit;

  // The law at cell p of the run's line with roughness r.
  void apply(const Run& run, int p, double r) const {
    const std::array<int, 3> at = run.line.cell(p);
    const int i = at[0], j = at[1], k = at[2];
    const double ub = 0.5 * (f.vel[b](i, j, k) + vel_below(b, at));
    const double uc = 0.5 * (f.vel[c](i, j, k) + vel_below(c, at));
    const double Ut = std::sqrt(ub * ub + uc * uc);
    const double y = 0.5 * g.width(axis, p);
    bool log_branch = false;
    const double tau = turbStress(Ut, y, f.mu_GAS(i, j, k), f.rho(i, j, k), r, stress(i, j, k), log_branch);
    stress(i, j, k) = static_cast<PoolReal>(tau);
    std::int32_t& flags = f.flags(i, j, k);
    flags = log_branch ? (flags | bit) : (flags & ~bit);
  }
  double vel_below(int d, std::array<int, 3> at) const {
    --at[static_cast<std::size_t>(d)];
    return f.vel[d](at[0], at[1], at[2]);
  }
  bool cyclic_ends_fluid(const Run& run) const {
    return run.line.at(g.cell, 1) == 0 && run.line.at(g.cell, g.n(axis)) == 0;
  }
  void end(const Run& run, bool high) const {
    const int p = high ? run.last : run.first;
    const int face = high ? run.last : run.first - 1;
    const std::int32_t word = run.line.at(g.face[axis], face);
    const std::int32_t beyond = Code_Kind(run.line.at(g.cell, high ? run.last + 1 : run.first - 1));
    switch (Code_Kind(word)) {
      case kFaceFan:
      case kFaceOpen:
      case kFaceSymm: return;
      case kFaceMsrc:
        if (beyond == kCellSolid) return;
        break;
      case kFaceCyclic:
        if (cyclic_ends_fluid(run)) return;
        break;
      case kFacePlate:
        // The cell lies above the plate at the low end (plus side), below it at the high end.
        apply(run, p, plates().rghn_PLATE(Code_Index(word), high ? 1 : 2, g.ib));
        return;
      default: break;
    }
    apply(run, p, 0.0);
  }
  void operator()(const Run& run) const {
    for (int fc = run.first; fc < run.last; ++fc) {
      const std::int32_t word = run.line.at(g.face[axis], fc);
      switch (Code_Kind(word)) {
        case kFacePlate: {
          const std::int32_t n = Code_Index(word);
          apply(run, fc, plates().rghn_PLATE(n, 1, g.ib));
          apply(run, fc + 1, plates().rghn_PLATE(n, 2, g.ib));
          break;
        }
        case kFacePerf:
          apply(run, fc, 0.0);
          apply(run, fc + 1, 0.0);
          break;
        case kFaceMsrc:
          apply(run, mass_sources().Side_MSRC(Code_Index(word), g.ib) > 0 ? fc : fc + 1, 0.0);
          break;
        default: break;
      }
    }
    end(run, false);
    end(run, true);
  }
};

const int kWallLawOuter[3] = {1, 0, 0}, kWallLawInner[3] = {2, 2, 1};
const DoubleArray kStress[3] = {DoubleArray::stressX, DoubleArray::stressY, DoubleArray::stressZ};

}  // namespace

void turbStress_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const turb::TurbFields f = turb::Current_Fields();
  const int b = axis == 0 ? 1 : 0, c = axis == 2 ? 1 : 2;
  const WallPass pass{g, f, axis, b, c, Field(kStress[axis]), Wall_LawBit(axis)};
  // Each cell lies in one run of the axis, so the lines may be shared among threads.
  turb::For_Runs_Parallel(g, axis, kWallLawOuter[axis], kWallLawInner[axis], [&](const Run& run, int) { pass(run); });
}

void turbStress_X() { turbStress_Axis(0); }
void turbStress_Y() { turbStress_Axis(1); }
void turbStress_Z() { turbStress_Axis(2); }

}  // namespace solver
