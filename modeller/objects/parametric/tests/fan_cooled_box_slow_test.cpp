// The fan-cooled box with its axial fan and plate-fin sink, saved, opened and run to convergence
// by the built solver: with adiabatic walls the packages' power leaves with the air. Tens of
// seconds: labelled slow with the other converged box runs.
#include <gtest/gtest.h>

#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/objects/parametric/tests/box_run.hpp"

namespace modeller {
namespace {

TEST(FanCooledBoxWithParametricParts, ConvergesAndEveryWattLeavesWithTheAir) {
  RegisterParametricKinds();
  const parametric_testing::BoxRun r = parametric_testing::SaveOpenAndRun(2000);
  ASSERT_EQ(r.run.status, 0) << r.run.out;
  EXPECT_EQ(r.run.last_line(), " >>>>>  Case converged") << r.run.out.substr(r.run.out.size() > 3000 ? r.run.out.size() - 3000 : 0);
  EXPECT_NEAR(fan_box::PairValue(r.plot, "Outlet", 4), fan_box::kTotalPower, 0.01 * fan_box::kTotalPower);
}

}  // namespace
}  // namespace modeller
