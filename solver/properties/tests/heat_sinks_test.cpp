// Heat-sink coefficients of porous elements: the channel model against the plate-channel
// limit, the flow regimes, the approach flow taken from the box faces, and bad geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/porous.hpp"
#include "media/moist_air.hpp"
#include "properties/element_coefficients.hpp"
#include "properties/heat_sink_model.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

constexpr double kRho = 1.2, kMu = 1.8e-5;

// A long sink of 100 thin fins, gap s = H / 100.
HeatSinkGeometry long_sink() {
  HeatSinkGeometry g;
  g.Lf = 1.0, g.H = 0.1, g.fins = 100, g.t = 1e-5;
  g.W = (0.001 + g.t) * 99 + g.t;  // gap 1 mm
  return g;
}

TEST(HeatSinkModel, LongThinFinsGiveThePlateChannelPermeability) {
  const HeatSinkGeometry g = long_sink();
  const double s = HeatSink_Gap(g);
  EXPECT_NEAR(s, 0.001, 1e-12);
  for (const double U : {0.05, 0.2, 1.0}) {
    const HeatSinkResult r = HeatSink_Coefficients(g, U, kRho, kMu, 0.7);
    EXPECT_NEAR(r.kFlt, s * s / 12.0, 0.02 * s * s / 12.0) << U;
    EXPECT_EQ(r.cFlt, 0.0);
    EXPECT_GT(r.hSink, 0.0);
  }
}

TEST(HeatSinkModel, RegimesSplitAtTheLengthReynoldsNumber) {
  HeatSinkGeometry g = long_sink();
  g.fins = 10, g.W = 0.1;  // gaps of about 1 cm
  const double s = HeatSink_Gap(g);
  const double Vc_per_U = g.W / ((g.fins - 1) * s);
  const double U_edge = 350000.0 * kMu / (kRho * g.Lf * Vc_per_U);
  const HeatSinkResult below = HeatSink_Coefficients(g, U_edge * (1 - 1e-9), kRho, kMu, 0.7);
  const HeatSinkResult above = HeatSink_Coefficients(g, U_edge * (1 + 1e-9), kRho, kMu, 0.7);
  EXPECT_EQ(below.cFlt, 0.0);
  EXPECT_LT(below.kFlt, 1.0);
  EXPECT_EQ(above.kFlt, 1e20);
  // The two forms give the same pressure drop at the edge: mu Lf Vc / k = rho Lf Vc^2 cFlt / 2.
  const double Vc = U_edge * Vc_per_U;
  EXPECT_NEAR(kMu * g.Lf * Vc / below.kFlt, 0.5 * kRho * g.Lf * Vc * Vc * above.cFlt, 1e-6 * kMu * g.Lf * Vc / below.kFlt);
  // Turbulent exchange exceeds laminar at the same Reynolds number (0.036 Re^0.8 > 0.646 Re^0.5 there).
  EXPECT_GT(above.hSink, below.hSink);
}

TEST(HeatSinkModel, PinsAddTheirSidesToTheWettedArea) {
  HeatSinkGeometry g = long_sink();
  g.pins = true, g.pins_per_row = 20, g.t_pin = 0.002;
  const HeatSinkResult r = HeatSink_Coefficients(g, 0.5, kRho, kMu, 0.7);
  HeatSinkGeometry more = g;
  more.pins_per_row = 40;
  const HeatSinkResult r2 = HeatSink_Coefficients(more, 0.5, kRho, kMu, 0.7);
  // The base 1/H plus the pin sides, linear in the pins per row.
  const double sides = 2.0 * (g.t + g.t_pin) * 20 * g.fins / (g.W * g.Lf);
  EXPECT_NEAR((r2.hSink - r.hSink) / r.hSink, sides / (1.0 / g.H + sides), 1e-12);
}

