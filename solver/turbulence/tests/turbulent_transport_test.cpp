// The turbulent part of the effective coefficients: eddy viscosity and conductivity of each
// model, the laminar base, and the near-wall damping of the subgrid models.
#include <gtest/gtest.h>

#include <cmath>

#include "media/moist_air.hpp"
#include "state/task_params.hpp"
#include "turbulence/spalart_allmaras.hpp"
#include "turbulence/tests/turb_model.hpp"
#include "turbulence/turbulent_transport.hpp"
#include "turbulence/wall_law.hpp"

namespace solver {
namespace {

using testing::Build_TurbModel;
using testing::Faces;
using testing::TurbBlock;

TurbBlock box(int ni, int nj, int nk) {
  return {Faces(ni, 0, 0.1 * ni), Faces(nj, 0, 0.1 * nj), Faces(nk, 0, 0.1 * nk), {}, {}};
}

void properties(double tu) {
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_Everywhere(DoubleArray::lam_GAS, 0.026);
  testing::Set_Everywhere(DoubleArray::tu, tu);
  testing::Set_Everywhere(DoubleArray::mu, 99.0);
  testing::Set_Everywhere(DoubleArray::lam, 99.0);
}

TEST(TurbulentTransport, LaminarBaseIsTheMolecularValuesExactly) {
  TurbBlock b = box(3, 3, 3);
  b.bodies = {{kCellCovered, 2, 2, 2, 2, 2, 2}};
  Build_TurbModel({b}, 0);
  properties(0.0);
  testing::Set_CellField(DoubleArray::mu_GAS, [](double x, double, double) { return 1.7e-5 + 1e-6 * x; });
  Effective_LaminarBase();
  Calc_TurbulentTransport(0);  // the laminar model adds nothing and touches no stress
  const auto mu = Field(DoubleArray::mu), mu_gas = Field(DoubleArray::mu_GAS), lam = Field(DoubleArray::lam);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(mu(i, 1, 1), mu_gas(i, 1, 1));
    EXPECT_EQ(lam(i, 3, 3), static_cast<PoolReal>(0.026));
  }
  EXPECT_EQ(mu(2, 2, 2), 99.0) << "a covered cell keeps its value";
  EXPECT_EQ(mu(0, 1, 1), 99.0) << "the outer layer is not written";
}

// One plain-fluid cell away from walls, per model: mu = mu_GAS + mu_t, lam = lam_GAS + Cp mu_t / Pr_t.
TEST(TurbulentTransport, EddyViscosityOfEachModel) {
  struct Case {
    std::int32_t model;
    double tu, mu_t;
  };
  const double chi = 0.02 * 1.2 / 1.8e-5, fv1 = chi * chi * chi / (chi * chi * chi + 357.911);
  const Case cases[] = {
      {2, 0.04, 0.05 * 1.2 * 0.2 * std::sqrt(0.03)},
      {3, 0.02, 1.2 * 0.02},
      {4, 0.02, 1.2 * 0.02},
      {5, 0.02, 1.2 * 0.02 * fv1},
      {6, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    Build_TurbModel({box(3, 3, 3)}, c.model);
    properties(c.tu);
    Calc_TurbulentTransport(c.model);
    const double mu = Field(DoubleArray::mu)(2, 2, 2), lam = Field(DoubleArray::lam)(2, 2, 2);
    EXPECT_NEAR(mu, 1.8e-5 + c.mu_t, 1e-6 * (1.8e-5 + c.mu_t)) << c.model;
    EXPECT_NEAR(lam, 0.026 + 1000.0 * c.mu_t / 0.9, 1e-6 * (0.026 + 1000.0 * c.mu_t / 0.9)) << c.model;
  }
}

// Two-cell and one-cell gaps between solids along x, with a strong tangential flow so that the
// wall law takes its logarithmic branch: the two-cell gap is damped at both ends, the one-cell
// gap not at all (along x).
TEST(TurbulentTransport, SubgridDampingNextToWalls) {
  TurbBlock b = box(6, 1, 1);
  b.y = Faces(1, 0, 10.0);
  b.z = Faces(1, 0, 10.0);
  b.bodies = {{kCellSolid, 1, 1, 1, 1, 1, 1}, {kCellSolid, 4, 4, 1, 1, 1, 1}, {kCellSolid, 6, 6, 1, 1, 1, 1}};
  Build_TurbModel({b}, 2);
  properties(1.0);
  // A cell Reynolds number of 150: just into the logarithmic branch, where the damping shows.
  const double speed = 150.0 * 1.5e-5 / 0.05;
  testing::Set_Everywhere(DoubleArray::w, speed);
  Calc_TurbulentTransport(2);
  const auto mu = Field(DoubleArray::mu);
  const auto flags = IntField(IntArray::Flags);
  const double dx = 0.1, diag = std::sqrt(0.01 + 100.0 + 100.0);
  const double mu_t = 0.05 * 1.2 * diag;
  const double re = 1.2 * speed * dx / (2.0 * 1.8e-5), F = 1.0 - std::exp(-re / 26.0);
  for (int i : {2, 3}) {
    EXPECT_EQ(flags(i, 1, 1) & 1, 1) << i;
    EXPECT_NEAR(mu(i, 1, 1), 1.8e-5 + mu_t * F, 1e-6 * mu_t) << i;
  }
  EXPECT_EQ(flags(5, 1, 1) & 1, 1);
  EXPECT_NEAR(mu(5, 1, 1), 1.8e-5 + mu_t, 1e-6 * mu_t) << "a run of one cell is not damped";
  EXPECT_LT(F, 1.0 - 1e-3);
}

TEST(TurbulentTransport, WallFunctionModelsAreNotDamped) {
  TurbBlock b = box(3, 1, 1);
  b.bodies = {{kCellSolid, 1, 1, 1, 1, 1, 1}};
  Build_TurbModel({b}, 4);
  properties(0.01);
  testing::Set_Everywhere(DoubleArray::w, 2.0);
  Calc_TurbulentTransport(4);
  EXPECT_NEAR(Field(DoubleArray::mu)(2, 1, 1), 1.8e-5 + 0.012, 1e-6 * 0.012);
  EXPECT_GT(Field(DoubleArray::stressX)(2, 1, 1), 0.0);
}

}  // namespace
}  // namespace solver
