// End-to-end physics of the heat step on cases started through the solver's own input:
// conduction through a slab, a fixed flux, a uniform source on two grids, a film wall, a heated
// channel with a prescribed flow, a mass source and the console lines.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "element-input/input_state.hpp"
#include "elements/medium_density.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/porous.hpp"
#include "heat/face_kernels.hpp"
#include "heat/heat_state.hpp"
#include "heat/one_layer_form.hpp"
#include "marking/wall_table.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/temperature_control.hpp"
#include "properties/thermal_elements.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/heat_case.hpp"
#include "testing/test_model.hpp"

namespace solver::testing {
namespace {

constexpr double kL = 0.1, kSide = 0.01, kLam = 200.0;  // the slab: aluminium of the solid record

double cell_x(int i, int n) { return (i - 0.5) * kL / n; }
double th(int i) { return Field(DoubleArray::th, 1)(i, 1, 1); }
// Heat flow along +x through the plane of x faces `face` (2 x 2 cells across).
double flux_x(int face, DoubleArray a = DoubleArray::cond_X) {
  double sum = 0.0;
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) sum += Field(a, 1)(face, j, k) * 0.25 * kSide * kSide;
  return sum;
}

// A slab of n cells along x between two walls (walls 1 at x = 0 and 2 at x = L).
HeatCase slab(int n, bool heat_only, bool porous_body = false) {
  HeatCase c({n, 2, 2}, {kL, kSide, kSide});
  c.description().task.Only_Heat = heat_only;
  if (porous_body) c.porous({1, n, 1, 2, 1, 2});
  else c.solid({1, n, 1, 2, 1, 2});
  c.wall({1, 0, 1, 2, 1, 2}).wall({1, n, 1, 2, 1, 2}).adiabatic_sides();
  return c;
}

struct SolverPath {
  const char* name;
  bool heat_only;  // ICCG when only heat is solved, BiCGStab with the incomplete-LU factor otherwise
  int passes;
  bool porous = false;  // a conjugate porous slab instead of the solid one
};

class Conduction : public ::testing::TestWithParam<SolverPath> {};

TEST_P(Conduction, SlabBetweenFixedTemperaturesIsLinearAndCarriesKADeltaTOverL) {
  const int n = 20;
  RunFolder folder;
  HeatCase c = slab(n, GetParam().heat_only, GetParam().porous);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 10.0);
  run_heat(GetParam().passes);
  for (int i = 1; i <= n; ++i) EXPECT_NEAR(th(i), 10.0 * cell_x(i, n) / kL, 0.001 * 10.0) << "cell " << i;
  Select_Block(1);
  const double k = GetParam().porous ? GetLamPorous(1, 1, 0.0) : kLam;  // the body's material
  const double Q = k * kSide * kSide * 10.0 / kL;
  for (int f : {0, n / 2, n}) EXPECT_NEAR(-flux_x(f), Q, 0.005 * Q) << "face " << f;
}

