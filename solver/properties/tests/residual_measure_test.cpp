// The maximum-norm residual measure of the momentum equations: the first largest magnitude in
// storage order (ghost layer included, NaN never wins), normalised by V^2 / L with L the
// diagonal of block 1 (3 x 4 x 12: 13, or 3 x 12 in a 2-D model: sqrt(153)).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "errors/placeholder_notice.hpp"
#include "properties/residual_measure.hpp"
#include "state/control_table.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

using namespace solver;

namespace {

void make_block() {
  solver::testing::TestModel({{{0.0, 1.0, 2.0, 3.0}, {0.0, 2.0, 4.0}, {0.0, 6.0, 12.0}}}).build();
  reset_task();
  task().V_scale = 2.0;
  task().ThreeDim = true;
  AllocateControl();
}

PoolView field() { return Field(DoubleArray::delta_u, 1); }

}  // namespace

TEST(ResidualMeasure, MaximumNormOfMomentum) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    double value;  // stored measure
    std::array<int, 3> cell;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"zero field", [] {}, 0.0, {0, 0, 0}},
      {"negative maximum", [] { field()(2, 1, 1) = -5.2; }, 5.2 * 13.0 / 4.0, {2, 1, 1}},
      {"in the ghost layer", [] { field()(1, 1, 1) = 1.0, field()(4, 3, 3) = 2.0; }, 2.0 * 13.0 / 4.0, {4, 3, 3}},
      {"tie: first in storage order", [] { field()(3, 1, 2) = 1.5, field()(1, 2, 2) = -1.5; }, 1.5 * 13.0 / 4.0,
       {3, 1, 2}},
      {"NaN never wins", [=] { field()(0, 0, 0) = nan, field()(2, 2, 2) = 0.5; }, 0.5 * 13.0 / 4.0, {2, 2, 2}},
      {"2-D model", [] { task().ThreeDim = false, field()(1, 1, 1) = 4.0; }, 4.0 * std::sqrt(153.0) / 4.0, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_block();
    c.setup();
    Calc_MaxRHS(field(), 2, 2);
    const ControlTable& t = control();
    EXPECT_NEAR(t.MaxRHS(2, 2, 1), c.value, 1e-14 * (1.0 + c.value));
    EXPECT_EQ(t.MaxRHS_I(2, 2, 1), c.cell[0]);
    EXPECT_EQ(t.MaxRHS_J(2, 2, 1), c.cell[1]);
    EXPECT_EQ(t.MaxRHS_K(2, 2, 1), c.cell[2]);
    EXPECT_EQ(t.MaxRHS(2, 1, 1), 0.0);  // the other stage untouched
    EXPECT_EQ(t.MaxRHS(3, 2, 1), 0.0);  // and the other equations
  }
}

// The region-mean measure is not built yet: a run over it must say so (once), not pass a
// silent zero off as a converged residual.
TEST(ResidualMeasure, MeasureNotBuiltAnnouncesItselfOnce) {
  make_block();
  reset_placeholder_notices();
  task().CheckMethod = 1;
  field()(2, 1, 1) = 3.0;
  const auto run = solver::testing::capture([] {
    Calc_MaxRHS(field(), 3, 2);
    Calc_MaxRHS(field(), 3, 2);
  });
  EXPECT_FALSE(run.stopped);
  const std::string notice = "  [placeholder] Calc_MaxRHS:";
  const auto first = run.out.find(notice);
  ASSERT_NE(first, std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(notice, first + 1), std::string::npos) << run.out;
}
