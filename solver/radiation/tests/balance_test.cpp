// Radiative face fluxes of the heat-balance print under both models.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "marking/wall_table.hpp"
#include "radiation/radiation.hpp"
#include "state/radiation_tables.hpp"
#include "radiation/tests/rad_model.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/pool_tolerance.hpp"

using namespace solver;
using namespace solver::testing;

namespace {

constexpr double kStefanBoltzmann = 5.67e-8;
constexpr double kBefore = 5.0;  // what the caller's arrays hold before the call

RadFace rad_face(std::int32_t kind, int orient, int plane, int a1, int a2, int b1, int b2, double e = 1.0) {
  return {kind, orient, plane, a1, a2, b1, b2, e};
}

struct Fluxes {
  PoolView Q[3], QR[3];
  void call() const { Rad_Balance(Q[0], Q[1], Q[2], QR[0], QR[1], QR[2]); }
};

// The caller's arrays: Q in q_x .. q_z, QR in conv_X .. conv_Z, all at kBefore.
Fluxes flux_arrays() {
  Fluxes f{{Field(DoubleArray::q_x), Field(DoubleArray::q_y), Field(DoubleArray::q_z)},
           {Field(DoubleArray::conv_X), Field(DoubleArray::conv_Y), Field(DoubleArray::conv_Z)}};
  for (const PoolView& v : f.Q) std::fill_n(v.data(), v.size(), kBefore);
  for (const PoolView& v : f.QR) std::fill_n(v.data(), v.size(), kBefore);
  return f;
}

// A 4 x 1 x 1 line with a hot wall (400 K) at x = 0, a cold one (300 K) at x = 4, an opaque solid
// in cell 4 and symmetry faces around.
RadBlock hot_cold_line() {
  return {{4, 1, 1}, {0, 0, 0}, {4, 1, 1},
          {rad_face(kFaceWall, 1, 0, 1, 1, 1, 1, 0.8), rad_face(kFaceWall, -1, 4, 1, 1, 1, 1, 0.8), rad_face(kFaceSymm, 2, 0, 1, 1, 1, 4),
           rad_face(kFaceSymm, -2, 1, 1, 1, 1, 4), rad_face(kFaceSymm, 3, 0, 1, 4, 1, 1), rad_face(kFaceSymm, -3, 1, 1, 4, 1, 1)},
          {{kCellSolid, 4, 4, 1, 1, 1, 1, 2, 0.6}}};
}

TEST(RadiationBalance, ModelOneCarriesOneFluxAlongTheWholeRunFromHotToCold) {
  Build_RadModel({hot_cold_line()}, 1.0);
  task().Rad_Model = 1;
  Set_WallT(1, 1, 1, 0, 400.0);
  Set_WallT(3, 1, 1, 1, 300.0);  // the solid's face, which ends the run
  Rad_Exch_Lines();
  const Fluxes f = flux_arrays();
  f.call();
  const double q = kStefanBoltzmann * (std::pow(400.0, 4) - std::pow(300.0, 4)) / (1 / 0.8 + 1 / 0.6 - 1);
  for (int i = 0; i <= 3; ++i) {  // the faces from x = 0 to the solid, both ends included
    EXPECT_NEAR(f.QR[0](i, 1, 1), q, pool_tolerance(q, 1e-9 * q)) << i;
    EXPECT_NEAR(f.Q[0](i, 1, 1), kBefore + q, pool_tolerance(kBefore + q, 1e-9 * q)) << i;
  }
  EXPECT_EQ(f.QR[0](4, 1, 1), kBefore);  // the outer face of the solid: no run reaches it
  EXPECT_EQ(f.Q[0](4, 1, 1), kBefore);
}

TEST(RadiationBalance, ModelTwoFluxPointsAgainstTheSurfaceThatGains) {
  // Two unit radiation surfaces facing each other across 1 m: the one at x = 1 faces -x and is cold.
  const RadBlock b{{1, 1, 1}, {0, 0, 0}, {1, 1, 1},
                   {rad_face(kFaceRadsrf, 1, 0, 1, 1, 1, 1, 0.9), rad_face(kFaceRadsrf, -1, 1, 1, 1, 1, 1, 0.5)}, {}};
  Build_RadModel({b}, 1.0);
  task().Rad_Model = 2;
  Set_FaceT(b.faces[0], 450.0);
  Set_FaceT(b.faces[1], 300.0);
  capture([] { Rad_ViewFactors(); });
  Rad_Radiosity();
  const Fluxes f = flux_arrays();
  f.call();
  const double h = kStefanBoltzmann * (std::pow(450.0, 4) - std::pow(300.0, 4)) / (1 / 0.9 + 1 / 0.5 - 1);
  // The fluxes are stored at the pool's width; the balance below is summed in doubles.
  EXPECT_NEAR(f.QR[0](1, 1, 1), h, pool_tolerance(h, 1e-9 * h));  // the cold surface's face: heat flows along +x into it
  EXPECT_NEAR(f.QR[0](0, 1, 1), h, pool_tolerance(h, 1e-9 * h));  // the hot one loses h facing +x
  EXPECT_NEAR(f.Q[0](1, 1, 1), kBefore + h, pool_tolerance(kBefore + h, 1e-9 * h));
  EXPECT_EQ(f.QR[1](1, 0, 1), kBefore);  // faces of no surface keep their values
  EXPECT_NEAR(radiation_tables().RadBalanceTotal, 0.0, 1e-9 * h);  // what one gains the other loses
}

TEST(RadiationBalance, NoRadiationModelChangesNothing) {
  Build_RadModel({hot_cold_line()}, 1.0);
  task().Rad_Model = 1;
  Set_WallT(1, 1, 1, 0, 400.0);
  Rad_Exch_Lines();
  task().Rad_Model = 0;
  const Fluxes f = flux_arrays();
  f.call();
  for (int a = 0; a < 3; ++a) {
    for (std::int64_t n = 0; n < f.Q[a].size(); ++n) ASSERT_EQ(f.Q[a].data()[n], kBefore);
    for (std::int64_t n = 0; n < f.QR[a].size(); ++n) ASSERT_EQ(f.QR[a].data()[n], kBefore);
  }
}

TEST(RadiationBalance, ModelTwoTotalIsTheSumOverBlocksInWhateverOrderTheyCome) {
  // Two separate unit cells, each with one radiation surface whose gain is set by hand in the
  // wall table: 3 W into block 1's, 5 W into block 2's.
  const RadBlock one{{1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {rad_face(kFaceRadsrf, 1, 0, 1, 1, 1, 1)}, {}};
  const RadBlock two{{1, 1, 1}, {0, 0, 2}, {1, 1, 3}, {rad_face(kFaceRadsrf, 1, 0, 1, 1, 1, 1)}, {}};
  Build_RadModel({one, two}, 1.0);
  task().Rad_Model = 2;
  const double gain[3] = {0.0, 3.0, 5.0};
  for (std::int32_t ib : {1, 2}) {
    grid().CurBlock = ib;
    Select_Block(ib);
    Set_Sc(1, 1, 1, 0, gain[ib]);
    Set_Sp(1, 1, 1, 0, 0.0);
  }
  for (const auto& order : {std::array<std::int32_t, 2>{1, 2}, std::array<std::int32_t, 2>{2, 1}}) {
    for (std::int32_t ib : order) {
      grid().CurBlock = ib;
      Select_Block(ib);
      flux_arrays().call();
    }
    EXPECT_NEAR(radiation_tables().RadBalanceTotal, 8.0, 1e-12) << "blocks in order " << order[0] << ", " << order[1];
  }
}

}  // namespace