INSTANTIATE_TEST_SUITE_P(Paths, Conduction,
                         ::testing::Values(SolverPath{"ICCG", true, 3}, SolverPath{"BiCGStab", false, 80},
                                           SolverPath{"PorousICCG", true, 3, true},
                                           SolverPath{"PorousBiCGStab", false, 80, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Conduction, FixedFluxRaisesTheFarSideByQLOverK) {
  const int n = 20;
  RunFolder folder;
  HeatCase c = slab(n, true);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const double q = 2000.0;  // W/m2 entering through wall 2
  set_wall(1, 1, 0.0);
  set_wall(2, 2, -q);
  run_heat(3);
  Select_Block(1);
  const double rise = q * kL / kLam;
  EXPECT_NEAR(Get_Tw(n, 1, 1, 1), rise, 0.005 * rise);
  EXPECT_NEAR(flux_x(n / 2), -q * kSide * kSide, 0.005 * q * kSide * kSide);
}

TEST(FilmWall, SurfaceHeatTransferCoefficientIsTheFilmCoefficient) {
  // Air in a 2-cell gap between a wall at 100 K above ambient and a film wall (h = 25) at
  // ambient: the surface cell beside the film reports the film's coefficient.
  RunFolder folder;
  HeatCase c({2, 2, 2}, {kSide, kSide, kSide});
  c.description().task.Only_Heat = true;
  c.wall({1, 0, 1, 2, 1, 2}).film_coefficient(25.0).wall({1, 2, 1, 2, 1, 2}, 3).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  task().Calc_HTC = true;
  const double ambient = task().th_inf;  // the reader stores it relative to T_level
  set_wall(1, 1, ambient + 100.0);
  set_wall(2, 3, ambient);
  run_heat(3);
  EXPECT_NEAR(Field(DoubleArray::bwh, 1)(2, 1, 1), 25.0, 0.01 * 25.0);
  // A surface within 1 K of the ambient divides by 1 K, not by its small excess.
  set_wall(1, 1, ambient + 1.0);
  run_heat(3);
  EXPECT_NEAR(Field(DoubleArray::bwh, 1)(2, 1, 1), std::abs(Field(DoubleArray::cond_X, 1)(2, 1, 1)), 1e-9);
}

// Two materials between walls 10 K apart, stacked along the heat's path (series) or across it
// (parallel): a board-like layer conducting differently along each axis (20, 10 and 0.4 W/(m K),
// all three apart so a swapped axis shows) and a package's isotropic 5 W/(m K). The heat must be
// 10 K over the layers' resistances in series, L_A/k_A + L_B/k_B per area, or 10 K / L times
// k_A A_A + k_B A_B in parallel, with the conductivity of the path's own axis; across the
// face between the materials the two half cells add as resistances, so the cells' temperatures
// lie on the exact piecewise-linear profile.
struct TwoMaterials {
  const char* name;
  int axis;     // 1 x, 2 y, 3 z: the heat's path
  bool series;  // stacked along the path; else across it, along the next axis
};
void PrintTo(const TwoMaterials& c, std::ostream* os) { *os << c.name; }

class TwoMaterialConduction : public ::testing::TestWithParam<TwoMaterials> {};

TEST_P(TwoMaterialConduction, HeatFollowsTheLayersSeriesOrParallelResistanceAlongItsAxis) {
  const TwoMaterials& s = GetParam();
  const std::array<double, 3> board = {20.0, 10.0, 0.4}, package = {5.0, 5.0, 5.0};
  // 0.2 mm cells along the stacking axis: 8 of board (1.6 mm), 25 of package (5 mm).
  constexpr int kBoardCells = 8, kPackageCells = 25, kStack = kBoardCells + kPackageCells;
  constexpr double kStep = 0.0002, kPath = 0.02, kAcross = 0.01, kRise = 10.0;
  const int f = s.axis - 1, st = s.series ? f : (f + 1) % 3;
  std::array<int, 3> n = {2, 2, 2};
  std::array<double, 3> size = {kAcross, kAcross, kAcross};
  n[static_cast<std::size_t>(st)] = kStack, size[static_cast<std::size_t>(st)] = kStack * kStep;
  if (!s.series) n[static_cast<std::size_t>(f)] = 4, size[static_cast<std::size_t>(f)] = kPath;
  RunFolder folder;
  HeatCase c(n, size);
  c.description().task.Only_Heat = true;
  Box6 lower = {1, n[0], 1, n[1], 1, n[2]}, upper = lower;
  lower[static_cast<std::size_t>(2 * st + 1)] = kBoardCells;
  upper[static_cast<std::size_t>(2 * st)] = kBoardCells + 1;
  c.solid(lower, board).solid(upper, package);
  // The walls at both ends of the path; every other side adiabatic.
  const int nf = n[static_cast<std::size_t>(f)];
  const int t1 = (f + 1) % 3, t2 = (f + 2) % 3;
  c.wall({s.axis, 0, 1, n[static_cast<std::size_t>(t1)], 1, n[static_cast<std::size_t>(t2)]});
  c.wall({s.axis, nf, 1, n[static_cast<std::size_t>(t1)], 1, n[static_cast<std::size_t>(t2)]});
  for (int a : {t1, t2}) c.symmetry(a + 1, false).symmetry(a + 1, true);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 1, 0.0);
  set_wall(2, 1, kRise);
  run_heat(3);
  Select_Block(1);

  const double kb = board[static_cast<std::size_t>(f)], kp = package[static_cast<std::size_t>(f)];
  const double Lb = kBoardCells * kStep, Lp = kPackageCells * kStep;
  double heat = 0.0;  // expected along -path (from the hot end), W
  if (s.series) heat = kRise * kAcross * kAcross / (Lb / kb + Lp / kp);
  else heat = kRise / kPath * kAcross * (kb * Lb + kp * Lp);
  const DoubleArray flux_of[3] = {DoubleArray::cond_X, DoubleArray::cond_Y, DoubleArray::cond_Z};
  const ConstPoolView flux = Field(flux_of[f], 1);
  const BlockMetrics& m = grid().metrics[1];
  const OffsetVector<double>* widths[3] = {&m.dx, &m.dy, &m.dz};
  for (int face : {0, nf / 2, nf}) {
    double sum = 0.0;
    for (int p = 1; p <= n[static_cast<std::size_t>(t1)]; ++p)
      for (int q = 1; q <= n[static_cast<std::size_t>(t2)]; ++q) {
        std::array<int, 3> at{};
        at[static_cast<std::size_t>(f)] = face, at[static_cast<std::size_t>(t1)] = p, at[static_cast<std::size_t>(t2)] = q;
        sum += flux(at[0], at[1], at[2]) * (*widths[t1])[p] * (*widths[t2])[q];
      }
    EXPECT_NEAR(-sum, heat, 0.003 * heat) << "face " << face;
  }
  // The cells' temperatures against the exact profile along the path.
  const ConstPoolView T = Field(DoubleArray::th, 1);
  for (int i = 1; i <= nf; ++i) {
    std::array<int, 3> at = {1, 1, 1};
    at[static_cast<std::size_t>(f)] = i;
    if (s.series) {
      // The path crosses board, then package: the junction at Lb carries the board's share.
      const double x = (i - 0.5) * kStep, R = Lb / kb + Lp / kp;
      const double exact = x <= Lb ? kRise * (x / kb) / R : kRise * (Lb / kb + (x - Lb) / kp) / R;
      EXPECT_NEAR(T(at[0], at[1], at[2]), exact, 0.003 * kRise) << "cell " << i;
    } else {
      for (int layer : {1, kStack}) {
        at[static_cast<std::size_t>(st)] = layer;
        EXPECT_NEAR(T(at[0], at[1], at[2]), kRise * (i - 0.5) / nf, 0.003 * kRise) << "cell " << i << " layer " << layer;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, TwoMaterialConduction,
                         ::testing::Values(TwoMaterials{"series_x", 1, true}, TwoMaterials{"series_y", 2, true},
                                           TwoMaterials{"series_z", 3, true}, TwoMaterials{"parallel_x", 1, false},
                                           TwoMaterials{"parallel_y", 2, false}, TwoMaterials{"parallel_z", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A package's heat spreading into a board: a strip of flux q over x < a on the top of a board
// 1.6 mm thick (20 W/(m K) along x, 0.4 across), its underside held at 0, symmetry at x = 0 and
// x = W. The exact temperature is the cosine series of the flux: the mean part q a z / (W kz)
// and per mode n (lambda = n pi / W, beta = lambda sqrt(kx / kz)) the top's flux
// 2 q sin(lambda a) / (n pi) over kz beta cosh(beta t), times cos(lambda x) sinh(beta z). Were
// the board's faces along x to take the conductivity across, the strip's edge would run 19.9 K
// above the underside instead of 11.7 K.
double spread_exact(double x, double z, double q, double a, double W, double t, double kx, double kz) {
  double T = q * a * z / (W * kz);
  for (int n = 1; n <= 4000; ++n) {
    const double lambda = n * M_PI / W, beta = lambda * std::sqrt(kx / kz);
    const double qn = 2.0 * q * std::sin(lambda * a) / (n * M_PI);
    // sinh(beta z) / cosh(beta t) without overflow: exp(beta (z - t)) (1 - e^-2bz) / (1 + e^-2bt).
    const double ratio = std::exp(beta * (z - t)) * (1.0 - std::exp(-2.0 * beta * z)) / (1.0 + std::exp(-2.0 * beta * t));
    T += qn / (kz * beta) * std::cos(lambda * x) * ratio;
  }
  return T;
}

TEST(Conduction, AStripOfHeatSpreadsIntoAnAnisotropicBoardAsTheSeriesSolution) {
  constexpr int nx = 40, nz = 8, heated = 10;
  constexpr double W = 0.02, t = 0.0016, a = W * heated / nx, q = 5000.0, kx = 20.0, kz = 0.4;
  RunFolder folder;
  HeatCase c({nx, 2, nz}, {W, kSide, t});
  c.description().task.Only_Heat = true;
  c.solid({1, nx, 1, 2, 1, nz}, {kx, kx, kz});
  c.wall({3, 0, 1, nx, 1, 2}).wall({3, nz, 1, heated, 1, 2}, 2).wall({3, nz, heated + 1, nx, 1, 2}, 2);
  c.symmetry(1, false).symmetry(1, true).symmetry(2, false).symmetry(2, true);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 1, 0.0);
  set_wall(2, 2, -q);  // entering
  set_wall(3, 2, 0.0);
  run_heat(3);
  const ConstPoolView T = Field(DoubleArray::th, 1);
  const double peak = spread_exact(0.0, t, q, a, W, t, kx, kz);
  double worst = 0.0;
  for (int i = 1; i <= nx; ++i)
    for (int k = 1; k <= nz; ++k) {
      const double x = (i - 0.5) * W / nx, z = (k - 0.5) * t / nz;
      worst = std::max(worst, std::abs(T(i, 1, k) - spread_exact(x, z, q, a, W, t, kx, kz)));
    }
  EXPECT_LT(worst, 0.01 * peak) << "peak " << peak;
  // The heat all leaves through the underside.
  double out = 0.0;
  const ConstPoolView flux = Field(DoubleArray::cond_Z, 1);
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= 2; ++j) out -= flux(i, j, 0) * (W / nx) * (kSide / 2);
  EXPECT_NEAR(out, q * a * kSide, 0.001 * q * a * kSide);
}

// Largest error of the cell temperatures against q x (L - x) / (2 k) and the peak.
std::pair<double, double> source_error(int n) {
  RunFolder folder;
  const double watts = 1.0;
  HeatCase c = slab(n, true);
  c.heat_source({0, n, 0, 2, 0, 2}, watts);
  EXPECT_FALSE(c.start(folder).stopped);
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 0.0);
  run_heat(3);
  const double q = watts / (kL * kSide * kSide);
  double err = 0.0, peak = q * kL * kL / (8 * kLam);
  for (int i = 1; i <= n; ++i) {
    const double x = cell_x(i, n);
    err = std::max(err, std::abs(th(i) - q * x * (kL - x) / (2 * kLam)));
  }
  return {err, peak};
}

TEST(Conduction, UniformSourceIsParabolicAndConvergesAtSecondOrder) {
  const auto [e20, peak] = source_error(20);
  const auto [e40, peak40] = source_error(40);
  EXPECT_LT(e20, 0.01 * peak);
  EXPECT_GT(e20 / e40, 3.0);
  EXPECT_LT(e20 / e40, 5.0);
  (void)peak40;
}

// A square plate of one cell layer between symmetry planes (the heat step's one-layer form),
// a uniform source, its four edges held at 0: the cell temperatures against the series solution
// q / k [x (a - x) / 2 - 4 a^2 / pi^3 sum over odd m of sin(m pi x / a) cosh(m pi (y - a / 2) / a)
// / (m^3 cosh(m pi / 2))], with the largest error and the peak.
double plate_exact(double x, double y, double q) {
  double sum = 0.0;
  for (int m = 1; m < 200; m += 2)
    sum += std::sin(m * M_PI * x / kL) * std::cosh(m * M_PI * (y - kL / 2) / kL) / (std::pow(m, 3) * std::cosh(m * M_PI / 2));
  return q / kLam * (x * (kL - x) / 2 - 4 * kL * kL / std::pow(M_PI, 3) * sum);
}

std::pair<double, double> plate_error(int n, const SolverPath& path) {
  RunFolder folder;
  const double watts = 1.0;
  HeatCase c({n, n, 1}, {kL, kL, kSide});
  c.description().task.Only_Heat = path.heat_only;
  c.solid({1, n, 1, n, 1, 1}).heat_source({0, n, 0, n, 0, 1}, watts);
  c.wall({1, 0, 1, n, 1, 1}).wall({1, n, 1, n, 1, 1}).wall({2, 0, 1, 1, 1, n}).wall({2, n, 1, 1, 1, n});
  c.symmetry(3, false).symmetry(3, true);
  EXPECT_FALSE(c.start(folder).stopped);
  for (int w = 1; w <= 4; ++w) set_wall(w, 1, 0.0);
  run_heat(path.passes);
  const double q = watts / (kL * kL * kSide);
  const ConstPoolView T = Field(DoubleArray::th, 1);
  double err = 0.0;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) err = std::max(err, std::abs(T(i, j, 1) - plate_exact(cell_x(i, n), cell_x(j, n), q)));
  return {err, plate_exact(kL / 2, kL / 2, q)};
}

// On both solver paths: the conduction-only ICCG and the BiCGStab of a coupled run.
TEST(Conduction, OneLayerPlateWithASourceIsTheSeriesSolutionAndConvergesAtSecondOrder) {
  for (const SolverPath& path : {SolverPath{"ICCG", true, 3}, SolverPath{"BiCGStab", false, 120}}) {
    const auto [e10, peak] = plate_error(10, path);
    const double e20 = plate_error(20, path).first;
    EXPECT_LT(e20, 0.01 * peak) << path.name;
    EXPECT_GT(e10 / e20, 3.0) << path.name << ": " << e10 << " " << e20 << " of " << peak;
    EXPECT_LT(e10 / e20, 5.0) << path.name << ": " << e10 << " " << e20 << " of " << peak;
  }
}

// A layer of still fluid one cell deep between symmetry planes, a source in it and its x sides
// held at 0: no heat crosses the symmetry planes, so the wall temperature the heat step leaves on
// both planes of every cell that keeps wall values (those beside the held sides) is the cell's.
TEST(Conduction, OneLayerFluidShowsItsCellsTemperatureOnTheSymmetryPlanes) {
  const int n = 8;
  RunFolder folder;
  HeatCase c({n, n, 1}, {kL, kL, kSide});
  c.heat_source({2, 5, 3, 7, 0, 1}, 1.0);
  c.wall({1, 0, 1, n, 1, 1}).wall({1, n, 1, n, 1, 1}).symmetry(2, false).symmetry(2, true);
  c.symmetry(3, false).symmetry(3, true);
  ASSERT_FALSE(c.start(folder).stopped);
  for (int w = 1; w <= 2; ++w) set_wall(w, 1, 0.0);
  run_heat(20);
  Select_Block(1);
  const ConstPoolView T = Field(DoubleArray::th, 1);
  int checked = 0;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      if (!Has_WallEntries(i, j, 1)) continue;
      EXPECT_GT(std::abs(T(i, j, 1)), 0.0) << i << ' ' << j;
      for (int s : {4, 5}) EXPECT_EQ(Get_Tw(i, j, 1, s), T(i, j, 1)) << i << ' ' << j << ' ' << s;
      ++checked;
    }
  EXPECT_GE(checked, 2 * n);  // at least the cells along the two held sides
}

// The heat system's rows on the ghost planes across a one-layer fluid block are no longer
// cleared a pass: NaNs put there once before the run (and never cleared since) leave every
// temperature and wall temperature of a flowing, heated layer as a run without them, to the bit.
// A solid cell in the layer takes the whole clear again.
TEST(Conduction, OneLayerFluidLeavesTheSystemsGhostPlanesUnread) {
  const int n = 8;
  const auto run = [&](bool spoil, bool with_solid) {
    RunFolder folder;
    HeatCase c({n, n, 1}, {kL, kL, kSide});
    c.heat_source({2, 5, 3, 7, 0, 1}, 1.0);
    if (with_solid) c.solid({4, 4, 2, 2, 1, 1});
    c.wall({1, 0, 1, n, 1, 1}).wall({1, n, 1, n, 1, 1}).symmetry(2, false).symmetry(2, true);
    c.symmetry(3, false).symmetry(3, true);
    EXPECT_FALSE(c.start(folder).stopped);
    for (int w = 1; w <= 2; ++w) set_wall(w, 1, 0.0);
    Select_Block(1);
    // A flow across the layer's plane that turns, so the convection terms take every form.
    const PoolView u = Field(DoubleArray::u, 1), v = Field(DoubleArray::v, 1);
    for (int j = 0; j <= n + 1; ++j)
      for (int i = 0; i <= n + 1; ++i) {
        u(i, j, 1) = static_cast<PoolReal>(0.01 * std::sin(0.7 * i + 0.3 * j));
        v(i, j, 1) = static_cast<PoolReal>(0.008 * std::cos(0.5 * i - 0.9 * j));
      }
    EXPECT_EQ(heat::System_GhostPlanesUnread(1), !with_solid);
    if (spoil) {
      const std::int64_t plane = Field(DoubleArray::th, 1).plane_stride();
      for (DoubleArray a : {DoubleArray::thScale, DoubleArray::aph, DoubleArray::awh, DoubleArray::aeh, DoubleArray::ash,
                            DoubleArray::anh, DoubleArray::adh, DoubleArray::auh, DoubleArray::RHS_bb}) {
        PoolReal* const d = Field(a, 1).data();
        for (std::int64_t x = 0; x < plane; ++x)
          d[x] = d[2 * plane + x] = std::numeric_limits<PoolReal>::quiet_NaN();
      }
    }
    run_heat(20);
    Select_Block(1);
    const ConstPoolView T = Field(DoubleArray::th, 1);
    std::vector<double> values(T.data(), T.data() + T.size());
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i)
        if (Has_WallEntries(i, j, 1))
          for (int s : {0, 1, 4, 5}) values.push_back(Get_Tw(i, j, 1, s));
    return values;
  };
  for (const bool with_solid : {false, true}) {
    SCOPED_TRACE(with_solid ? "a solid cell in the layer" : "fluid only");
    const std::vector<double> clean = run(false, with_solid), spoilt = run(true, with_solid);
    ASSERT_EQ(clean.size(), spoilt.size());
    double largest = 0.0;
    for (std::size_t p = 0; p < clean.size(); ++p) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(clean[p]), std::bit_cast<std::uint64_t>(spoilt[p])) << "at " << p;
      if (std::isfinite(clean[p])) largest = std::max(largest, std::abs(clean[p]));
    }
    EXPECT_GT(largest, 0.0);  // the source heated the layer
  }
}

