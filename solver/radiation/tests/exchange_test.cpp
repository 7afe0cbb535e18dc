// The two exchange models against the grey two-plate result and the energy balance of a closed
// box; the run rules of model 1; the change measure.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "elements/openings.hpp"
#include "marking/wall_table.hpp"
#include "radiation/line_exchange.hpp"
#include "radiation/radiation.hpp"
#include "radiation/radiation_state.hpp"
#include "radiation/tests/rad_model.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "testing/capture.hpp"

using namespace solver;
using namespace solver::testing;

namespace {

constexpr double kSigma = 5.67e-8;

double grey_plates(double T1, double T2, double e1, double e2) {
  return kSigma * (std::pow(T2, 4) - std::pow(T1, 4)) / (1 / e1 + 1 / e2 - 1);
}

RadFace face(std::int32_t kind, int orient, int plane, int a1, int a2, int b1, int b2, double e = 1.0,
             double e2 = 1.0) {
  return {kind, orient, plane, a1, a2, b1, b2, e, e2};
}

// A 3 x 2 x 2 cell box of 1 m cubes: walls of emissivity e1 at x = 0 and e2 at x = 3 (model 1),
// symmetry faces elsewhere.
RadBlock line_plates(double e1, double e2) {
  return {{3, 2, 2}, {0, 0, 0}, {3, 2, 2},
          {face(kFaceWall, 1, 0, 1, 2, 1, 2, e1), face(kFaceWall, -1, 3, 1, 2, 1, 2, e2),
           face(kFaceSymm, 2, 0, 1, 2, 1, 3), face(kFaceSymm, -2, 2, 1, 2, 1, 3), face(kFaceSymm, 3, 0, 1, 3, 1, 2),
           face(kFaceSymm, -3, 2, 1, 3, 1, 2)},
          {}};
}

// The same box with radiation surfaces on the two walls only (model 2).
RadBlock surface_plates(double e1, double e2) {
  return {{3, 2, 2}, {0, 0, 0}, {3, 2, 2},
          {face(kFaceRadsrf, 1, 0, 1, 2, 1, 2, e1), face(kFaceRadsrf, -1, 3, 1, 2, 1, 2, e2)}, {}};
}

struct Plates {
  double e1, e2;
};
const Plates kPlates[] = {{1.0, 1.0}, {0.8, 0.3}, {0.1, 0.1}};

TEST(RadiationExchange, BothModelsGiveTheGreyTwoPlateExchange) {
  for (const Plates& c : kPlates)
    for (int model : {1, 2}) {
      SCOPED_TRACE("model " + std::to_string(model) + ", emissivities " + std::to_string(c.e1) + " " +
                   std::to_string(c.e2));
      const RadBlock b = model == 1 ? line_plates(c.e1, c.e2) : surface_plates(c.e1, c.e2);
      Build_RadModel({b}, 1.0);
      Set_FaceT(b.faces[0], 300.0);
      Set_FaceT(b.faces[1], 400.0);
      if (model == 1) {
        Rad_Exch_Lines();
      } else {
        capture([] { Rad_ViewFactors(); });  // scales the 0.2 sums of the pair to 1
        Rad_Radiosity();
      }
      const double q = grey_plates(300, 400, c.e1, c.e2);
      for (int j = 1; j <= 2; ++j)
        for (int k = 1; k <= 2; ++k) {
          EXPECT_NEAR(Wall_Gain(1, j, k, 0), q, 1e-9 * std::abs(q));
          EXPECT_NEAR(Wall_Gain(3, j, k, 1), -q, 1e-9 * std::abs(q));
          // Linearised with the pair's coefficient (model 1) or with the surface's own sigma eps (model 2).
          const double coef = model == 1 ? q / (std::pow(400.0, 4) - std::pow(300.0, 4)) : kSigma * c.e1;
          EXPECT_NEAR(Get_Sp(1, j, k, 0), -4 * coef * std::pow(300.0, 3), 1e-9 * coef * std::pow(300.0, 3));
        }
      if (model == 2) {
        // Radiosities of infinite plates: each gains what the other sends minus what it sends.
        const RadiationResults r = Rad_Results();
        EXPECT_NEAR(r.radiosity(2) - r.radiosity(1), q, 1e-9 * std::abs(q));
        EXPECT_NEAR(r.radiosity(2), kSigma * std::pow(400.0, 4) - (1 - c.e2) / c.e2 * q, 1e-9 * std::abs(q));
      }
    }
}

RadFace inward(int orient, int plane, int a2, int b2, double e) { return face(kFaceRadsrf, orient, plane, 1, a2, 1, b2, e); }

// A 1 x 2 x 3 box of six radiation surfaces with the given emissivities.
RadBlock surface_box(const double e[6]) {
  return {{2, 2, 3}, {0, 0, 0}, {1, 2, 3},
          {inward(1, 0, 2, 3, e[0]), inward(-1, 2, 2, 3, e[1]), inward(2, 0, 3, 2, e[2]), inward(-2, 2, 3, 2, e[3]),
           inward(3, 0, 2, 2, e[4]), inward(-3, 3, 2, 2, e[5])},
          {}};
}

// Visits every cell face of the box's surfaces with its area.
template <typename Visit>
void for_box_faces(const RadBlock& b, Visit visit) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[1];
  const OffsetVector<double>* w[3] = {&m.dx, &m.dy, &m.dz};
  for (std::size_t n = 0; n < b.faces.size(); ++n) {
    const RadFace& f = b.faces[n];
    const int axis = std::abs(f.orient) - 1;
    for (int u = f.a1; u <= f.a2; ++u)
      for (int v = f.b1; v <= f.b2; ++v) {
        int at[3];
        at[axis] = f.orient > 0 ? f.plane + 1 : f.plane;
        at[(axis + 1) % 3] = u;
        at[(axis + 2) % 3] = v;
        visit(n, at, 2 * axis + (f.orient > 0 ? 0 : 1), (*w[(axis + 1) % 3])[u] * (*w[(axis + 2) % 3])[v]);
      }
  }
}

