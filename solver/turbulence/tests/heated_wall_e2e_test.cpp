// Wall heat transfer of the modeller's default turbulence model (Spalart-Allmaras with wall
// functions) against Nusselt correlations, on grids like the fan-cooled box's (first air cell
// 0.56 mm, cells growing by 1.2 from the wall) and with the first cell in the logarithmic layer:
// a developed plane channel with both walls heated, and a heated plate in a uniform stream
// whose boundary layer starts at the plate's leading edge or 40 mm ahead of it. The heat the air
// takes up comes from the air's own enthalpy flow, not from the wall terms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "testing/capture.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing::wall_heat {
namespace {

constexpr double kRho = 1.2, kMu = 1.8e-5, kNu = kMu / kRho;
constexpr double kAirLambda = 0.026, kAirCp = 1005.0, kPr = kMu * kAirCp / kAirLambda;  // Pr 0.696
constexpr double kWallRise = 10.0;  // K above the inflow

// Gnielinski's correlation for developed turbulent duct flow with Petukhov's friction factor,
// 3e3 < Re_Dh < 5e6, 0.5 < Pr < 2000.
double gnielinski(double re, double pr) {
  const double f = std::pow(0.79 * std::log(re) - 1.64, -2.0);
  return f / 8 * (re - 1000) * pr / (1 + 12.7 * std::sqrt(f / 8) * (std::pow(pr, 2.0 / 3.0) - 1));
}

// Faces from 0 to `length` whose widths grow by `ratio` from `first` at 0; the last cell takes
// what is left (at least half a step).
std::vector<double> graded_from(double length, double first, double ratio) {
  std::vector<double> f{0.0};
  for (double w = first; f.back() + 1.5 * w < length; w *= ratio) f.push_back(f.back() + w);
  f.push_back(length);
  return f;
}

// The faces of the run's bottom-wall axis over its whole length `length`: `cells` even cells over
// the heated stretch x0..x0+l, the cells on either side growing by 1.2 from it.
std::vector<double> plate_faces(double length, double x0, double l, int cells) {
  const double w = l / cells;
  std::vector<double> up = graded_from(x0, w, 1.2), down = graded_from(length - x0 - l, w, 1.2);
  std::vector<double> f;
  for (auto it = up.rbegin(); it != up.rend(); ++it) f.push_back(x0 - *it);
  for (int n = 1; n <= cells; ++n) f.push_back(x0 + n * w);
  for (std::size_t n = 1; n < down.size(); ++n) f.push_back(x0 + l + down[n]);
  return f;
}

// The bulk temperature of the air crossing the x face above cell column i (the face between
// cells i and i+1, the air flowing towards +x): the upwind cells' temperatures weighted by the
// face's volume flow, as the heat step carries them; and that volume flow.
double bulk(const FlowResult& r, int i, double& flow) {
  double ut = 0;
  flow = 0;
  const double span = r.faces[2][r.n[2]] - r.faces[2][0];
  for (int j = 1; j <= r.n[1]; ++j) {
    const double q = r.at(r.u, i, j, 1) * (r.faces[1][j] - r.faces[1][j - 1]) * span;
    flow += q;
    ut += q * r.at(r.th, i, j, 1);
  }
  return ut / flow;
}

// The settings of the steady runs below: the velocity scale, the pass limit, the inner
// iterations' precision and the Courant number 2.113.
void steady_settings(FlowCase& c, double speed, int passes) {
  c.task().V_scale = speed;
  c.task().MIter = passes;
  c.task().IntIterPrec = 1e-5;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
}

// ---- developed channel ---------------------------------------------------------------------

struct HeatedChannel {
  const char* name;
  double height, u, first;  // full height (m), bulk velocity (m/s), wall cells (0: even spacing)
  int ny, iterations;
  double tolerance;  // of the Nusselt number, relative
  bool log_branch;   // the wall cells on the wall law's logarithmic branch (else its linear one)
};
void PrintTo(const HeatedChannel& c, std::ostream* os) { *os << c.name; }

class HeatedChannels : public ::testing::TestWithParam<HeatedChannel> {};

// Both walls 10 K above the inflow; between 60 % and 90 % of the 40 H length the flow and the
// temperature profile are developed. The heat the air carries on through the x faces there: what
// it takes up between the two faces over
// the log-mean wall-to-bulk difference gives h (exact for a constant h), Nu = h 2H / lambda.
TEST_P(HeatedChannels, NusseltNumberFollowsGnielinski) {
  const HeatedChannel& s = GetParam();
  const double length = 40 * s.height, span = 0.01;
  FlowCase c({length, s.height, span}, {20, s.ny, 2});
  c.fluid(kRho, kMu);
  c.task().Cp_GAS = kAirCp;
  if (s.first > 0) c.faces(1, wall_graded_faces(s.height, s.ny, s.first));
  SideSpec in = fan_velocity(s.u);
  in.turbulence = 3 * kNu;
  c.side(kSideXLow, in).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, heated_wall(kWallRise)).side(kSideYHigh, heated_wall(kWallRise));
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.turbulence(6, 3 * kNu);
  steady_settings(c, s.u, s.iterations);
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  const int i1 = r.cell(0, 0.6 * length), i2 = r.cell(0, 0.9 * length);
  double flow1 = 0, flow2 = 0;
  const double t1 = bulk(r, i1, flow1), t2 = bulk(r, i2, flow2);
  const double d1 = kWallRise - t1, d2 = kWallRise - t2;
  const double lmtd = (d1 - d2) / std::log(d1 / d2);
  const double heat = kRho * kAirCp * (flow2 * t2 - flow1 * t1);
  const double h = heat / (2 * span * (r.faces[0][i2] - r.faces[0][i1]) * lmtd);
  const double re = s.u * 2 * s.height / kNu, nu = h * 2 * s.height / kAirLambda;
  const int im = (i1 + i2) / 2;
  const double tau = 0.5 * (r.at(r.stress[1], im, 1, 1) + r.at(r.stress[1], im, r.n[1], 1));
  const double y_plus = r.centre(1, 1) * std::sqrt(tau / kRho) / kNu;
  std::printf("[ heated   ] %s: Re_Dh %.0f, Nu %.2f, Gnielinski %.2f (%.3f), first cell y+ %.3g, Cf %.5f (Dean %.5f)\n",
              s.name, re, nu, gnielinski(re, kPr), nu / gnielinski(re, kPr), y_plus, tau / (0.5 * kRho * s.u * s.u),
              0.073 * std::pow(s.u * s.height / kNu, -0.25));
  EXPECT_NEAR(nu, gnielinski(re, kPr), s.tolerance * gnielinski(re, kPr));
  EXPECT_EQ((r.at(r.flags, im, 1, 1) & 2) != 0, s.log_branch);
  // No air hotter than the walls that heat it.
  for (int j = 1; j <= r.n[1]; ++j) EXPECT_LE(r.at(r.th, i2, j, 1), kWallRise);
  RecordProperty("y_plus", std::to_string(y_plus));
}