TEST(FilmWall, WellConductingBlockLosesItsHeatThroughTheFilm) {
  RunFolder folder;
  const double h = 100.0, watts = 0.1, A = kSide * kSide;
  HeatCase c({2, 2, 2}, {kSide, kSide, kSide});
  c.description().task.Only_Heat = true;
  c.solid({1, 2, 1, 2, 1, 2}).heat_source({0, 2, 0, 2, 0, 2}, watts).film_coefficient(h).wall({1, 2, 1, 2, 1, 2}, 3);
  c.symmetry(1, false).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 3, 0.0);
  run_heat(4);
  Select_Block(1);
  const double expected = watts / (h * A);
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) EXPECT_NEAR(Get_Tw(2, j, k, 1), expected, 0.005 * expected);
}

TEST(HeatedChannel, OutletRiseIsQOverMassFlowTimesCp) {
  RunFolder folder;
  const int n = 10;
  const double u = 0.1, watts = 0.05;
  HeatCase c({n, 2, 2}, {kL, kSide, kSide});
  c.heat_source({0, n, 0, 2, 0, 2}, watts).open({1, 0, 1, 2, 1, 2}).open({1, n, 1, 2, 1, 2}).adiabatic_sides();
  c.description().task.ConvergPrec = 1e-3;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  opens().thOut_OPEN(1, 1) = opens().thOut_OPEN(2, 1) = 0.0;
  set_velocity_x(u);
  const Captured out = capture([] { run_heat(150); });
  ASSERT_FALSE(out.stopped) << out.out;
  const double cp = Medium_CpMain(), mdot = 1.2 * u * kSide * kSide;
  const double outlet = flux_x(n, DoubleArray::conv_X) / (mdot * cp);
  EXPECT_NEAR(outlet, watts / (mdot * cp), 0.01 * watts / (mdot * cp));
  EXPECT_NEAR(heat::heat_state().last_Q, watts, 1e-9);
  EXPECT_LT(heat::heat_state().last_eQ, task().ConvergPrec);
}