TEST(RadiationExchange, AnIsothermalClosedBoxExchangesNothing) {
  const double e[6] = {0.9, 0.5, 0.2, 1.0, 0.7, 0.35};
  const RadBlock b = surface_box(e);
  Build_RadModel({b}, 0.5);
  for (const RadFace& f : b.faces) Set_FaceT(f, 350.0);
  capture([] { Rad_ViewFactors(); });
  Rad_Radiosity();
  for_box_faces(b, [&](std::size_t n, const int* at, int s, double) {
    const double T = 350.0;
    EXPECT_NEAR(Wall_Gain(at[0], at[1], at[2], s), 0.0, 1e-9 * kSigma * std::pow(T, 4));
    EXPECT_NEAR(Get_Sc(at[0], at[1], at[2], s), 4 * kSigma * e[n] * std::pow(T, 4), 1e-9 * kSigma * std::pow(T, 4));
    EXPECT_NEAR(Get_Sp(at[0], at[1], at[2], s), -4 * kSigma * e[n] * std::pow(T, 3), 1e-9 * kSigma * std::pow(T, 3));
  });
}

TEST(RadiationExchange, AClosedBoxConservesEnergyForAnyTemperaturesAndEmissivities) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> emissivity(0.05, 1.0), kelvin(250.0, 600.0);
  for (int trial = 0; trial < 3; ++trial) {
    double e[6];
    for (double& x : e) x = emissivity(random);
    const RadBlock b = surface_box(e);
    Build_RadModel({b}, 0.5);
    for_box_faces(b, [&](std::size_t, const int* at, int s, double) { Set_WallT(at[0], at[1], at[2], s, kelvin(random)); });
    capture([] { Rad_ViewFactors(); });
    Rad_Radiosity();
    double net = 0, gross = 0;
    for_box_faces(b, [&](std::size_t, const int* at, int s, double area) {
      const double q = Wall_Gain(at[0], at[1], at[2], s);
      net += area * q;
      gross += area * std::abs(q);
    });
    EXPECT_GT(gross, 1.0);
    EXPECT_NEAR(net, 0.0, 1e-9 * gross) << "trial " << trial;
  }
}

