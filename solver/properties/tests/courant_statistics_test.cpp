// The two Courant lines of a transient step, from velocities set by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "codes/code_word.hpp"
#include "core/run_module.hpp"
#include "errors/console.hpp"
#include "properties/time_step.hpp"
#include "state/task_params.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

class CourantStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    Renew_RunModules();
    time_step_state().StepFactor = 1.0;
  }
  void TearDown() override { Renew_RunModules(); }

  static std::string printed() {
    std::ostringstream out;
    ConsoleRedirect redirect(out);
    Print_CFL();
    return out.str();
  }
};

TEST_F(CourantStatistics, LargestPlaceAndMean) {
  // Two cells along x, centres (0.1, 0.02, 0.3) and (0.3, 0.02, 0.3), equal volumes.
  testing::TestModel({{{0, 0.2, 0.4}, {0, 0.04}, {0, 0.6}}}).build();
  time_step_state().StepFactor = 0.5;
  auto u = Field(DoubleArray::u);
  u(0, 1, 1) = 0.2, u(1, 1, 1) = 0.2, u(2, 1, 1) = -0.2;  // C = 0.2 x 0.5 / 0.2 and 0
  EXPECT_EQ(printed(),
            "\n"
            "  CFL (max (x,y,z), avr):  5.00E-01  (  1.00E-01,  2.00E-02,  3.00E-01)  2.50E-01\n"
            "  CFL (5 distr, %): 50.0  0.0  0.0  0.0 50.0\n");
}

TEST_F(CourantStatistics, AtRestEverythingIsInTheFirstBand) {
  testing::TestModel().box({3, 2, 2}).build();
  EXPECT_EQ(printed(),
            "\n"
            "  CFL (max (x,y,z), avr):  0.00E+00  (  0.00E+00,  0.00E+00,  0.00E+00)  0.00E+00\n"
            "  CFL (5 distr, %):100.0  0.0  0.0  0.0  0.0\n");
}

TEST_F(CourantStatistics, TiesBandEdgesAndCellsThatDoNotCount) {
  // Unit cells along x: C = 0.625, 0.5 (exactly 0.8 of the largest: band 4, not 5), 0.625 (a
  // tie: the first cell keeps the place), a solid cell (C 0.4375 if it counted) and a porous
  // cell that moves only along z (C = 0.25: band 2, since 0.25 is not above 0.4 x 0.625).
  testing::TestModel().box({5, 1, 1}, {0, 0, 0}, {5, 1, 1}).build();
  auto u = Field(DoubleArray::u);
  u(0, 1, 1) = 0.625, u(1, 1, 1) = 0.625, u(2, 1, 1) = 0.375, u(3, 1, 1) = 0.875;
  IntField(IntArray::idCell)(4, 1, 1) = Make_Code(kCellSolid, 1);
  IntField(IntArray::idCell)(5, 1, 1) = Make_Code(kCellPorous, 1);
  auto w = Field(DoubleArray::w);
  w(5, 1, 0) = 0.25, w(5, 1, 1) = 0.25;
  EXPECT_EQ(printed(),
            "\n"
            "  CFL (max (x,y,z), avr):  6.25E-01  (  5.00E-01,  5.00E-01,  5.00E-01)  5.00E-01\n"
            "  CFL (5 distr, %):  0.0 25.0  0.0 25.0 50.0\n");
}

TEST_F(CourantStatistics, NoFluidPrintsNothing) {
  testing::TestModel().box({1, 1, 1}).build();
  IntField(IntArray::idCell)(1, 1, 1) = Make_Code(kCellSolid, 1);
  EXPECT_EQ(printed(), "");
}

}  // namespace
}  // namespace solver