// A hot front entering a cold channel in time: the air's temperature stays between the cold
// start and the hot inflow at every step, whatever the step's Courant number, with the upwind
// scheme and with its second-order correction.
struct FrontCase {
  double courant;
  bool second;
};

class AdvectedFront : public ::testing::TestWithParam<FrontCase> {};

TEST_P(AdvectedFront, MakesNoNewExtremes) {
  RunFolder folder;
  const int n = 40;
  const double u = 1.0, hot = 10.0;
  HeatCase c({n, 2, 2}, {kL, kSide, kSide});
  c.open({1, 0, 1, 2, 1, 2}).open({1, n, 1, 2, 1, 2}).adiabatic_sides();
  c.description().task.steady = false;
  c.description().task.second = GetParam().second;
  c.description().task.StopTime = 1e6;
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  opens().thOut_OPEN(1, 1) = hot;
  opens().thOut_OPEN(2, 1) = 0.0;
  set_velocity_x(u);
  task().Tau = GetParam().courant * (kL / n) / u;
  const PoolView t = Field(DoubleArray::th, 1);
  double lowest = 0.0, highest = 0.0;
  for (int step = 0; step < 30; ++step) {
    capture([] { run_heat(1); });
    for (int i = 1; i <= n; ++i) lowest = std::min(lowest, double(t(i, 1, 1))), highest = std::max(highest, double(t(i, 1, 1)));
  }
  // Within what the heat solve's own precision leaves (a few millionths of the step).
  EXPECT_GE(lowest, -1e-5 * hot);
  EXPECT_LE(highest, hot * (1 + 1e-5));
  // The front has come in.
  EXPECT_GT(t(n / 2, 1, 1), 0.5 * hot);
}

