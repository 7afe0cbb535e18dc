#include <cmath>
#include <functional>

#include "media/moist_air.hpp"
#include "testing/store_fixture.hpp"

namespace solver::testing {
namespace {

// The three kinds that turn a pressure-drop curve into resistance coefficients, seen through
// one interface so every case runs for each of them.
struct LossKind {
  const char* name;
  std::function<void()> allocate;
  std::function<void(int n, double L, const std::vector<std::pair<double, double>>& curve, int type)> set;
  std::function<void(int n, double V)> update;
  std::function<double&(int n)> cFlt;
  std::function<double&(int n)> kFlt;
};

std::vector<LossKind> loss_kinds() {
  return {
      {"porous", [] { AllocatePorouss(); },
       [](int n, double L, const std::vector<std::pair<double, double>>& curve, int type) {
         porous().thick_POROUS(n, 1) = L;
         porous().resType_POROUS(n, 1) = type == 0 ? 0 : 2;
         porous().NResCurve_POROUS(n, 1) = static_cast<int>(curve.size());
         set_table(porous().ResCurve_POROUS, n, 1, curve);
       },
       [](int n, double V) { Porous_SetResistance(n, V); }, [](int n) -> double& { return porous().cFlt_POROUS(n, 1); },
       [](int n) -> double& { return porous().kFlt_POROUS(n, 1); }},
      {"perforated plate", [] { AllocatePerfs(); },
       [](int n, double L, const std::vector<std::pair<double, double>>& curve, int type) {
         perfs().h_PERF(n, 1) = L;
         perfs().type_PERF(n, 1) = type == 0 ? 1 : 3;
         perfs().NResCurve_PERF(n, 1) = static_cast<int>(curve.size());
         set_table(perfs().ResCurve_PERF, n, 1, curve);
       },
       [](int n, double V) { Perf_SetLossCoef(n, V); }, [](int n) -> double& { return perfs().cFlt_PERF(n, 1); },
       [](int n) -> double& { return perfs().kFlt_PERF(n, 1); }},
      {"vent", [] { AllocateVents(); },
       [](int n, double L, const std::vector<std::pair<double, double>>& curve, int type) {
         vents().h_VENT(n, 1) = L;
         vents().type_VENT(n, 1) = type == 0 ? 0 : 4;
         vents().NResCurve_VENT(n, 1) = static_cast<int>(curve.size());
         set_table(vents().ResCurve_VENT, n, 1, curve);
       },
       [](int n, double V) { Vent_SetLossCoef(n, V); }, [](int n) -> double& { return vents().cFlt_VENT(n, 1); },
       [](int n) -> double& { return vents().kFlt_VENT(n, 1); }},
  };
}

class LossCoefficients : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    one_block();
    GridBlock& g = grid();
    g.N_POROUS[1] = g.N_PERF[1] = g.N_VENT[1] = 2;
    g.MaxN_POROUS = g.MaxN_PERF = g.MaxN_VENT = 2;
    task().Rho_ref = 1.16;
    moist_air().Mu_ref = 1.86e-5;
  }
  // Pressure drop that the flow step applies with these coefficients over L at velocity v.
  static double pressure_drop(double c, double k, double L, double v) {
    return L * (Medium_Mu0() * v / k + c * Medium_Rho0() * std::fabs(v) * v / 2);
  }
  const std::vector<std::pair<double, double>> curve{{0.5, 4.0}, {1.0, 10.0}, {2.0, 30.0}};
  const double L = 0.02;
};

// At every curve point, and between points, the coefficients reproduce the curve's pressure
// drop at the velocity used, laminar and turbulent alike.
TEST_F(LossCoefficients, ReproduceTheirCurveLaminarAndTurbulent) {
  for (const LossKind& kind : loss_kinds()) {
    kind.allocate();
    kind.set(1, L, curve, 0);
    for (bool turbulent : {false, true}) {
      task().turbul = turbulent;
      struct Case {
        double V, used, dP;
      } cases[] = {{0.5, 0.5, 4.0}, {1.0, 1.0, 10.0}, {1.5, 1.5, 20.0}, {2.0, 2.0, 30.0},
                   {5.0, 2.0, 30.0} /* above: last point */, {0.1, 0.5, 4.0} /* below: first point */};
      for (const Case& c : cases) {
        kind.update(1, c.V);
        EXPECT_NEAR(pressure_drop(kind.cFlt(1), kind.kFlt(1), L, c.used), c.dP, 1e-9 * c.dP)
            << kind.name << (turbulent ? " turbulent" : " laminar") << " V=" << c.V;
        if (turbulent) EXPECT_EQ(kind.kFlt(1), 1e20);
        else EXPECT_EQ(kind.cFlt(1), 0.0);
      }
    }
  }
}

