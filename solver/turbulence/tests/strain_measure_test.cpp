// The strain measures of the subgrid models: analytic velocity fields on small blocks, wall
// sides, and the eddy viscosity of the algebraic model.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "state/grid_metrics.hpp"
#include "state/task_params.hpp"
#include "stores/bnd_deriv.hpp"
#include "turbulence/strain_measure.hpp"
#include "turbulence/tests/turb_model.hpp"
#include "turbulence/turbulent_transport.hpp"

namespace solver {
namespace {

using testing::Build_TurbModel;
using testing::Faces;
using testing::TurbBlock;
using testing::TurbFace;

constexpr double kGamma = 3.0;


void shear_in_y() {
  testing::Set_FaceField(DoubleArray::u, 0, [](double, double y, double) { return kGamma * y; });
}

TEST(StrainMeasure, LinearShearGivesGammaSquared) {
  Build_TurbModel({testing::Cube(5)}, 2);
  shear_in_y();
  EXPECT_NEAR(Coef_SGS_K(3, 3, 3, 1.0), kGamma * kGamma, 1e-4);
  EXPECT_NEAR(Turb_StrainRate(3, 3, 3), kGamma * kGamma, 1e-4);
  // A uniform stream has no strain.
  testing::Set_Everywhere(DoubleArray::u, 2.0);
  testing::Set_Everywhere(DoubleArray::w, -1.0);
  EXPECT_NEAR(Coef_SGS_K(3, 3, 3, 1.0), 0.0, 1e-12);
}

TEST(StrainMeasure, PureStretchGivesTwiceTheNormalRates) {
  Build_TurbModel({testing::Cube(5)}, 2);
  // u = a x, w = -a z: normal rates a and -a, no shear.
  testing::Set_FaceField(DoubleArray::u, 0, [](double x, double, double) { return 2.0 * x; });
  testing::Set_FaceField(DoubleArray::w, 2, [](double, double, double z) { return -2.0 * z; });
  EXPECT_NEAR(Coef_SGS_K(3, 3, 3, 1.0), 2.0 * (4.0 + 4.0), 1e-4);
}

// The cell next to the low y boundary of a sheared block, by the kind of that boundary face.
TEST(StrainMeasure, BoundarySidesOfTheShear) {
  struct Case {
    const char* name;
    std::int32_t kind;
    bool extr3;
    double expected;  // in units of gamma^2
  };
  const Case cases[] = {
      {"symmetry: no cross derivatives", kFaceSymm, false, 0.5},
      {"opening, zero gradient: the face value is the cell's", kFaceOpen, false, 0.5},
      {"opening, linear extrapolation and second-order derivative", kFaceOpen, true, 1.0},
  };
  for (const Case& c : cases) {
    TurbBlock b = testing::Cube(5);
    b.faces = {{c.kind, 2, 0, 1, 5, 1, 5}};  // y faces: ranges k then i
    Build_TurbModel({b}, 2);
    testing::Set_BoundaryOrder(c.extr3);
    shear_in_y();
    EXPECT_NEAR(Coef_SGS_K(3, 1, 3, 1.0), c.expected * kGamma * kGamma, 1e-4) << c.name;
  }
}

TEST(StrainMeasure, WallCellsUseTheWallShear) {
  // A fluid cell between two solids along x with a wall below it: (tx/m)^2 twice plus (ty/m)^2.
  TurbBlock b = testing::Cube(3);
  b.bodies = {{kCellSolid, 1, 1, 2, 2, 2, 2}, {kCellSolid, 3, 3, 2, 2, 2, 2}};
  b.faces = {{kFaceWall, 2, 1, 2, 2, 2, 2}};
  Build_TurbModel({b}, 2);
  shear_in_y();
  Field(DoubleArray::stressX)(2, 2, 2) = 0.3;
  Field(DoubleArray::stressY)(2, 2, 2) = 0.4;
  const double m = 2e-5;
  const double shear = 2 * std::pow(0.3 / m, 2) + std::pow(0.4 / m, 2);
  EXPECT_NEAR(Coef_SGS_K(2, 2, 2, m), shear, 1e-6 * shear);
  EXPECT_NEAR(Turb_StrainRate(2, 2, 2), -(2 * 0.09 + 0.16), 1e-6);
}

TEST(AlgebraicModel, EddyViscosityOfShearAndWall) {
  TurbBlock b = testing::Cube(4);
  b.bodies = {{kCellSolid, 1, 1, 1, 4, 1, 4}};
  Build_TurbModel({b}, 1);
  task().Turb_level = 1e-5;
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  shear_in_y();
  const double cs = task().Turb_AM_C * 0.1;  // cube root of a 0.1 m cube
  EXPECT_NEAR(Turb_AlgebraicMuT(3, 2, 2), 1.2 * cs * cs * kGamma / std::numbers::sqrt2 + 1.2 * 1e-5, 1e-8);
  // Beside the solid: sqrt(rho (Cs D)^2 tau / sqrt 2) + rho Turb_level.
  Field(DoubleArray::stressX)(2, 2, 2) = 0.5;
  EXPECT_NEAR(Turb_AlgebraicMuT(2, 2, 2), std::sqrt(1.2 * cs * cs * 0.5 / std::numbers::sqrt2) + 1.2e-5, 1e-8);
  // A coarse filter: the model's mean cell width for every cell.
  task().CoarseGridTurb = true;
  const double coarse = task().Turb_AM_C * cell_stats().dMean;
  EXPECT_NEAR(Turb_AlgebraicMuT(3, 2, 2), 1.2 * coarse * coarse * kGamma / std::numbers::sqrt2 + 1.2e-5, 1e-8);
}

}  // namespace
}  // namespace solver