INSTANTIATE_TEST_SUITE_P(Courants, AdvectedFront,
                         ::testing::Values(FrontCase{1.0, false}, FrontCase{20.0, false}, FrontCase{1.0, true},
                                           FrontCase{2.5, true}, FrontCase{20.0, true}),
                         [](const ::testing::TestParamInfo<FrontCase>& info) {
                           return std::string(info.param.second ? "Second" : "Upwind") + "Courant" +
                                  std::to_string(static_cast<int>(info.param.courant * 10));
                         });

TEST(MassSource, DeliveredAirLeavesAtItsTemperatureAndTheBalanceCloses) {
  RunFolder folder;
  const int n = 10, plane = 3;
  const double u = 0.1, Ts = 5.0;
  HeatCase c({n, 2, 2}, {kL, kSide, kSide});
  c.mass_source({1, plane, 1, 2, 1, 2}).open({1, n, 1, 2, 1, 2}).symmetry(1, false).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  opens().thOut_OPEN(1, 1) = 0.0;
  mass_sources().rho_MSRC(1, 1) = 1.2;  // as the element update leaves them
  mass_sources().T_MSRC(1, 1) = Ts;
  // The source feeds the channel downstream of its plane; the cells behind it are still.
  const PoolView vel = Field(DoubleArray::u, 1);
  for (int k = 0; k <= 3; ++k)
    for (int j = 0; j <= 3; ++j)
      for (int i = 0; i <= n + 1; ++i) vel(i, j, k) = static_cast<PoolReal>(i >= plane ? u : 0.0);
  const Captured out = capture([] { run_heat(150); });
  ASSERT_FALSE(out.stopped) << out.out;
  const double cp = Medium_CpMain(), mdot = 1.2 * u * kSide * kSide;
  EXPECT_NEAR(flux_x(n, DoubleArray::conv_X) / (mdot * cp), Ts, 0.01 * Ts);
  EXPECT_NEAR(flux_x(plane, DoubleArray::conv_X), mdot * cp * Ts, 1e-3 * mdot * cp * Ts);
  EXPECT_LT(heat::heat_state().last_eQ, 1e-6);
}