TEST_F(LossCoefficients, OnePointCurveGivesThatPointWhateverTheVelocity) {
  for (const LossKind& kind : loss_kinds()) {
    kind.allocate();
    kind.set(1, L, {{0.8, 6.0}}, 0);
    task().turbul = false;
    for (double V : {-3.0, 0.0, 0.8, 40.0}) {
      kind.update(1, V);
      EXPECT_DOUBLE_EQ(kind.kFlt(1), Medium_Mu0() * 0.8 * L / 6.0) << kind.name;
    }
  }
}

TEST_F(LossCoefficients, TurbulentCurveFromZeroVelocityUsesOneMetrePerSecond) {
  for (const LossKind& kind : loss_kinds()) {
    kind.allocate();
    kind.set(1, L, {{0.0, 3.0}, {1.0, 8.0}}, 0);
    task().turbul = true;
    kind.update(1, -1.0);
    EXPECT_DOUBLE_EQ(kind.cFlt(1), 2 * 3.0 / (L * Medium_Rho0())) << kind.name;
    EXPECT_EQ(kind.kFlt(1), 1e20);
  }
}

// A zero pressure drop or a zero velocity must not reach the flow step as inf or NaN.
TEST_F(LossCoefficients, DegenerateCurvePointsGiveFiniteCoefficients) {
  for (const LossKind& kind : loss_kinds()) {
    kind.allocate();
    for (bool turbulent : {false, true}) {
      task().turbul = turbulent;
      for (const auto& points : {std::vector<std::pair<double, double>>{{1.0, 0.0}},
                                 std::vector<std::pair<double, double>>{{0.0, 0.0}},
                                 std::vector<std::pair<double, double>>{{0.0, 5.0}}}) {
        kind.set(1, L, points, 0);
        kind.update(1, 0.0);
        EXPECT_TRUE(std::isfinite(kind.cFlt(1))) << kind.name;
        EXPECT_TRUE(std::isfinite(kind.kFlt(1))) << kind.name;
        EXPECT_GT(kind.kFlt(1), 0.0) << kind.name;
      }
    }
  }
}

TEST_F(LossCoefficients, GivenCoefficientsAreNeverChanged) {
  for (const LossKind& kind : loss_kinds()) {
    kind.allocate();
    kind.set(2, L, curve, 2);
    kind.cFlt(2) = 7.0;
    kind.kFlt(2) = 3e-9;
    for (bool turbulent : {false, true}) {
      task().turbul = turbulent;
      for (double V : {0.0, 1.0, 9.0}) kind.update(2, V);
    }
    EXPECT_EQ(kind.cFlt(2), 7.0) << kind.name;
    EXPECT_EQ(kind.kFlt(2), 3e-9) << kind.name;
  }
}

TEST_F(LossCoefficients, CurveCheckForTheReaders) {
  AllocatePorouss();
  PorousStore& p = porous();
  struct Case {
    std::vector<std::pair<double, double>> points;
    bool valid;
  } cases[] = {{{{0.5, 4.0}, {1.0, 10.0}}, true},
               {{{0.5, 0.0}, {1.0, 10.0}}, false},   // zero pressure drop
               {{{0.0, 4.0}, {1.0, 10.0}}, false},   // zero velocity
               {{{1.0, 4.0}, {0.5, 10.0}}, false},   // velocities not ascending
               {{}, false}};                          // no point
  for (const Case& c : cases) {
    set_table(p.ResCurve_POROUS, 1, 1, c.points);
    EXPECT_EQ(LossCurve_IsValid(p.ResCurve_POROUS, static_cast<int>(c.points.size()), 1, 1), c.valid);
  }
}

}  // namespace
}  // namespace solver::testing