class ElemCoef : public ::testing::Test {
 protected:
  void SetUp() override {
    Renew_RunModules();
    // 4 x 2 x 2 cells; the sink fills cells 2..3 along x, all of y and z (1 x 0.1 x 0.1 m).
    testing::TestModel({{{-1, 0, 0.5, 1, 2}, {0, 0.05, 0.1}, {0, 0.05, 0.1}}})
        .count(&GridBlock::N_POROUS, 1, 1)
        .count(&GridBlock::N_VOLEL, 1, 2)
        .build();
    VolElem& e = VolElemList(2, 1);
    e.iBeg = 2, e.iEnd = 3, e.jBeg = 1, e.jEnd = 2, e.kBeg = 1, e.kEnd = 2, e.kind = kVolPorous, e.elem = 1;
    e.name = Text<180>("sink1");
    PorousStore& p = porous();
    p.iVol_POROUS(1, 1) = 2;
    p.type_POROUS(1, 1) = 3;
    p.finDir_POROUS(1, 1) = 1;
    p.basePos_POROUS(1, 1) = -3;  // base normal along z: H along z, W along y
    p.numPinsW_POROUS(1, 1) = 100;
    p.sizePinsW_POROUS(1, 1) = 1e-5;
    task().Rho_ref = kRho;
    task().V_scale = 0.3;
    moist_air().Mu_ref = kMu, moist_air().Lam_ref = 0.026, moist_air().Cp_ref = 1005;
  }
  void TearDown() override { Renew_RunModules(); }
};

TEST_F(ElemCoef, ApproachFlowAndInflowTemperatureFromTheBoxFaces) {
  // Air enters at low x at 0.25 m/s and 10 K above T_ref and leaves through half the high-x face
  // at 0.125 m/s (the mean over the faces that carry outflow).
  auto u = Field(DoubleArray::u);
  auto th = Field(DoubleArray::th);
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) {
      u(1, j, k) = 0.25, th(1, j, k) = 10.0;
      u(3, j, k) = j == 1 ? 0.125 : 0.0;
    }
  Calc_ElemCoef();
  const PorousStore& p = porous();
  EXPECT_DOUBLE_EQ(p.TExch_POROUS(1, 1), 10.0);
  HeatSinkGeometry g;
  g.Lf = 1.0, g.H = 0.1, g.W = 0.1, g.fins = 100, g.t = 1e-5;
  const HeatSinkResult r = HeatSink_Coefficients(g, 0.5 * (0.25 + 0.125), kRho, kMu, 1005 * kMu / 0.026);
  EXPECT_DOUBLE_EQ(p.kFlt_POROUS(1, 1), r.kFlt);
  EXPECT_DOUBLE_EQ(p.hExch_POROUS(1, 1), r.hSink);
}

TEST_F(ElemCoef, StillAirUsesTheVelocityScale) {
  Field(DoubleArray::th)(1, 1, 1) = 25.0;  // no inflow there, so not taken
  Calc_ElemCoef();
  HeatSinkGeometry g;
  g.Lf = 1.0, g.H = 0.1, g.W = 0.1, g.fins = 100, g.t = 1e-5;
  EXPECT_DOUBLE_EQ(porous().kFlt_POROUS(1, 1), HeatSink_Coefficients(g, 0.3, kRho, kMu, 1005 * kMu / 0.026).kFlt);
  EXPECT_EQ(porous().TExch_POROUS(1, 1), 0.0);
}

TEST_F(ElemCoef, TooFewFinsOrNoGapIsAnInputError) {
  struct Case {
    int fins;
    double t;
    const char* item;
  };
  const Case cases[] = {{1, 1e-3, "nFin_POROUS"}, {0, 1e-3, "nFin_POROUS"}, {50, 2.1e-3, "tFin_POROUS"}};
  for (const Case& c : cases) {
    porous().numPinsW_POROUS(1, 1) = c.fins;
    porous().sizePinsW_POROUS(1, 1) = c.t;  // 50 fins of 2.1 mm across 0.1 m touch
    const auto run = testing::capture([] { Calc_ElemCoef(); });
    EXPECT_TRUE(run.stopped) << c.fins;
    EXPECT_NE(run.out.find("sink1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::string("Input error on item: ") + c.item), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace solver