TEST(RadiationExchange, AnOpeningWithASkyTemperatureRadiatesAtIt) {
  const double e[6] = {1, 1, 1, 1, 1, 1};
  RadBlock b = surface_box(e);
  // The top surface lies on an opening whose wall temperature (500 K) is not what it radiates at.
  b.faces.push_back(face(kFaceOpen, -3, 3, 1, 2, 1, 2));
  Build_RadModel({b}, 0.5);
  opens().use_skyT_OPEN(1, 1) = true;
  opens().skyT_OPEN(1, 1) = 250.0;
  for (const RadFace& f : b.faces) Set_FaceT(f, 250.0);
  Set_FaceT(b.faces[6], 500.0);
  capture([] { Rad_ViewFactors(); });
  Rad_Radiosity();
  EXPECT_DOUBLE_EQ(radiation_tables().RadT4[6], std::pow(250.0, 4));
  for_box_faces(b, [&](std::size_t, const int* at, int s, double) {
    // Every face is at 250 K as radiation sees it: no exchange; the sky's gain is taken at 250 K.
    const double q = Get_Sc(at[0], at[1], at[2], s) + Get_Sp(at[0], at[1], at[2], s) * 250.0;
    EXPECT_NEAR(q, 0.0, 1e-9 * kSigma * std::pow(250.0, 4));
  });
}

// Model 1 on a 4-cell line (1 x 1 x 1 cubes) between walls at x = 0 (300 K) and x = 4 (400 K) with
// what lies between; the other sides are symmetry faces.
RadBlock line4(double e_low, double e_high, std::vector<RadFace> inner = {}, std::vector<RadBody> bodies = {}) {
  RadBlock b{{4, 1, 1}, {0, 0, 0}, {4, 1, 1},
             {face(kFaceWall, 1, 0, 1, 1, 1, 1, e_low), face(kFaceWall, -1, 4, 1, 1, 1, 1, e_high),
              face(kFaceSymm, 2, 0, 1, 1, 1, 4), face(kFaceSymm, -2, 1, 1, 1, 1, 4), face(kFaceSymm, 3, 0, 1, 4, 1, 1),
              face(kFaceSymm, -3, 1, 1, 4, 1, 1)},
             bodies};
  for (const RadFace& f : inner) b.faces.push_back(f);
  return b;
}

RadBlock symmetry_end() {
  RadBlock b = line4(1, 1);
  b.faces[1].kind = kFaceSymm;
  return b;
}

void walls_at_300_400() {
  Set_WallT(1, 1, 1, 0, 300.0);
  Set_WallT(4, 1, 1, 1, 400.0);
}

