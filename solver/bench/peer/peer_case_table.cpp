#include "bench/peer/peer_case_table.hpp"

#include "bench/peer/split_cases.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "heat/tests/cavity_case.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/flow_case.hpp"
#include "testing/laminar_plate.hpp"

namespace solver::bench::peer {
namespace {

using namespace solver::testing;

// The laminar channel of the channel-flow tests on a finer section: an odd count across puts a
// row of cells on the centre line, one layer between symmetry planes across z (the flow step's
// two-dimensional form).
constexpr double kChannelL = 0.2, kChannelH = 0.02, kChannelW = 0.008, kChannelU = 0.05;
constexpr double kChannelRho = 1.2, kChannelMu = 3e-5, kWallFlux = 50.0;
// The Courant number of a steady run as the modeller sets it.
constexpr double kCourant = 2.113;
// The convergence precision the modeller sets (the tests' case builder leaves its own 1e-9, at
// which no run stops before its iteration limit).
constexpr double kConvergPrec = 1e-3;

FlowCase laminar_channel(bool heated) {
  FlowCase c({kChannelL, kChannelH, kChannelW}, {40, 21, 1});
  c.fluid(kChannelRho, kChannelMu);
  c.side(kSideXLow, fan_velocity(kChannelU)).side(kSideXHigh, opening(0.0));
  SideSpec low = wall(), high = wall();
  if (heated) {
    // A fixed flux into the fluid through the low wall (a wall's flux counts positive out of the
    // model, as the heat balance sums it); the high wall passes none.
    low.wall_type = high.wall_type = 2;
    low.wall_value = -kWallFlux;
  }
  c.side(kSideYLow, low).side(kSideYHigh, high);
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.task().V_scale = kChannelU;
  c.task().MIter = 3000;
  c.task().ConvergPrec = kConvergPrec;
  c.task().CurNum_0 = c.task().CurNum_1 = kCourant;
  // Second-order wall derivatives: the parabola is then exact at the walls.
  c.task().bDerv3 = true;
  c.task().Only_Dyn = !heated;
  return c;
}

// Cell (1-based) whose centre lies nearest to x along the faces f.
int nearest_cell(const OffsetVector<double>& f, int n, double x) {
  int best = 1;
  for (int i = 2; i <= n; ++i)
    if (std::fabs(0.5 * (f[i - 1] + f[i]) - x) < std::fabs(0.5 * (f[best - 1] + f[best]) - x)) best = i;
  return best;
}

double centre_velocity() {
  const GridBlock& g = grid();
  const int i = nearest_cell(g.metrics[1].x, g.Ni[1], 0.9 * kChannelL), j = g.Nj[1] / 2 + 1;
  const ConstPoolView u = Field(DoubleArray::u, 1);
  return 0.5 * (double(u(i - 1, j, 1)) + double(u(i, j, 1))) / kChannelU;
}

// Heat carried out through the high x side less the heat carried in through the low one, over
// the heat put in.
double heat_balance(double watts) { return (x_flow(grid().Ni[1]) - x_flow(0)) / watts; }

// The wall-resolved Spalart-Allmaras channel of the turbulence tests at Re_H 2e4.
constexpr double kSaH = 0.1, kSaL = 40 * kSaH, kSaRho = 1.2, kSaMu = 1.8e-5, kSaRe = 2e4;

CaseSpec sa_channel() {
  const double nu = kSaMu / kSaRho, u = kSaRe * nu / kSaH, level = 3 * nu;
  FlowCase c({kSaL, kSaH, 0.01}, {10, 64, 1});
  c.fluid(kSaRho, kSaMu);
  c.faces(1, wall_graded_faces(kSaH, 64, kSaH / 700));
  SideSpec in = fan_velocity(u);
  in.turbulence = level;
  c.side(kSideXLow, in).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, wall()).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.turbulence(5, level);
  c.task().V_scale = u;
  c.task().MIter = 5000;
  c.task().ConvergPrec = kConvergPrec;
  // The Courant number of the turbulence tests (1): at the modeller's 2.113 this channel diverges
  // within a few hundred passes.
  c.task().IntIterPrec = 1e-5;
  c.task().Only_Dyn = true;
  return c.description();
}

// Friction coefficient of both walls at 85 % of the length.
double sa_friction() {
  const GridBlock& g = grid();
  const int i = nearest_cell(g.metrics[1].x, g.Ni[1], 0.85 * kSaL);
  const ConstPoolView s = Field(DoubleArray::stressY, 1);
  const double tau = 0.5 * (double(s(i, 1, 1)) + double(s(i, g.Nj[1], 1)));
  const double u = kSaRe * kSaMu / kSaRho / kSaH;
  return tau / (0.5 * kSaRho * u * u);
}

// A box of 200,000 cells (or a coarse one of 4,000 that shows the twins agree in minutes): a fan
// in the middle of the low x side blows air gently over a heated aluminium block to an opening in the
// high x side; the walls pass no heat.
// The fan's velocity keeps the jet laminar and steady (Re about 300 on the fan's width).
constexpr double kEnclosureWatts = 10.0, kEnclosureVelocity = 0.1;

CaseSpec enclosure(std::array<int, 3> cells) {
  FlowCase c({0.2, 0.1, 0.1}, cells);
  c.fluid(1.2, 1.8e-5);
  SideSpec adiabatic = wall();
  adiabatic.wall_type = 2;
  for (int s = kSideXLow; s <= kSideZHigh; ++s) c.side(s, adiabatic);
  c.patch(kSideXLow, {0, 0.025, 0.025}, {0, 0.075, 0.075}, fan_velocity(kEnclosureVelocity));
  c.patch(kSideXHigh, {0, 0.025, 0.025}, {0, 0.075, 0.075}, opening(0.0));
  c.solid({0.05, 0.02, 0.02}, {0.12, 0.035, 0.08}).heat_source({0.05, 0.02, 0.02}, {0.12, 0.035, 0.08}, kEnclosureWatts);
  c.task().V_scale = kEnclosureVelocity;
  c.task().MIter = 3000;
  c.task().ConvergPrec = kConvergPrec;
  c.task().CurNum_0 = c.task().CurNum_1 = kCourant;
  return c.description();
}

// The laminar plate of the tests' plate builder (Re 1e5 at the plate's end), judged at half its
// length (Re_x 5e4): the local Nusselt number over the similarity solution's, and the friction
// coefficient's in the detail.
const LaminarPlate kPlate{};
constexpr double kPlateAt = 0.5;

CaseSpec laminar_plate() { return laminar_plate_case(kPlate).description(); }

std::string plate_detail() {
  std::string out;
  for (const double x : {0.25, 0.5, 0.9}) {
    const PlateFigures f = plate_figures(kPlate, x);
    char text[160];
    std::snprintf(text, sizeof text, "%sx=%.2f:Re_x=%.0f,Nu/sim=%.4f,Cf/sim=%.4f", out.empty() ? "" : ";", x, f.re_x,
                  f.nusselt / f.nusselt_similarity, f.friction / f.friction_similarity);
    out += text;
  }
  return out;
}

CaseSpec cavity(double ra) {
  CaseSpec c = box_case(40, cavity_size(ra), true, 1);
  c.task.CurNum_0 = c.task.CurNum_1 = kCourant;
  return c;
}

double cavity_nusselt(double ra) { return nusselt(x_flow(0), 40, cavity_size(ra)); }

}  // namespace