// The same source delivering into a conjugate porous plug that fills the channel downstream
// of it: the porous pass takes the source's face with the same sign as the fluid pass, so the
// delivered air still leaves at its temperature and the balance closes.
TEST(MassSource, DeliveringIntoAPorousPlugKeepsTheSameBalance) {
  RunFolder folder;
  const int n = 10, plane = 3;
  const double u = 0.1, Ts = 5.0;
  HeatCase c({n, 2, 2}, {kL, kSide, kSide});
  c.porous({plane + 1, n, 1, 2, 1, 2});
  c.mass_source({1, plane, 1, 2, 1, 2}).open({1, n, 1, 2, 1, 2}).symmetry(1, false).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  opens().thOut_OPEN(1, 1) = 0.0;
  mass_sources().rho_MSRC(1, 1) = 1.2;
  mass_sources().T_MSRC(1, 1) = Ts;
  const PoolView vel = Field(DoubleArray::u, 1);
  for (int k = 0; k <= 3; ++k)
    for (int j = 0; j <= 3; ++j)
      for (int i = 0; i <= n + 1; ++i) vel(i, j, k) = static_cast<PoolReal>(i >= plane ? u : 0.0);
  const Captured out = capture([] { run_heat(150); });
  ASSERT_FALSE(out.stopped) << out.out;
  const double cp = Medium_CpMain(), mdot = 1.2 * u * kSide * kSide;
  EXPECT_NEAR(flux_x(n, DoubleArray::conv_X) / (mdot * cp), Ts, 0.01 * Ts);
  EXPECT_NEAR(mass_sources().QTotal_MSRC(1, 1), mdot * cp * Ts, 1e-3 * mdot * cp * Ts);
  EXPECT_LT(heat::heat_state().last_eQ, 1e-6);
}

// An extracting source (negative rate) entered with a negative normal acts on the cell below
// its plane: the channel's air, entering through the opening at x = 0 at Ti, leaves through it
// at Ti, taking mdot cp Ti out of the box; the still cells behind it stay at their walls'
// level. Its stored normal component carries the flow's direction (here +1), not its side.
TEST(MassSource, ExtractingSourceDrawsTheAirOfItsFrontCells) {
  RunFolder folder;
  const int n = 10, plane = 7;
  const double u = 0.1, Ti = 5.0;
  HeatCase c({n, 2, 2}, {kL, kSide, kSide});
  c.mass_source({1, plane, 1, 2, 1, 2}).open({1, 0, 1, 2, 1, 2}).symmetry(1, true).adiabatic_sides();
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  opens().thOut_OPEN(1, 1) = Ti;
  MassSourceStore& ms = mass_sources();
  const double mdot = 1.2 * u * kSide * kSide;
  ms.Mass_Rate_MSRC(1, 1) = -mdot;
  ms.Side_MSRC(1, 1) = -1;
  ms.iProject_MSRC(1, 1) = 1.0;  // -1 read, times the sign of the rate
  ms.rho_MSRC(1, 1) = 1.2;
  ms.T_MSRC(1, 1) = 0.0;
  const PoolView vel = Field(DoubleArray::u, 1);
  for (int k = 0; k <= 3; ++k)
    for (int j = 0; j <= 3; ++j)
      for (int i = 0; i <= n + 1; ++i) vel(i, j, k) = static_cast<PoolReal>(i <= plane ? u : 0.0);
  const Captured out = capture([] { run_heat(150); });
  ASSERT_FALSE(out.stopped) << out.out;
  const double cp = Medium_CpMain();
  const ConstPoolView th = Field(DoubleArray::th, 1);
  for (int i = 1; i <= plane; ++i) EXPECT_NEAR(th(i, 1, 1), Ti, 0.01 * Ti) << i;
  EXPECT_NEAR(ms.QTotal_MSRC(1, 1), -mdot * cp * Ti, 1e-3 * mdot * cp * Ti);
  EXPECT_LT(heat::heat_state().last_eQ, 1e-6);
}

// The cell behind a mass source under wall functions, fast enough for the wall-function test
// but left without a wall shear stress, conducts through its half cell as with the wall
// function off; with no conductance and no linear source either, the face's own heat passes
// into it. Either way the terms are finite: the back face's eliminated temperature divided by
// Sp - G, which both zeros made 0/0.
TEST(MassSource, BackCellWithoutWallShearConducts) {
  TestModel().box({3, 3, 3}).count(&GridBlock::N_MSRC, 1, 1).build();
  MassSourceStore& ms = mass_sources();
  ms.Side_MSRC(1, 1) = 1;  // blows into the high cell: the low cell is behind it
  ms.iProject_MSRC(1, 1) = 1.0;
  ms.rho_MSRC(1, 1) = 1.2;
  ms.T_MSRC(1, 1) = 5.0;
  heat::FaceContext walls;
  walls.wall_functions = true;
  walls.Cp_ref = 1005.0;
  heat::FaceContext plain = walls;
  plain.wall_functions = false;
  heat::FaceCell back;
  back.r = 100.0, back.V = 2.0, back.mu = 1.8e-5, back.rho = 1.2, back.stress = 0.0;
  back.lam = back.lam_lin = back.lam_p = 0.026;
  back.Sc = 40.0;  // heat the face releases, W/m2
  heat::FaceCell front = back;
  front.stress = 0.1;
  const CodeWord face = Make_Code(kFaceMsrc, 1);
  struct Case {
    const char* name;
    double lam_p;
  };
  for (const Case& k : {Case{"conducting back cell", 0.026}, Case{"no conductance at all", 0.0}}) {
    SCOPED_TRACE(k.name);
    back.lam_p = k.lam_p;
    heat::FaceTerms w1, w2, p1, p2;
    heat::Heat_MsrcFace(walls, face, 0.5, back, front, w1, w2);
    heat::Heat_MsrcFace(plain, face, 0.5, back, front, p1, p2);
    for (double v : {w1.aP, w1.b, w2.aP, w2.b}) ASSERT_TRUE(std::isfinite(v));
    EXPECT_EQ(w1.aP, p1.aP);
    EXPECT_EQ(w1.b, p1.b);
    // Sp = 0: whatever conducts, the face's heat reaches the cell whole.
    EXPECT_DOUBLE_EQ(w1.b, -back.r * back.Sc);
    const heat::FaceTerms end = heat::Heat_MsrcEndFace(walls, 1, back, 0.0, 1.0);
    EXPECT_TRUE(std::isfinite(end.aP) && std::isfinite(end.b));
    EXPECT_DOUBLE_EQ(end.b, -back.r * back.Sc);
  }
}

