// A heat source given by a box of coordinates: the cells it heats are the cells whose centres lie
// in the box, and together they release the power asked, whether the box is one cell deep or
// several, across the model's only layer or in a three-dimensional model, in a body or in air.
// The solver reads a source's box by faces from 0: the case builder wrote the body's cells from 1,
// so a box one cell deep reached it as a plane on its high face (on the symmetry side of a
// one-layer plate half its power went to the ghost cell beyond, and was lost), a box of one cell
// each way as an error, and every box lost its first cell on each axis.
// A plane source on a side of the model lays its whole power in the model, none in the ghost cells,
// and on a wall of fixed flux or of a film the whole of it enters the face's balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "elements/walls.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

struct SourceCase {
  const char* name;
  std::array<int, 3> cells;      // of the 0.06 x 0.04 x 0.02 m box
  std::array<double, 3> lo, hi;  // the source's box (and the body's, if any)
  bool solid;                    // the source in a solid body, or in air
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class HeatSourceBox : public ::testing::TestWithParam<SourceCase> {};

// The heat the cells release (their heat_src times their volumes), and every cell with a source
// lies in the box with the same power density, every cell in it has one.
TEST_P(HeatSourceBox, ReleasesThePowerAskedInTheCellsOfItsBox) {
  const SourceCase& sc = GetParam();
  constexpr double kWatts = 0.1;
  FlowCase c({0.06, 0.04, 0.02}, sc.cells);
  c.fluid(1.2, 1.8e-5);
  if (sc.solid) c.solid(sc.lo, sc.hi);
  c.heat_source(sc.lo, sc.hi, kWatts);
  c.task().MIter = 2;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << r.out;
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[1];
  const ConstPoolView src = Field(DoubleArray::heat_src, 1);
  double released = 0.0, volume = 0.0, density = 0.0;
  int inside = 0, heated = 0;
  // Ghost cells too: power laid beyond the model's side would be lost.
  for (int k = 0; k <= g.Nk[1] + 1; ++k)
    for (int j = 0; j <= g.Nj[1] + 1; ++j)
      for (int i = 0; i <= g.Ni[1] + 1; ++i) {
        const double q = src(i, j, k);
        const bool real = i >= 1 && i <= g.Ni[1] && j >= 1 && j <= g.Nj[1] && k >= 1 && k <= g.Nk[1];
        bool in = real;
        if (real) {
          const std::array<double, 3> centre{0.5 * (m.x[i - 1] + m.x[i]), 0.5 * (m.y[j - 1] + m.y[j]),
                                             0.5 * (m.z[k - 1] + m.z[k])};
          for (int a = 0; a < 3; ++a) in = in && centre[a] > sc.lo[a] && centre[a] < sc.hi[a];
        }
        inside += in;
        if (q == 0.0) {
          EXPECT_FALSE(in) << "cell " << i << " " << j << " " << k << " has no source";
          continue;
        }
        ++heated;
        EXPECT_TRUE(in) << "cell " << i << " " << j << " " << k << " outside the box has " << q << " W/m3";
        if (real) {
          released += q * m.dx[i] * m.dy[j] * m.dz[k];
          volume += m.dx[i] * m.dy[j] * m.dz[k];
        }
        if (density == 0.0) density = q;
        EXPECT_NEAR(q / density, 1.0, 1e-6) << "cell " << i << " " << j << " " << k;
      }
  // A volume source lays nothing on the faces (a plane source's power, W/m2 of the face).
  double on_faces = 0.0;
  const DoubleArray planes[3] = {DoubleArray::heatPL_X, DoubleArray::heatPL_Y, DoubleArray::heatPL_Z};
  for (int a = 0; a < 3; ++a) {
    const ConstPoolView pl = Field(planes[a], 1);
    for (int k = 0; k <= g.Nk[1]; ++k)
      for (int j = 0; j <= g.Nj[1]; ++j)
        for (int i = 0; i <= g.Ni[1]; ++i) {
          const double area = a == 0 ? m.dy[j] * m.dz[k] : a == 1 ? m.dx[i] * m.dz[k] : m.dx[i] * m.dy[j];
          on_faces += double(pl(i, j, k)) * area;
        }
  }
  std::printf("[ source   ] %s: in the cells %.6f W, on faces %.6f W of %.6f W\n", sc.name, released, on_faces, kWatts);
  EXPECT_EQ(on_faces, 0.0);
  EXPECT_GT(inside, 0);
  EXPECT_EQ(heated, inside);
  EXPECT_NEAR(released, kWatts, 1e-6 * kWatts);
  EXPECT_NEAR(density * volume, kWatts, 1e-6 * kWatts);
}

// The model's z extent is 0.02 m in each: a one-layer model's box reaches across its layer.
INSTANTIATE_TEST_SUITE_P(
    Boxes, HeatSourceBox,
    ::testing::Values(SourceCase{"OneLayerBody", {6, 4, 1}, {0.02, 0.01, 0.0}, {0.04, 0.03, 0.02}, true},
                      SourceCase{"OneLayerBodyOneCellEachWay", {6, 4, 1}, {0.02, 0.01, 0.0}, {0.03, 0.02, 0.02}, true},
                      SourceCase{"TwoLayerBody", {6, 4, 2}, {0.02, 0.01, 0.0}, {0.04, 0.03, 0.02}, true},
                      SourceCase{"BodyOneCellThick", {6, 4, 4}, {0.01, 0.01, 0.005}, {0.05, 0.02, 0.015}, true},
                      SourceCase{"BodyOnTheSides", {6, 4, 4}, {0.0, 0.0, 0.0}, {0.02, 0.04, 0.02}, true},
                      SourceCase{"InAir", {6, 4, 4}, {0.02, 0.01, 0.005}, {0.04, 0.03, 0.015}, false},
                      SourceCase{"OneLayerInAir", {6, 4, 1}, {0.02, 0.01, 0.0}, {0.04, 0.03, 0.02}, false}),
    [](const ::testing::TestParamInfo<SourceCase>& i) { return std::string(i.param.name); });

struct PlaneCase {
  const char* name;
  int cells_z;       // 1: a one-layer model
  SideSpec side;     // the z-high side the plane source lies on
  bool solid;        // a body against the side under the source, or air
  bool straight_out; // a held wall: the face passes the power to the outside, the cells stay at its level
};

// A wall of fixed flux: W/m2 out of the model (0 an adiabatic wall).
SideSpec flux_wall(double out_of_model) {
  SideSpec s = wall();
  s.wall_type = 2;
  s.wall_value = out_of_model;
  return s;
}
// A wall of a film to the ambient at the reference level (the builder's film table).
SideSpec film_wall() {
  SideSpec s = wall();
  s.wall_type = 3;
  return s;
}
// A flux wall side's own inflow, 0.05 W over the 0.06 x 0.04 m side.
constexpr double kWallInflow = 0.05 / (0.06 * 0.04);

void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }

