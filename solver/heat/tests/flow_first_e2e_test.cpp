// A fluid of constant density solves its flow first: after a few passes with heat the run
// solves the flow alone until it has converged, then freezes it and solves the heat. The first
// heat step after that flow-only phase takes the pseudo time step 0.01, whatever the automatic
// control had reached before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

// The pass blocks of the console, each from one pass's residual line to the next; per block the
// value of its "SF:" line, or a negative value when the pass solved no heat.
std::vector<double> scale_factor_per_pass(const std::string& out) {
  std::vector<double> passes;
  std::size_t at = 0;
  const std::string mark = "\n  V (scale";
  while ((at = out.find(mark, at)) != std::string::npos) {
    const std::size_t next = out.find(mark, at + 1);
    const std::size_t sf = out.find("  SF:", at);
    passes.push_back(sf != std::string::npos && (next == std::string::npos || sf < next) ? std::atof(out.c_str() + sf + 5)
                                                                                        : -1.0);
    at += mark.size();
  }
  return passes;
}

TEST(FlowFirst, HeatRestartsWithTheStepOneHundredth) {
  FlowCase c({0.2, 0.02, 0.004}, {20, 8, 2});
  c.fluid(1.2, 1.8e-5);
  c.side(kSideXLow, fan_velocity(0.2)).side(kSideXHigh, opening(0.0));
  c.side(kSideYLow, heated_wall(10.0)).side(kSideYHigh, wall());
  c.side(kSideZLow, symmetry()).side(kSideZHigh, symmetry());
  c.task().ConvMode = 2;  // flow and heat from the start (mode 1 solves heat only on a settled flow)
  c.task().CheckMethod = 1;
  c.task().ConvergPrec = 1e-3;
  c.task().MIter = 600;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  const std::vector<double> sf = scale_factor_per_pass(r.out);
  // The first pass with heat, then the first pass with heat after a stretch without.
  std::size_t first = 0;
  while (first < sf.size() && sf[first] < 0.0) ++first;
  std::size_t restart = 0;
  for (std::size_t n = first + 1; n < sf.size() && restart == 0; ++n)
    if (sf[n] > 0.0 && sf[n - 1] < 0.0) restart = n;
  ASSERT_LT(first, sf.size()) << "no heat step";
  ASSERT_GT(restart, 0u) << "no flow-only phase between the heat steps";
  EXPECT_DOUBLE_EQ(sf[first], 0.001);
  EXPECT_DOUBLE_EQ(sf[restart], 0.01);
  EXPECT_NE(r.out.find(" >>>>>  Case converged"), std::string::npos);
}

}  // namespace
}  // namespace solver::testing