const std::vector<PeerCase>& peer_cases() {
  static const std::vector<PeerCase> cases = [] {
    std::vector<PeerCase> all = {
      {"poiseuille", "u_centre/U", 1.5, 0.01, [] { return laminar_channel(false).description(); }, centre_velocity},
      {"heated_channel", "Q_out/Q_wall", 1.0, 0.01, [] { return laminar_channel(true).description(); },
       [] { return heat_balance(kWallFlux * kChannelL * kChannelW); }},
      {"cavity_1e4", "Nu_avg", 2.243, 0.02, [] { return cavity(1e4); }, [] { return cavity_nusselt(1e4); }},
      // 40 x 40 cells come within 2 % of the benchmark at Ra 1e4 and 3 % at Ra 1e5.
      {"cavity_1e5", "Nu_avg", 4.519, 0.03, [] { return cavity(1e5); }, [] { return cavity_nusselt(1e5); }},
      {"sa_channel", "Cf", 0.073 * std::pow(kSaRe, -0.25), 0.15, sa_channel, sa_friction},
      {"laminar_plate", "Nu_x/Nu_similarity", 1.0, 0.02, laminar_plate,
       [] {
         const PlateFigures f = plate_figures(kPlate, kPlateAt);
         return f.nusselt / f.nusselt_similarity;
       },
       plate_detail},
      {"enclosure_coarse", "Q_out/Q_source", 1.0, 0.01, [] { return enclosure({20, 20, 10}); },
       [] { return heat_balance(kEnclosureWatts); }},
      {"enclosure", "Q_out/Q_source", 1.0, 0.01, [] { return enclosure({100, 50, 40}); },
       [] { return heat_balance(kEnclosureWatts); }},
      // Half the fine enclosure's cells along each side: a quicker look at how the fan's jet
      // behaves as the cells get finer.
      {"enclosure_medium", "Q_out/Q_source", 1.0, 0.01, [] { return enclosure({50, 25, 20}); },
       [] { return heat_balance(kEnclosureWatts); }},
      // The enclosure on 16,000 and 102,400 cells: models on either side of the teams' threshold.
      {"enclosure_16k", "Q_out/Q_source", 1.0, 0.01, [] { return enclosure({40, 20, 20}); },
       [] { return heat_balance(kEnclosureWatts); }},
      {"enclosure_100k", "Q_out/Q_source", 1.0, 0.01, [] { return enclosure({80, 40, 32}); },
       [] { return heat_balance(kEnclosureWatts); }},
    };
    for (PeerCase& c : split_peer_cases()) all.push_back(std::move(c));
    return all;
  }();
  return cases;
}

const PeerCase* find_peer_case(const std::string& name) {
  for (const PeerCase& c : peer_cases())
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace solver::bench::peer