// Radiation that reaches a unit's grille (the face a mass source blows through or draws from)
// goes into the air before it, at the temperature the face shows: the cell's where the air
// leaves into the source, the supply's where it comes out. The source's heat is what crosses
// less that share, and the face behind the source passes none. Before, the front face dropped
// what radiation brought it: a room with warm walls lost 216 W at its units' grilles and its
// heat balance never closed.
TEST(MassSource, RadiationOnItsFrontFaceWarmsTheAirBeforeIt) {
  TestModel().box({3, 3, 3}).count(&GridBlock::N_MSRC, 1, 1).build();
  MassSourceStore& ms = mass_sources();
  ms.Side_MSRC(1, 1) = 1;
  ms.iProject_MSRC(1, 1) = 1.0;
  ms.rho_MSRC(1, 1) = 1.2;
  ms.T_MSRC(1, 1) = -8.0;  // the supply, relative to the reference
  heat::FaceContext ctx;
  ctx.Cp_ref = 1005.0;
  ctx.T_ref = 300.0;
  heat::FaceCell cell;
  cell.r = 50.0, cell.rho = 1.2, cell.T = 4.0;
  cell.lam = cell.lam_lin = cell.lam_p = 0.026;
  heat::FaceCell lit = cell;
  lit.Sc = 3.0e3, lit.Sp = -6.0;  // a face at 300 K + T takes in 3000 - 6 (300 + T) W/m2
  struct Case {
    const char* name;
    double cu, os, face_T;  // the face's side and flow; the temperature it shows, relative
  };
  for (const Case& k : {Case{"air leaves into the source", 1005.0 * 0.3, -1.0, 4.0},
                        Case{"supply comes out", -1005.0 * 0.3, -1.0, -8.0}}) {
    SCOPED_TRACE(k.name);
    const heat::FaceTerms dark = heat::Heat_MsrcEndFace(ctx, 1, cell, k.cu, k.os);
    const heat::FaceTerms bright = heat::Heat_MsrcEndFace(ctx, 1, lit, k.cu, k.os);
    const double gain = lit.Sc + lit.Sp * (k.face_T + ctx.T_ref);
    EXPECT_NEAR(heat::Msrc_FrontRadiation(ctx, 1, lit, k.cu, k.os), gain, 1e-9);
    EXPECT_EQ(heat::Msrc_FrontRadiation(ctx, 1, cell, k.cu, k.os), 0.0);
    // The heat leaving the cell falls by what the face took in.
    const double leaving_dark = (dark.aP * cell.T + dark.b) / cell.r;
    const double leaving_bright = (bright.aP * lit.T + bright.b) / lit.r;
    EXPECT_NEAR(leaving_dark - leaving_bright, gain, 1e-9 * std::abs(gain));
    // Where the air leaves the share follows the cell's temperature: implicit, and stabilising.
    if (k.cu > 0.0) EXPECT_NEAR(bright.aP - dark.aP, -lit.Sp * lit.r, 1e-9);
    else EXPECT_EQ(bright.aP, dark.aP);
  }
  // Behind the source the face balances its own heat against the cell: nothing is passed.
  EXPECT_EQ(heat::Msrc_FrontRadiation(ctx, 1, lit, 0.0, 1.0), 0.0);

  // A source on a face between two fluid cells: the side it faces takes its face's radiation,
  // with the leaving and the entering air alike.
  const CodeWord face = Make_Code(kFaceMsrc, 1);
  for (double u : {0.3, -0.3}) {
    SCOPED_TRACE(u);
    heat::FaceTerms d1, d2, b1, b2;
    heat::Heat_MsrcFace(ctx, face, u, cell, cell, d1, d2);
    heat::Heat_MsrcFace(ctx, face, u, cell, lit, b1, b2);  // the high cell is the front
    const double cu = -Msrc_Cp(1) * u;  // along the high cell's outward side
    const double gain = heat::Msrc_FrontRadiation(ctx, 1, lit, cu, -1.0);
    EXPECT_NEAR(gain, lit.Sc + lit.Sp * ((u < 0.0 ? lit.T : ms.T_MSRC(1, 1)) + ctx.T_ref), 1e-9);
    EXPECT_NEAR(((d2.aP * cell.T + d2.b) - (b2.aP * lit.T + b2.b)) / lit.r, gain, 1e-9 * std::abs(gain));
    EXPECT_EQ(b1.aP, d1.aP);
    EXPECT_EQ(b1.b, d1.b);
  }
}