class PlaneSourceOnASide : public ::testing::TestWithParam<PlaneCase> {};

// A plane source over part of the model's z-high side, the z-low side a wall held at the
// reference, the x and y sides symmetry planes, heat only. The whole power is laid in the model
// (in its cells or on the face), none in the ghost cells beyond the side, where nothing carries
// it on; once converged the power leaves through the sides' faces, or straight out through a
// held wall it lies on. Before, on a symmetry side or an opening half of it went to the ghost cell.
// On a fixed-flux wall the plane's power and the wall's own flux enter together and leave through
// the other sides; on a film wall the plane's power leaves through the film and the other sides.
// Before, an adiabatic wall dropped the plane's power, a wall of a flux of its own or of a film
// took half of it.
TEST_P(PlaneSourceOnASide, PutsItsWholePowerIntoTheModel) {
  const PlaneCase& pc = GetParam();
  constexpr double kWatts = 0.1;
  FlowCase c({0.06, 0.04, 0.02}, {6, 4, pc.cells_z});
  c.fluid(1.2, 1.8e-5);
  for (int s : {kSideXLow, kSideXHigh, kSideYLow, kSideYHigh}) c.side(s, symmetry());
  c.side(kSideZLow, wall()).side(kSideZHigh, pc.side);
  if (pc.solid) c.solid({0.02, 0.01, 0.0}, {0.04, 0.03, 0.02});
  c.plane_heat_source(2, 0.02, {0.02, 0.01, 0.0}, {0.04, 0.03, 0.0}, kWatts);
  c.task().Only_Heat = true;
  c.task().MIter = 400;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << r.out;
  grid().CurBlock = 1;  // the wall table's block
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[1];
  const int ni = g.Ni[1], nj = g.Nj[1], nk = g.Nk[1];
  const ConstPoolView src = Field(DoubleArray::heat_src, 1), pl = Field(DoubleArray::heatPL_Z, 1);
  const ConstPoolView qx = Field(DoubleArray::q_x, 1), qy = Field(DoubleArray::q_y, 1), qz = Field(DoubleArray::q_z, 1);
  double laid = 0.0, beyond = 0.0, out = 0.0, through_side = 0.0, film = 0.0;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const double area = m.dx[i] * m.dy[j];
      for (int k = 1; k <= nk; ++k) laid += double(src(i, j, k)) * area * m.dz[k];
      for (int k = 0; k <= nk; ++k) laid += double(pl(i, j, k)) * area;
      // The ghost cells' power, by the volume of the cell beside them.
      beyond += (double(src(i, j, 0)) * m.dz[1] + double(src(i, j, nk + 1)) * m.dz[nk]) * area;
      out += (double(qz(i, j, nk)) - qz(i, j, 0)) * area;
      through_side += double(qz(i, j, nk)) * area;
      if (pc.side.kind == SideSpec::kWall && pc.side.wall_type == 3) {
        // What the film takes from the face, at its temperature (every wall has the same table).
        const double Tw = Get_Tw(i, j, nk, kFacePlusZ);
        film += Tw / Wall_Prop(Tw, 1, 1) * area;
      }
    }
  for (int k = 1; k <= nk; ++k) {
    for (int j = 1; j <= nj; ++j) out += (double(qx(ni, j, k)) - qx(0, j, k)) * m.dy[j] * m.dz[k];
    for (int i = 1; i <= ni; ++i) out += (double(qy(i, nj, k)) - qy(i, 0, k)) * m.dx[i] * m.dz[k];
  }
  double rise = 0.0;
  for (const double t : r.th) rise = std::max(rise, t);
  const double other_sides = out - through_side;
  std::printf("[ plane    ] %s: laid in the model %.6f W, beyond the side %.6f W, out through the faces %.6f W, "
              "through the other sides %.6f W, rise %.3g K\n",
              pc.name, laid, beyond, out, other_sides, rise);
  EXPECT_EQ(beyond, 0.0);
  EXPECT_NEAR(laid, kWatts, 1e-6 * kWatts);
  if (pc.straight_out) {
    EXPECT_LT(rise, 1e-9);
    EXPECT_NEAR(out, 0.0, 1e-9);
  } else if (pc.side.kind == SideSpec::kWall && pc.side.wall_type == 3) {
    // The plane's power leaves through the film and the other sides together.
    std::printf("[ plane    ] %s: through the film %.6f W\n", pc.name, film);
    EXPECT_GT(rise, 0.0);
    EXPECT_GT(film, 0.0);
    EXPECT_NEAR(other_sides + film, kWatts, 1e-4 * kWatts);
  } else if (pc.side.kind == SideSpec::kWall) {
    // The side's faces give the cells what the plane and the wall bring; the held z-low wall
    // takes it all out.
    const double brought = kWatts - pc.side.wall_value * 0.06 * 0.04;
    EXPECT_GT(rise, 0.0);
    EXPECT_NEAR(other_sides, brought, 1e-4 * kWatts);
    EXPECT_NEAR(out, 0.0, 1e-4 * kWatts);
  } else {
    EXPECT_GT(rise, 0.0);
    EXPECT_NEAR(out, kWatts, 1e-4 * kWatts);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PlaneSourceOnASide,
    ::testing::Values(PlaneCase{"SymmetryBody", 4, symmetry(), true, false},
                      PlaneCase{"SymmetryAir", 4, symmetry(), false, false},
                      PlaneCase{"HeldWallBody", 4, wall(), true, true},
                      PlaneCase{"HeldWallAir", 4, wall(), false, true},
                      PlaneCase{"OpeningBody", 4, opening(0.0), true, false},
                      PlaneCase{"OpeningAir", 4, opening(0.0), false, false},
                      PlaneCase{"OneLayerSymmetryBody", 1, symmetry(), true, false},
                      PlaneCase{"OneLayerSymmetryAir", 1, symmetry(), false, false},
                      PlaneCase{"OneLayerHeldWallBody", 1, wall(), true, true},
                      PlaneCase{"OneLayerHeldWallAir", 1, wall(), false, true},
                      PlaneCase{"OneLayerOpeningBody", 1, opening(0.0), true, false},
                      PlaneCase{"OneLayerOpeningAir", 1, opening(0.0), false, false},
                      PlaneCase{"AdiabaticWallBody", 4, flux_wall(0.0), true, false},
                      PlaneCase{"AdiabaticWallAir", 4, flux_wall(0.0), false, false},
                      PlaneCase{"OneLayerAdiabaticWallBody", 1, flux_wall(0.0), true, false},
                      PlaneCase{"OneLayerAdiabaticWallAir", 1, flux_wall(0.0), false, false},
                      PlaneCase{"FluxWallBody", 4, flux_wall(-kWallInflow), true, false},
                      PlaneCase{"FluxWallAir", 4, flux_wall(-kWallInflow), false, false},
                      PlaneCase{"FluxWallOutBody", 4, flux_wall(kWallInflow / 2), true, false},
                      PlaneCase{"OneLayerFluxWallAir", 1, flux_wall(-kWallInflow), false, false},
                      PlaneCase{"FilmWallBody", 4, film_wall(), true, false},
                      PlaneCase{"FilmWallAir", 4, film_wall(), false, false},
                      PlaneCase{"OneLayerFilmWallAir", 1, film_wall(), false, false}),
    [](const ::testing::TestParamInfo<PlaneCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace solver::testing
