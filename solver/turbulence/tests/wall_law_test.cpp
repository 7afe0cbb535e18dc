// The wall law of one cell (laminar and logarithmic branches, rough walls, the iteration
// stop) and the pass along x over a line with its end and inner-face rules, its cells formed once
// from the codes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "errors/console.hpp"
#include "elements/plates.hpp"
#include "errors/error_stop.hpp"
#include "state/task_params.hpp"
#include "turbulence/sa_cell_faces.hpp"
#include "turbulence/tests/turb_model.hpp"
#include "turbulence/wall_law.hpp"

namespace solver {
namespace {

using testing::Build_TurbModel;
using testing::Faces;
using testing::TurbBlock;

class WallLaw : public ::testing::Test {
 protected:
  void SetUp() override { Build_TurbModel({{Faces(2, 0, 1), Faces(1, 0, 1), Faces(1, 0, 1), {}, {}}}, 6); }
};

TEST_F(WallLaw, LaminarBelowTheCellReynoldsNumber) {
  const double mu = 1.8e-5, rho = 1.2, y = 0.005, nu = mu / rho;
  for (double re : {0.0, 1.0, 60.0, 130.6}) {
    const double U = re * nu / y;
    bool log_branch = true;
    EXPECT_DOUBLE_EQ(turbStress(U, y, mu, rho, 0.0, 7.0, log_branch), mu * U / y) << re;
    EXPECT_FALSE(log_branch) << re;
  }
}

TEST_F(WallLaw, LogarithmicLawAboveIt) {
  struct Case {
    double U, y, mu, rho, r, tau_old;
  };
  const Case cases[] = {
      {2.0, 0.005, 1.8e-5, 1.2, 0.0, 0.0},    {10.0, 0.02, 1.8e-5, 1.2, 0.0, 1.0},  {0.5, 0.05, 1.0e-3, 998.0, 0.0, 0.0},
      {30.0, 0.001, 1.8e-5, 1.2, 1e-4, 0.0},  {5.0, 0.01, 1.8e-5, 1.2, 2e-3, 0.3},  {0.4, 0.01, 1.8e-5, 1.2, 0.0, 50.0},
  };
  for (const Case& c : cases) {
    const double nu = c.mu / c.rho;
    ASSERT_GE(c.y * c.U / nu, kWallReynolds);
    bool log_branch = false;
    const double tau = turbStress(c.U, c.y, c.mu, c.rho, c.r, c.tau_old, log_branch);
    EXPECT_TRUE(log_branch);
    const double u = std::sqrt(tau / c.rho);
    EXPECT_GE(u, 11.43241 * nu / c.y * (1 - 1e-12));
    if (u > kWallYPlus * nu / c.y * (1 + 1e-9)) {
      const double law = std::log(9.8 * c.y / (nu / u + 0.3 * c.r)) / 0.42;
      EXPECT_NEAR(c.U / u, law, 1e-5 * law) << c.U << " " << c.y << " " << c.r;
    }
  }
}

TEST_F(WallLaw, SmallestFrictionVelocityJustAboveTheThreshold) {
  // At the threshold the laminar line and the floor meet: the stress never drops below
  // rho (11.43 nu / y)^2.
  const double mu = 1.8e-5, rho = 1.2, y = 0.01, nu = mu / rho;
  bool log_branch = false;
  const double tau = turbStress(130.7 * nu / y, y, mu, rho, 0.0, 0.0, log_branch);
  EXPECT_TRUE(log_branch);
  EXPECT_GE(tau, rho * std::pow(11.43241006962224 * nu / y, 2) * (1 - 1e-12));
}

TEST_F(WallLaw, FullyRoughLimit) {
  const double mu = 1.8e-5, rho = 1.2, y = 0.05, U = 20.0, r = 0.01;
  bool log_branch = false;
  const double u = std::sqrt(turbStress(U, y, mu, rho, r, 0.0, log_branch) / rho);
  const double rough = 0.42 * U / std::log(9.8 * y / (0.3 * r));
  EXPECT_NEAR(u, rough, 1e-3 * rough);
}

TEST_F(WallLaw, ModelThreeIsAlwaysLaminar) {
  task().TurbModel = 3;
  bool log_branch = true;
  EXPECT_DOUBLE_EQ(turbStress(50.0, 0.1, 1.8e-5, 1.2, 0.0, 0.0, log_branch), 1.8e-5 * 50.0 / 0.1);
  EXPECT_FALSE(log_branch);
}

TEST_F(WallLaw, NewtonLimitStopsTheRun) {
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  bool log_branch = false;
  EXPECT_THROW(turbStress(10.0, 0.02, 1.8e-5, 1.2, 0.0, 0.0, log_branch, 1), SolverExit);
  const std::string text = out.str();
  EXPECT_NE(text.find(" ERR 0004 (Sbr turbStress):\n Newton's iterations don't converge\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" >>>>> Internal solver error #  54"), std::string::npos) << text;
}

// A line of six cells along x: an opening at the low end, a plate with two roughnesses on face
// 2, a perforated plate on face 4, a wall at the high end. Only cells 2, 3, 4, 5 and 6 touch a
// wall of the law (cell 1 sits at the opening).
TEST(WallLawPass, EndsAndInnerFacesAlongX) {
  TurbBlock b{Faces(6, 0, 0.6), Faces(1, 0, 0.1), Faces(1, 0, 0.1), {}, {}};
  b.faces = {{kFaceOpen, 1, 0, 1, 1, 1, 1},
             {kFacePlate, 1, 2, 1, 1, 1, 1, 0.001, 0.004},
             {kFacePerf, 1, 4, 1, 1, 1, 1},
             {kFaceWall, 1, 6, 1, 1, 1, 1}};
  Build_TurbModel({b}, 6);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_Everywhere(DoubleArray::v, 3.0);
  testing::Set_Everywhere(DoubleArray::w, 4.0);
  testing::Set_Everywhere(DoubleArray::stressX, -1.0);  // marks the cells the pass leaves alone
  turbStress_X();
  const auto stress = Field(DoubleArray::stressX);
  const auto flags = IntField(IntArray::Flags);
  auto expected = [](double r) {
    bool log_branch = false;
    return turbStress(5.0, 0.05, 1.8e-5, 1.2, r, 0.0, log_branch);
  };
  EXPECT_EQ(stress(1, 1, 1), -1.0);
  EXPECT_EQ(flags(1, 1, 1), 0);
  EXPECT_NEAR(stress(2, 1, 1), expected(0.001), 1e-6 * expected(0.001));  // below the plate: its minus side
  EXPECT_NEAR(stress(3, 1, 1), expected(0.004), 1e-6 * expected(0.004));  // above it: the plus side
  EXPECT_NEAR(stress(4, 1, 1), expected(0.0), 1e-6 * expected(0.0));
  EXPECT_NEAR(stress(5, 1, 1), expected(0.0), 1e-6 * expected(0.0));
  EXPECT_NEAR(stress(6, 1, 1), expected(0.0), 1e-6 * expected(0.0));
  EXPECT_GT(expected(0.004), expected(0.001));
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(flags(i, 1, 1), 1) << i;
}

TEST(WallLawPass, OneCellBetweenSolidsAndCyclicEnds) {
  // Along x: solid, one fluid cell, solid; the cell takes the law at both ends. A cyclic line
  // with fluid end cells takes no stress at its ends.
  TurbBlock b{Faces(3, 0, 0.3), Faces(2, 0, 0.2), Faces(1, 0, 0.1), {}, {}};
  b.bodies = {{kCellSolid, 1, 1, 1, 1, 1, 1}, {kCellSolid, 3, 3, 1, 1, 1, 1}};
  b.faces = {{kFaceCyclic, 1, 0, 2, 2, 1, 1}, {kFaceCyclic, 1, 3, 2, 2, 1, 1}};
  Build_TurbModel({b}, 2);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_Everywhere(DoubleArray::v, 0.001);  // laminar: tau = mu U / y
  testing::Set_Everywhere(DoubleArray::stressX, -1.0);
  turbStress_X();
  const auto stress = Field(DoubleArray::stressX);
  EXPECT_NEAR(stress(2, 1, 1), 1.8e-5 * 0.001 / 0.05, 1e-12);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(stress(i, 2, 1), -1.0) << i;
}

// The cells of the law are formed once from the codes and kept until the codes may have changed:
// a perforated plate taken out of the line still has its cells take the law until
// Forget_CellFaces, and not after; a plate's roughness is read at every pass.
TEST(WallLawPass, CellsKeptUntilTheCodesMayHaveChanged) {
  TurbBlock b{Faces(6, 0, 0.6), Faces(1, 0, 0.1), Faces(1, 0, 0.1), {}, {}};
  b.faces = {{kFaceOpen, 1, 0, 1, 1, 1, 1},
             {kFacePlate, 1, 2, 1, 1, 1, 1, 0.001, 0.004},
             {kFacePerf, 1, 4, 1, 1, 1, 1},
             {kFaceWall, 1, 6, 1, 1, 1, 1}};
  Build_TurbModel({b}, 6);
  testing::Set_Everywhere(DoubleArray::rho, 1.2);
  testing::Set_Everywhere(DoubleArray::mu_GAS, 1.8e-5);
  testing::Set_Everywhere(DoubleArray::v, 3.0);
  testing::Set_Everywhere(DoubleArray::w, 4.0);
  const auto stress = Field(DoubleArray::stressX);
  auto pass = [&] {
    testing::Set_Everywhere(DoubleArray::stressX, -1.0);
    turbStress_X();
    std::vector<double> s;
    for (int i = 1; i <= 6; ++i) s.push_back(stress(i, 1, 1));
    return s;
  };
  const std::vector<double> with_plate = pass();
  for (int i = 2; i <= 6; ++i) EXPECT_GT(with_plate[static_cast<std::size_t>(i - 1)], 0.0) << i;
  IntField(IntArray::idFaceX)(4, 1, 1) = 0;
  EXPECT_EQ(pass(), with_plate) << "kept while the codes are said to hold";
  turb::Forget_CellFaces();
  const std::vector<double> without = pass();
  EXPECT_EQ(without[3], -1.0);  // cells 4 and 5 touch no wall now
  EXPECT_EQ(without[4], -1.0);
  for (int i : {2, 3, 6}) EXPECT_EQ(without[static_cast<std::size_t>(i - 1)], with_plate[static_cast<std::size_t>(i - 1)]) << i;
  plates().rghn_PLATE(1, 2, 1) = 0.01;
  const std::vector<double> rougher = pass();
  EXPECT_GT(rougher[2], without[2]) << "the plate's plus side read again";
  EXPECT_EQ(rougher[1], without[1]);
}

}  // namespace
}  // namespace solver