// While the TC iteration runs its experiments and its change measure (printed after ", eTC  :")
// is the largest residual, the heat step stops rescaling itself: automatic heat scaling goes
// off and the scale it has reached becomes its fixed one. With the TC iteration idle, or with
// the heat residual still above eTC (a balance not yet settled), nothing changes.
TEST(MassSource, DominantTcIterationFreezesTheHeatScale) {
  struct Case {
    const char* name;
    int settling_passes;
    bool tc_running, frozen;
  };
  for (const Case& k : {Case{"settled, TC running", 150, true, true}, Case{"settled, TC idle", 150, false, false},
                        Case{"unsettled, TC running", 1, true, false}}) {
    RunFolder folder;
    const int n = 10, plane = 3;
    HeatCase c({n, 2, 2}, {kL, kSide, kSide});
    c.mass_source({1, plane, 1, 2, 1, 2}).open({1, n, 1, 2, 1, 2}).symmetry(1, false).adiabatic_sides();
    const Captured started = c.start(folder);
    ASSERT_FALSE(started.stopped) << started.out;
    opens().thOut_OPEN(1, 1) = 0.0;
    mass_sources().rho_MSRC(1, 1) = 1.2;
    mass_sources().T_MSRC(1, 1) = 5.0;
    const PoolView vel = Field(DoubleArray::u, 1);
    for (int kk = 0; kk <= 3; ++kk)
      for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= n + 1; ++i) vel(i, j, kk) = static_cast<PoolReal>(i >= plane ? 0.1 : 0.0);
    ASSERT_FALSE(capture([&] { run_heat(k.settling_passes); }).stopped) << k.name;
    // The source becomes a TC unit's and the iteration starts its experiments.
    TaskParams& t = task();
    t.ConvergPrec = 1e-3;
    t.autoHeat = true;
    t.MIterHeatBlk = -1.0;
    mass_sources().Control_MSRC(1, 1) = true;
    element_input::input_state().TCtrl_Switch = true;
    if (k.tc_running) {
      t.TcState = 1;
      Solv_TC_Alg();
      ASSERT_EQ(t.TcState, 2) << k.name;
      ASSERT_GE(TcError(), t.ConvergPrec) << k.name;
    }
    const Captured out = capture([] { run_heat(1); });
    ASSERT_FALSE(out.stopped) << out.out;
    const std::size_t at = out.out.rfind(", eTC  :");
    ASSERT_NE(at, std::string::npos) << out.out;
    EXPECT_NEAR(std::atof(out.out.c_str() + at + 8), TcError(), 0.01 * TcError() + 1e-300) << k.name;
    EXPECT_EQ(t.autoHeat, !k.frozen) << k.name;
    if (k.frozen)
      EXPECT_EQ(t.MIterHeatBlk, t.HeatTauFactor) << k.name;
    else
      EXPECT_EQ(t.MIterHeatBlk, -1.0) << k.name;
  }
}

TEST(ConsoleLines, FirstSteadyStepShowsTheScaleFactorAndTheBodyLine) {
  RunFolder folder;
  HeatCase c = slab(4, false);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 10.0);
  const Captured out = capture([] { run_heat(1); });
  EXPECT_NE(out.out.find("  SF:    1.00000E-03\n"), std::string::npos) << out.out;
  // The body line as " Heat Trans. in SOLID #    7 MaxRes = 1.23E-03 T_max-T_lev = 4.56E+01".
  const std::size_t at = out.out.find("\n Heat Trans. in SOLID #    1 MaxRes =");
  ASSERT_NE(at, std::string::npos) << out.out;
  const std::string line = out.out.substr(at + 1, out.out.find('\n', at + 1) - at - 1);
  double Tmax = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 4; ++i) Tmax = std::max(Tmax, std::abs(double(Field(DoubleArray::th, 1)(i, j, k))));
  EXPECT_EQ(line.size(), std::string(" Heat Trans. in SOLID #    7 MaxRes = 1.23E-03 T_max-T_lev = 4.56E+01").size()) << line;
  EXPECT_EQ(line.substr(line.size() - 23), " T_max-T_lev =" + textio::E(Tmax, 9, 2)) << line;
  EXPECT_NE(out.out.find("  Q    :"), std::string::npos);
  EXPECT_NE(out.out.find("\n  eCP  :"), std::string::npos);
}

TEST(ConsoleLines, PorousBodyLineHasItsOwnLayout) {
  RunFolder folder;
  HeatCase c = slab(4, false, true);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  set_wall(1, 1, 0.0);
  set_wall(2, 1, 10.0);
  const Captured out = capture([] { run_heat(1); });
  double Tmax = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 4; ++i) Tmax = std::max(Tmax, std::abs(double(Field(DoubleArray::th, 1)(i, j, k))));
  const std::size_t at = out.out.find("\n Heat Trans.in POROUS #001 MaxRes =");
  ASSERT_NE(at, std::string::npos) << out.out;
  const std::string line = out.out.substr(at + 1, out.out.find('\n', at + 1) - at - 1);
  EXPECT_EQ(line.size(), std::string(" Heat Trans.in POROUS #001 MaxRes =").size() + 9 + 14 + 9) << line;
  EXPECT_EQ(line.substr(line.size() - 23), " T_max-T_lev =" + textio::E(Tmax, 9, 2)) << line;
}

// A plane source on the face between a fluid cell and a solid stays on the face, where the
// balance counts it with the heat released on faces; walls at a fixed temperature take it out.
// Along each axis: the balance looks for such heat axis by axis.
class FaceHeat : public ::testing::TestWithParam<int> {};

TEST_P(FaceHeat, HeatReleasedOnABodyFaceClosesTheBalance) {
  const int axis = GetParam(), a = axis - 1;
  const double w = 0.01, watts = 2.0;
  std::array<int, 3> cells{2, 2, 2};
  std::array<double, 3> size{2 * w, 2 * w, 2 * w};
  cells[static_cast<std::size_t>(a)] = 4;
  size[static_cast<std::size_t>(a)] = 4 * w;
  Box6 solid{1, 2, 1, 2, 1, 2}, plane{0, 2, 0, 2, 0, 2};
  solid[static_cast<std::size_t>(2 * a)] = 3;
  solid[static_cast<std::size_t>(2 * a + 1)] = 4;
  plane[static_cast<std::size_t>(2 * a)] = plane[static_cast<std::size_t>(2 * a + 1)] = 2;  // fluid cell 2 | solid cell 3
  RunFolder folder;
  HeatCase c(cells, size);
  c.solid(solid).heat_source(plane, watts).walls_all_round(1);
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  const Captured out = capture([] { run_heat(20); });
  ASSERT_FALSE(out.stopped) << out.out;
  EXPECT_NEAR(heat::heat_state().last_Q, watts, 1e-9);
  // Leaving the face's heat out of the sources would leave eQ at a tenth of the whole.
  EXPECT_LT(heat::heat_state().last_eQ, 1e-3) << out.out;
}

INSTANTIATE_TEST_SUITE_P(Axes, FaceHeat, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace solver::testing