INSTANTIATE_TEST_SUITE_P(
    Wall, HeatedChannels,
    ::testing::Values(
        // The fan box's air gap above the board (44 mm) at the jet's speed there: the first cell in
        // the viscous sublayer, where the laminar half-cell conduction applies.
        // Measured: Nu 13 % above the correlation, the friction coefficient 13 % above Dean's.
        HeatedChannel{"fan_box_grid", 0.044, 4.0, 0.00056, 24, 1000, 0.20, false},
        // The first cell in the logarithmic layer (y+ 54): the thermal wall function applies.
        // Measured: 1.8 % below (at Re_Dh 1.2e5 on 20 cells, y+ 71: 5 % below); the wall function
        // without its turbulent Prandtl number gives 9 % below.
        HeatedChannel{"log_layer_re4e4", 0.1, 3.0, 0, 10, 1000, 0.05, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- heated plate ----------------------------------------------------------------------------

struct HeatedPlate {
  const char* name;
  int model, cells;  // turbulence model, cells along the plate
  double first;      // width of the first cell above the plate
  // An adiabatic wall ahead of the plate from the inflow (its boundary layer 40 mm older than
  // the plate's thermal one, as U2's on the board behind U1) instead of a symmetry plane.
  bool unheated_start = false;
};
void PrintTo(const HeatedPlate& c, std::ostream* os) { *os << c.name; }

class HeatedPlates : public ::testing::TestWithParam<HeatedPlate> {};

constexpr double kPlateLength = 0.02, kPlateSpeed = 4.0;

// The mean Nusselt number (on the plate's length) of a laminar isothermal plate from x0 to
// x0 + length whose velocity boundary layer starts at 0: the local number 0.332 Re_x^1/2 Pr^1/3
// over [1 - (x0/x)^3/4]^1/3, integrated with x - x0 = length t^3 (which takes up the edge's
// singularity).
double laminar_after_unheated_start(double x0, double length) {
  const int n = 4000;
  double sum = 0;
  for (int k = 0; k < n; ++k) {
    const double t = (k + 0.5) / n, x = x0 + length * t * t * t;
    const double h = 0.332 / x * std::sqrt(kPlateSpeed * x / kNu) * std::cbrt(kPr) /
                     std::cbrt(1 - std::pow(x0 / x, 0.75));
    sum += h * 3 * t * t / n;  // dx / length
  }
  return sum * length;
}

struct PlateResult {
  FlowResult r;
  double nu = 0, laminar = 0;  // the run's and the laminar plate's mean Nusselt numbers
};

// A 20 mm plate (a package's length) at 10 K above a uniform 4 m/s stream (Re_L 5,300), its
// boundary layer starting at its leading edge: the bottom side is a symmetry plane up- and
// downstream of the plate, the top one 20 mm above it. Mean Nusselt number Q / (L lambda dT).
PlateResult run_plate(const HeatedPlate& s) {
  const double x0 = 0.04, length = 0.1, height = 0.02, span = 0.01;
  FlowCase c({length, height, span}, {10, 10, 2});
  c.fluid(kRho, kMu);
  c.task().Cp_GAS = kAirCp;
  c.faces(0, plate_faces(length, x0, kPlateLength, s.cells));
  c.faces(1, graded_from(height, s.first, 1.2));
  SideSpec in = fan_velocity(kPlateSpeed);
  in.turbulence = 10 * kNu;
  c.side(kSideXLow, in).side(kSideXHigh, opening(0.0));
  SideSpec adiabatic = wall();
  adiabatic.wall_type = 2;
  c.side(kSideYLow, s.unheated_start ? adiabatic : symmetry()).side(kSideYHigh, symmetry());
  c.patch(kSideYLow, {x0, 0, 0}, {x0 + kPlateLength, 0, span}, heated_wall(kWallRise));
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  if (s.model != 0) c.turbulence(s.model, 10 * kNu);
  // Nu settles within 400 passes (the residuals stall near the precision: no "converged").
  steady_settings(c, kPlateSpeed, 600);
  PlateResult p;
  p.r = c.run();
  const FlowResult& r = p.r;
  if (r.status != 0 || r.n[0] == 0) return p;
  double flow = 0;
  const double t_out = bulk(r, r.n[0] - 1, flow);
  const double heat = kRho * kAirCp * flow * t_out;
  p.nu = heat / (kPlateLength * span * kWallRise) * kPlateLength / kAirLambda;
  const double re = kPlateSpeed * kPlateLength / kNu;
  p.laminar = s.unheated_start ? laminar_after_unheated_start(x0, kPlateLength)
                                : 0.664 * std::sqrt(re) * std::cbrt(kPr);
  std::printf("[ plate    ] %s: Re_L %.0f, Nu %.2f, laminar plate %.2f (%.3f)\n", s.name, re, p.nu, p.laminar,
              p.nu / p.laminar);
  return p;
}

// Pohlhausen's laminar plate, Nu_L = 0.664 Re_L^1/2 Pr^1/3 (isothermal, Re_L below 5e5, Pr
// above 0.6): at Re_L 5,300 the boundary layer is laminar. Measured: 1.02 of it laminar on 2 (and
// 16) cells along the plate, 0.91 and 0.97 under model 6 (two cells along it, as the fan box's
// packages have at 35 per axis, cost model 6 7 %). Behind 40 mm of adiabatic wall, the laminar
// plate whose velocity layer starts at the inflow (measured 1.02 of it on 8 cells).
TEST_P(HeatedPlates, NusseltNumberFollowsTheLaminarPlate) {
  const HeatedPlate& s = GetParam();
  const PlateResult p = run_plate(s);
  ASSERT_EQ(p.r.status, 0) << console_tail(p.r.out);
  EXPECT_NEAR(p.nu, p.laminar, (s.model == 0 ? 0.10 : 0.15) * p.laminar);
}

INSTANTIATE_TEST_SUITE_P(Wall, HeatedPlates,
                         ::testing::Values(HeatedPlate{"laminar_2_cells", 0, 2, 0.00056},
                                           HeatedPlate{"model6_2_cells", 6, 2, 0.00056},
                                           HeatedPlate{"model6_16_cells", 6, 16, 0.00056},
                                           HeatedPlate{"laminar_unheated_start", 0, 8, 0.00056, true},
                                           // Graded from 0.1 mm: the velocity nodes between its rows
                                           // once took the mean of their cells' steps and the run
                                           // diverged at the outlet by pass 161.
                                           HeatedPlate{"model6_first_cell_0_1mm", 6, 2, 0.0001}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plate behind 40 mm of adiabatic wall under model 6, as U2 sits on the board behind U1:
// its thermal layer starts on an older velocity layer, which takes less heat than a layer that
// starts with it (the laminar plate gives 0.71 of Pohlhausen's number, and so does the solver's
// laminar run above). Model 6 keeps its boundary layer turbulent from the inflow's eddy
// viscosity and loses only 7 to 10 %: the plate gets more heat than the laminar correlation
// (measured 1.25 and 1.19 of it on 8 and 2 cells), never less, so the model does not leave a
// downstream package short of cooling.
TEST(HeatedPlates, Model6BehindAnUnheatedStartTakesNoLessThanTheLaminarPlate) {
  for (int cells : {8, 2}) {
    const PlateResult behind = run_plate({"model6_unheated_start", 6, cells, 0.00056, true});
    const PlateResult fresh = run_plate({"model6_fresh", 6, cells, 0.00056});
    ASSERT_EQ(behind.r.status, 0) << console_tail(behind.r.out);
    ASSERT_EQ(fresh.r.status, 0) << console_tail(fresh.r.out);
    EXPECT_GE(behind.nu, behind.laminar) << cells << " cells";
    EXPECT_LT(behind.nu, fresh.nu) << cells << " cells: the older layer takes less";
  }
}

// The same plate as a thin solid (0.1 mm of 200 W/(m K)) that carries 0.1 W, heated from inside:
// the heat crosses the interface between the solid's and the air's cells (the two half cells
// in series), and its mean temperature over the stream's gives Pohlhausen's Nusselt number. (A
// plate as thick as the fan box's first air cell, 0.56 mm, gives 20 % less: its blunt front
// turns the stream off it, a matter of its shape.)
TEST(HeatedPlates, AHeatedThinSolidGivesItsHeatToTheAirAsThePlate) {
  const double x0 = 0.04, length = 0.1, height = 0.02, span = 0.01, thick = 0.0001, watts = 0.1;
  FlowCase c({length, height, span}, {10, 10, 2});
  c.fluid(kRho, kMu);
  c.task().Cp_GAS = kAirCp;
  c.faces(0, plate_faces(length, x0, kPlateLength, 16));
  c.faces(1, graded_from(height, thick, 1.2));
  c.side(kSideXLow, fan_velocity(kPlateSpeed)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, symmetry()).side(kSideYHigh, symmetry());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.solid({x0, 0, 0}, {x0 + kPlateLength, thick, span});
  c.heat_source({x0, 0, 0}, {x0 + kPlateLength, thick, span}, watts);
  steady_settings(c, kPlateSpeed, 600);
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << console_tail(r.out);
  double solid = 0;
  int cells = 0;
  for (int i = 1; i <= r.n[0]; ++i)
    if (r.centre(0, i) > x0 && r.centre(0, i) < x0 + kPlateLength) {
      solid += r.at(r.th, i, 1, 1);
      ++cells;
    }
  solid /= cells;
  const double nu = watts / (kPlateLength * span * solid) * kPlateLength / kAirLambda;
  const double re = kPlateSpeed * kPlateLength / kNu, laminar = 0.664 * std::sqrt(re) * std::cbrt(kPr);
  std::printf("[ plate    ] thin solid: Nu %.2f, laminar plate %.2f (%.3f)\n", nu, laminar, nu / laminar);
  EXPECT_NEAR(nu, laminar, 0.10 * laminar);
}

// ---- two heated blocks in tandem -------------------------------------------------------------

// U1 and U2 of the fan box in two dimensions: two 20 x 5 mm blocks (aluminium, heated inside) on
// the adiabatic floor of a 40 mm duct, 30 mm apart, in a 4 m/s stream under model 6; a fluid of
// constant properties without gravity, so the flow does not depend on the temperatures and the
// energy equation is linear in the sources.
constexpr double kBlockLength = 0.02, kBlockHeight = 0.005, kFirstBlock = 0.04, kSecondBlock = 0.09;
constexpr double kDuctLength = 0.2, kDuctHeight = 0.04, kDuctSpan = 0.01, kDuctSpeed = 4.0;

struct TandemRun {
  FlowResult r;
  double block[2] = {};  // the blocks' mean temperatures, K above the inflow
};

TandemRun run_tandem(double q1, double q2) {
  FlowCase c({kDuctLength, kDuctHeight, kDuctSpan}, {10, 10, 2});
  c.fluid(kRho, kMu);
  c.task().Cp_GAS = kAirCp;
  // 2 mm cells from 10 mm ahead of the first block to 10 mm behind the second, growing by 1.2
  // towards both ends.
  c.faces(0, plate_faces(kDuctLength, kFirstBlock - 0.01, kSecondBlock + kBlockLength - kFirstBlock + 0.02, 45));
  // Lines at the blocks' tops: 0.56 mm cells growing by 1.3 from the floor, then above 5 mm.
  std::vector<double> y = graded_from(kBlockHeight, 0.00056, 1.3);
  for (double v : graded_from(kDuctHeight - kBlockHeight, 0.00056, 1.3))
    if (v > 0) y.push_back(kBlockHeight + v);
  c.faces(1, y);
  SideSpec in = fan_velocity(kDuctSpeed);
  in.turbulence = 10 * kNu;
  SideSpec adiabatic = wall();
  adiabatic.wall_type = 2;
  c.side(kSideXLow, in).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, adiabatic).side(kSideYHigh, adiabatic);
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  const double x[2] = {kFirstBlock, kSecondBlock}, q[2] = {q1, q2};
  for (int b = 0; b < 2; ++b) {
    c.solid({x[b], 0, 0}, {x[b] + kBlockLength, kBlockHeight, kDuctSpan});
    if (q[b] > 0) c.heat_source({x[b], 0, 0}, {x[b] + kBlockLength, kBlockHeight, kDuctSpan}, q[b]);
  }
  c.turbulence(6, 10 * kNu);
  steady_settings(c, kDuctSpeed, 200);
  TandemRun t;
  t.r = c.run();
  const FlowResult& r = t.r;
  if (r.status != 0 || r.n[0] == 0) return t;
  for (int b = 0; b < 2; ++b) {
    double sum = 0;
    int cells = 0;
    for (int i = 1; i <= r.n[0]; ++i)
      for (int j = 1; j <= r.n[1]; ++j)
        if (r.centre(0, i) > x[b] && r.centre(0, i) < x[b] + kBlockLength && r.centre(1, j) < kBlockHeight) {
          sum += r.at(r.th, i, j, 1);
          ++cells;
        }
    t.block[b] = sum / cells;
  }
  return t;
}

// The energy equation with the flow fixed is linear: the second block's temperature with both
// blocks heated is the sum of its rises with each heated alone, and the air between the blocks
// carries the first block's heat (its bulk temperature there Q1 / (m cp), the outlet's
// (Q1 + Q2) / (m cp)). Measured: the sum within 0.01 %, the air between the blocks 0.5 % below
// Q1 / (m cp); the unheated second block rises by 0.060 of the first's rise (its wake), the
// first by 0.3 % of its own rise when the second is heated. 200 passes settle the temperatures
// to 0.05 % of 300 passes' (after 120 the outlet still carries 1.1 % too little); on cells half
// as long the blocks run 6 to 7 % cooler and the wake is 0.066.
TEST(TandemBlocks, SecondBlockRiseIsTheSumOfEachBlocksAloneAndTheAirCarriesTheHeat) {
  const double q1 = 0.2, q2 = 0.1;  // W over the 10 mm span (10 W and 5 W over 0.5 m)
  const TandemRun both = run_tandem(q1, q2), first = run_tandem(q1, 0), second = run_tandem(0, q2);
  for (const TandemRun* t : {&both, &first, &second}) ASSERT_EQ(t->r.status, 0) << console_tail(t->r.out);
  const double mcp = kRho * kDuctSpeed * kDuctHeight * kDuctSpan * kAirCp;
  double flow = 0;
  const int between = first.r.cell(0, kSecondBlock - 0.005);
  // (bulk() weights the upwind cells' temperatures, not the heat step's face values: 0.5 % apart.)
  EXPECT_NEAR(bulk(first.r, between, flow), q1 / mcp, 0.01 * q1 / mcp);
  EXPECT_NEAR(bulk(both.r, both.r.n[0] - 1, flow), (q1 + q2) / mcp, 0.01 * (q1 + q2) / mcp);
  for (int b = 0; b < 2; ++b)
    EXPECT_NEAR(both.block[b], first.block[b] + second.block[b], 0.005 * both.block[b]) << "block " << b + 1;
  std::printf("[ tandem   ] block 1 %.3f K (alone %.3f), block 2 %.3f K = own %.3f + wake %.3f (sum %.3f); "
              "wake of block 1 on block 2 %.3f of block 1's rise; mixed-mean between %.4f K (Q1/m cp %.4f)\n",
              both.block[0], first.block[0], both.block[1], second.block[1], first.block[1],
              first.block[1] + second.block[1], first.block[1] / first.block[0], bulk(first.r, between, flow), q1 / mcp);
}

}  // namespace
}  // namespace solver::testing::wall_heat