TEST(RadiationExchange, ModelOneRunsEndAndPassWhereTheyShould) {
  struct Case {
    const char* what;
    RadBlock block;
    std::array<double, 2> inner_T;  // wall temperatures of cells 2 (high x) and 3 (low x)
    double q_low, q_high;           // gains at x = 0 and x = 4
    double q_inner_low, q_inner_high;  // gains of cell 2 (high x) and cell 3 (low x) faces
  };
  const double black = grey_plates(300, 400, 1, 1);
  const Case cases[] = {
      {"a plate between fluid cells ends one run and starts the next with its two emissivities",
       line4(0.9, 0.6, {face(kFacePlate, 1, 2, 1, 1, 1, 1, 0.4, 0.7)}), {320, 380},
       grey_plates(300, 320, 0.9, 0.4), -grey_plates(380, 400, 0.7, 0.6), -grey_plates(300, 320, 0.9, 0.4),
       grey_plates(380, 400, 0.7, 0.6)},
      {"a transparent solid is crossed", line4(1, 1, {}, {{kCellSolid, 2, 3, 1, 1, 1, 1, 4, 0.5}}), {0, 0}, black,
       -black, 0, 0},
      {"an opaque solid ends the runs with its emissivity", line4(1, 1, {}, {{kCellSolid, 3, 3, 1, 1, 1, 1, 2, 0.5}}),
       {350, 0}, grey_plates(300, 350, 1, 0.5), 0, -grey_plates(300, 350, 1, 0.5), 0},
      {"a symmetry face at the end all but stops the exchange", symmetry_end(), {0, 0}, grey_plates(300, 400, 1, 1e-5),
       -grey_plates(300, 400, 1, 1e-5), 0, 0},
      {"an inner symmetry face is crossed", line4(1, 1, {face(kFaceSymm, 1, 2, 1, 1, 1, 1)}), {0, 0}, black, -black, 0,
       0},
      {"an inner fan face ending a run is black",
       line4(0.5, 0.5, {face(kFaceFan, 1, 1, 1, 1, 1, 1)}, {{kCellCovered, 1, 1, 1, 1, 1, 1}}), {0, 0}, 0,
       -grey_plates(300, 400, 1, 0.5), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build_RadModel({c.block}, 1.0);
    walls_at_300_400();
    if (c.inner_T[0] > 0) Set_WallT(2, 1, 1, 1, c.inner_T[0]);
    if (c.inner_T[1] > 0) Set_WallT(3, 1, 1, 0, c.inner_T[1]);
    if (std::string(c.what).find("fan") != std::string::npos) Set_WallT(2, 1, 1, 0, 300.0);
    Rad_Exch_Lines();
    const double tol = 1e-9 * std::abs(black);
    if (std::string(c.what).find("fan") != std::string::npos) {
      EXPECT_NEAR(Wall_Gain(2, 1, 1, 0), -c.q_high, tol);  // the fan side at 300 K
      EXPECT_NEAR(Wall_Gain(4, 1, 1, 1), c.q_high, tol);
      continue;
    }
    EXPECT_NEAR(Wall_Gain(1, 1, 1, 0), c.q_low, tol);
    if (c.q_high != 0) { EXPECT_NEAR(Wall_Gain(4, 1, 1, 1), c.q_high, tol); }
    if (c.q_inner_low != 0) { EXPECT_NEAR(Wall_Gain(2, 1, 1, 1), c.q_inner_low, tol); }
    if (c.q_inner_high != 0) { EXPECT_NEAR(Wall_Gain(3, 1, 1, 0), c.q_inner_high, tol); }
  }
}

TEST(RadiationExchange, ModelOneOpeningsExchangeWithTheirSkyTemperature) {
  RadBlock b = line4(1, 1);
  b.faces[0] = face(kFaceOpen, 1, 0, 1, 1, 1, 1);
  Build_RadModel({b}, 1.0);
  walls_at_300_400();  // the opening's own wall temperature: 300 K
  opens().use_skyT_OPEN(1, 1) = true;
  opens().skyT_OPEN(1, 1) = 3.0;
  Rad_Exch_Lines();
  const double q = grey_plates(3, 400, 1, 1);
  EXPECT_NEAR(Get_Sc(1, 1, 1, 0) + Get_Sp(1, 1, 1, 0) * 3.0, q, 1e-9 * q);
  EXPECT_NEAR(Wall_Gain(4, 1, 1, 1), -q, 1e-9 * q);
}

TEST(RadiationExchange, AnEndFaceWithoutEmissivityStopsWithItsCodes) {
  RadBlock b = line4(1, 1);
  b.faces[0].kind = kFaceHole;  // x = 0 left without a face element that radiates
  Build_RadModel({b}, 1.0);
  walls_at_300_400();
  std::string out;
  EXPECT_EQ(stop_status([] { Rad_Exch_Lines(); }, &out), Exit_Status_For(51));
  EXPECT_EQ(out, "Erro! emis = 0.    0    1    1    0    1    1    1    1    0    0\n >>>>> Internal solver error #  51\n");
}

TEST(RadiationExchange, ChangeMeasureIsOneOnTheFirstIterationThenFollowsTheFluxes) {
  for (int model : {1, 2}) {
    SCOPED_TRACE("model " + std::to_string(model));
    const RadBlock b = model == 1 ? line_plates(0.8, 0.3) : surface_plates(0.8, 0.3);
    Build_RadModel({b}, 1.0);
    Set_FaceT(b.faces[0], 300.0);
    Set_FaceT(b.faces[1], 400.0);
    if (model == 2) capture([] { Rad_ViewFactors(); });
    auto step = [&] { model == 1 ? Rad_Exch_Lines() : void(Rad_Radiosity()); };
    step();
    EXPECT_EQ(radiation_state().RadResidual, 1.0);
    run_state().IterCount = 2;
    step();  // the same temperatures: the fluxes did not change
    EXPECT_NEAR(radiation_state().RadResidual, 0.0, 1e-12);  // round-off of the linearisation only
    Set_FaceT(b.faces[0], 350.0);
    step();
    EXPECT_GT(radiation_state().RadResidual, 0.0);
  }
}

}  // namespace
