// Boxes whose air enters through a face whose velocity a fan or a mass source fixes: a fan patch
// on a low or a high side of each axis, and a flow source inside the box, each blowing over a
// heated block to an opening on the far side. The cells just behind such a face used to swing
// between two states from pass to pass (their tangential velocities changing sign every pass)
// while the rest of the flow settled: their momentum residuals stayed at 2 to 8 times the
// precision for thousands of passes and the run never met its convergence test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "marking/saved_fields.hpp"
#include "state/array_pools.hpp"
#include "state/control_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "testing/flow_case.hpp"

namespace solver::testing {
namespace {

constexpr double kInflowWatts = 2.0, kInflowSpeed = 0.1;

// Heat flow (W, along +a) through the faces at index f of axis a of block 1, by conduction and
// convection.
double inflow_plane_heat(int a, int f) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[1];
  const DoubleArray cond[3] = {DoubleArray::cond_X, DoubleArray::cond_Y, DoubleArray::cond_Z};
  const DoubleArray conv[3] = {DoubleArray::conv_X, DoubleArray::conv_Y, DoubleArray::conv_Z};
  const ConstPoolView qc = Field(cond[a], 1), qv = Field(conv[a], 1);
  const int n[3] = {g.Ni[1], g.Nj[1], g.Nk[1]};
  const OffsetVector<double>* widths[3] = {&m.dx, &m.dy, &m.dz};
  const int b1 = (a + 1) % 3, b2 = (a + 2) % 3;
  double q = 0.0;
  for (int s = 1; s <= n[b2]; ++s)
    for (int r = 1; r <= n[b1]; ++r) {
      int c[3];
      c[a] = f, c[b1] = r, c[b2] = s;
      q += (double(qc(c[0], c[1], c[2])) + double(qv(c[0], c[1], c[2]))) * (*widths[b1])[r] * (*widths[b2])[s];
    }
  return q;
}

struct InflowCase {
  enum Inlet { kFan, kSource, kOpening, kInnerFan };
  const char* name;
  int axis;         // the axis the air crosses the box along
  bool from_high;   // the inlet sits on the high side and the air goes along -axis
  Inlet inlet = kFan;  // a fan patch, a flow source or a fan inside the box, or an opening at a pressure
};

// 10 cells of 0.02 m along the axis, 8 x 8 cells of 0.0125 m across; the inflow patch and the
// opening over the middle 4 x 4 cells of their sides; a heated block in the stream off its
// centre line, so the flow behind the inflow face is three-dimensional.
FlowCase inflow_box(const InflowCase& ic) {
  const int a = ic.axis, b1 = (a + 1) % 3, b2 = (a + 2) % 3;
  std::array<double, 3> size{}, lo{}, hi{}, body_lo{}, body_hi{};
  std::array<int, 3> cells{};
  size[a] = 0.2, size[b1] = size[b2] = 0.1;
  cells[a] = 10, cells[b1] = cells[b2] = 8;
  lo[b1] = lo[b2] = 0.025, hi[b1] = hi[b2] = 0.075;
  body_lo[a] = 0.08, body_hi[a] = 0.12;
  body_lo[b1] = 0.04, body_hi[b1] = 0.065;
  body_lo[b2] = 0.03, body_hi[b2] = 0.07;
  FlowCase c(size, cells);
  c.fluid(1.2, 1.8e-5);
  SideSpec adiabatic = wall();
  adiabatic.wall_type = 2;
  for (int s = kSideXLow; s <= kSideZHigh; ++s) c.side(s, adiabatic);
  const int in_side = 2 * a + (ic.from_high ? 1 : 0), out_side = 2 * a + (ic.from_high ? 0 : 1);
  if (ic.inlet == InflowCase::kSource) {
    // 0.1 m/s over the 4 x 4 cells, into the cell above the face one cell in from the low side.
    std::array<double, 3> slo = lo, shi = hi;
    slo[a] = shi[a] = 0.0;
    const double rate = 1.2 * kInflowSpeed * 0.05 * 0.05;
    c.mass_source(a, 0.02, slo, shi, "Supply", rate, 1, 0.0, 293.15);
  } else if (ic.inlet == InflowCase::kInnerFan) {
    // One cell in from the low side, over the same 4 x 4 cells; it draws through an opening
    // over the whole low side.
    std::array<double, 3> flo = lo, fhi = hi;
    flo[a] = 0.0, fhi[a] = size[a];
    c.inner_fan(a, 0.02, flo, fhi, fan_velocity(kInflowSpeed), 1);
    c.side(in_side, opening(0.0));
  } else if (ic.inlet == InflowCase::kOpening) {
    // About 0.1 m/s through the patch: the dynamic pressure and the jet's losses.
    c.patch(in_side, lo, hi, opening(0.02));
  } else {
    c.patch(in_side, lo, hi, fan_velocity(kInflowSpeed));
  }
  c.patch(out_side, lo, hi, opening(0.0));
  c.solid(body_lo, body_hi).heat_source(body_lo, body_hi, kInflowWatts);
  c.task().V_scale = kInflowSpeed;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().ConvergPrec = 1e-3;
  c.task().MIter = 400;
  return c;
}

void PrintTo(const InflowCase& c, std::ostream* os) { *os << c.name; }

std::string inflow_tail(const std::string& out) { return out.size() > 2500 ? out.substr(out.size() - 2500) : out; }

class FixedInflow : public ::testing::TestWithParam<InflowCase> {};

// The run meets its own convergence test well inside the limit (it used to run into it with
// the residuals of the cells behind the inflow face standing still), and the heat carried out
// through the opening less what came in is the block's power.
TEST_P(FixedInflow, ConvergesAndBalancesItsHeat) {
  const InflowCase& ic = GetParam();
  const FlowResult r = inflow_box(ic).run();
  ASSERT_EQ(r.status, 0) << inflow_tail(r.out);
  EXPECT_NE(r.out.find(" >>>>>  Case converged"), std::string::npos) << inflow_tail(r.out);
  const int n = r.n[static_cast<std::size_t>(ic.axis)];
  // Along +axis the heat leaves through plane n; from the high side it leaves through plane 0 as
  // a flow along -axis: the same difference either way.
  const double carried = inflow_plane_heat(ic.axis, n) - inflow_plane_heat(ic.axis, 0);
  EXPECT_NEAR(carried, kInflowWatts, 0.01 * kInflowWatts);
}

INSTANTIATE_TEST_SUITE_P(Sides, FixedInflow,
                         ::testing::Values(InflowCase{"FanXLow", 0, false}, InflowCase{"FanXHigh", 0, true},
                                           InflowCase{"FanYLow", 1, false}, InflowCase{"FanZHigh", 2, true},
                                           InflowCase{"SourceX", 0, false, InflowCase::kSource},
                                           InflowCase{"InnerFanZ", 2, false, InflowCase::kInnerFan},
                                           InflowCase{"OpeningX", 0, false, InflowCase::kOpening}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fan's jet over a heated block, in a gas viscous enough that the air beside the jet is near
// both the speed and the viscous limit of its pseudo-time step (cells of 8 mm at a cell Reynolds
// number near 17, as air in cells of 2.6 mm). With the two limits held apart the fields there
// grew again after pass 30 and the run had not met its convergence test after 600 passes.
TEST(SlowAirBesideAJet, TheLineStageConverges) {
  constexpr double watts = 10.0;
  FlowCase c({0.2, 0.1, 0.1}, {24, 12, 12});
  c.fluid(1.2, 5.9e-5);
  SideSpec adiabatic = wall();
  adiabatic.wall_type = 2;
  for (int s = kSideXLow; s <= kSideZHigh; ++s) c.side(s, adiabatic);
  c.patch(kSideXLow, {0, 0.025, 0.025}, {0, 0.075, 0.075}, fan_velocity(kInflowSpeed));
  c.patch(kSideXHigh, {0, 0.025, 0.025}, {0, 0.075, 0.075}, opening(0.0));
  c.solid({0.05, 0.02, 0.02}, {0.12, 0.035, 0.08}).heat_source({0.05, 0.02, 0.02}, {0.12, 0.035, 0.08}, watts);
  c.task().implPredict = true;
  c.task().V_scale = kInflowSpeed;
  c.task().CurNum_0 = c.task().CurNum_1 = 2.113;
  c.task().ConvergPrec = 1e-3;
  c.task().MIter = 150;
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << inflow_tail(r.out);
  EXPECT_NE(r.out.find(" >>>>>  Case converged"), std::string::npos) << inflow_tail(r.out);
  EXPECT_LT(run_state().IterCount, 100);
  EXPECT_NEAR(inflow_plane_heat(0, 24) - inflow_plane_heat(0, 0), watts, 0.01 * watts);
}

// A face whose velocity the fan fixes has no equation: the predictor leaves its residual at
// zero, and so do the ghost nodes of the tangential components beside it, so neither can hold
// the residual measure up. Three passes in, the faces just inside the box are far from settled.
TEST(FixedInflowResidual, FanFacesCarryNone) {
  FlowCase c = inflow_box({"FanXLow", 0, false});
  c.task().MIter = 3;
  c.task().plot_vars = "TTTTTFFFFFFFTTTTFF";  // the predictor keeps the p, u, v, w residual fields
  const FlowResult r = c.run();
  ASSERT_EQ(r.status, 0) << inflow_tail(r.out);
  ASSERT_TRUE(saved_fields().slots.contains(1));
  std::array<const std::vector<double>*, 3> rhs{};
  for (int a = 0; a < 3; ++a) {
    const ScratchSlot& slot = saved_fields().slots[1][static_cast<std::size_t>(a + 1)];
    ASSERT_TRUE(slot.stored);
    ASSERT_EQ(slot.values.size(), r.u.size());
    rhs[static_cast<std::size_t>(a)] = &slot.values;
  }
  double inside = 0.0;
  // The fan covers cells 3..6 of the 8 across (centres inside 0.025..0.075 m).
  for (int k = 3; k <= 6; ++k)
    for (int j = 3; j <= 6; ++j) {
      for (int a = 0; a < 3; ++a) EXPECT_EQ(r.at(*rhs[static_cast<std::size_t>(a)], 0, j, k), 0.0) << a << ": " << j << ", " << k;
      inside = std::max(inside, std::fabs(r.at(*rhs[0], 1, j, k)));
    }
  EXPECT_GT(inside, 0.0);
  const ControlTable& t = control();
  EXPECT_GT(t.MaxRHS(2, 1, 1), 0.0);
  EXPECT_NE(t.MaxRHS_I(2, 1, 1), 0);
}

}  // namespace
}  // namespace solver::testing
