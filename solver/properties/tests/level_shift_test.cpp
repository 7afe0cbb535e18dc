#include "properties/level_shift.hpp"

#include <functional>
#include <string>
#include <vector>

#include "media/medium_properties.hpp"
#include "testing/store_fixture.hpp"

namespace solver::testing {
namespace {

// Two blocks; block 2 holds two elements of every kind the shift touches and three walls of
// the three types, block 1 one element of each, so a shift of block 2 must leave block 1 alone.
class LevelShift : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    make_blocks({{even_faces(2, 1), even_faces(2, 1), even_faces(2, 1)},
                 {even_faces(2, 1), even_faces(2, 1), even_faces(2, 1)}});
    GridBlock& g = grid();
    g.MaxTableSize = 3;
    for (auto* counts : {&g.N_FAN, &g.N_OPEN, &g.N_VENT, &g.N_MSRC, &g.N_SOLID, &g.N_POROUS, &g.N_PLATE}) {
      (*counts)[1] = 1;
      (*counts)[2] = 2;
    }
    g.N_WALL[1] = 1;
    g.N_WALL[2] = 3;
    g.N_REGION[2] = 1;
    g.MaxN_FAN = g.MaxN_OPEN = g.MaxN_VENT = g.MaxN_MSRC = g.MaxN_SOLID = g.MaxN_POROUS = g.MaxN_PLATE = 2;
    g.MaxN_WALL = 3;
    g.MaxN_REGION = 1;
    Allocate_ElementStore();
    TaskParams& t = task();
    t.T_ref = 300.0;
    t.P_gas = 100000.0;
    t.MinAllowT_cur = 200.0;
    t.mediumType = 1;
    moist_air().M_mix = 28.96;
    walls().type_WALL(1, 2) = 1;
    walls().type_WALL(2, 2) = 2;
    walls().type_WALL(3, 2) = 3;
    walls().type_WALL(1, 1) = 1;
  }
};

// One number of the store, how far it must fall per unit of dP and of dT.
struct Probe {
  std::string name;
  std::function<double&()> at;
  double per_dP, per_dT;
};

// Every value the shift must move (and a few it must not), for element n of block ib.
std::vector<Probe> shift_probes(std::int32_t n, std::int32_t ib) {
  FanStore& f = fans();
  OpenStore& o = opens();
  VentStore& v = vents();
  MassSourceStore& m = mass_sources();
  SolidStore& s = solids();
  PorousStore& p = porous();
  PlateStore& pl = plates();
  const std::string e = "(" + std::to_string(n) + "," + std::to_string(ib) + ")";
  std::vector<Probe> list;
  auto value = [&](const std::string& name, ElemField<double>& field, double dp, double dt) {
    list.push_back({name + e, [&field, n, ib]() -> double& { return field(n, ib); }, dp, dt});
  };
  // A table of two points in use: both value columns move, the times and the unused third
  // point stay.
  auto table = [&](const std::string& name, PointTable& t, ElemField<std::int32_t>& points, double dp, double dt) {
    points(n, ib) = 2;
    for (long k = 1; k <= 3; ++k) {
      const double moves = k <= 2 ? 1.0 : 0.0;
      list.push_back({name + e + " value " + std::to_string(k),
                      [&t, n, ib, k]() -> double& { return t(n, 2, k, ib); }, moves * dp, moves * dt});
      list.push_back({name + e + " time " + std::to_string(k),
                      [&t, n, ib, k]() -> double& { return t(n, 1, k, ib); }, 0.0, 0.0});
    }
  };
  value("thOut_FAN", f.thOut_FAN, 0, 1);
  table("thOutTime_FAN", f.thOutTime_FAN, f.NthOutTime_FAN, 0, 1);
  value("pOut_FAN", f.pOut_FAN, 1, 0);
  table("pOutTime_FAN", f.pOutTime_FAN, f.NpOutTime_FAN, 1, 0);
  value("velocity_FAN", f.velocity_FAN, 0, 0);
  value("thOut_OPEN", o.thOut_OPEN, 0, 1);
  table("thOutTime_OPEN", o.thOutTime_OPEN, o.NthOutTime_OPEN, 0, 1);
  value("pOut_OPEN", o.pOut_OPEN, 1, 0);
  table("pOutTime_OPEN", o.pOutTime_OPEN, o.NpOutTime_OPEN, 1, 0);
  value("thOut_VENT", v.thOut_VENT, 0, 1);
  table("thOutTime_VENT", v.thOutTime_VENT, v.NthOutTime_VENT, 0, 1);
  value("pOut_VENT", v.pOut_VENT, 1, 0);
  table("pOutTime_VENT", v.pOutTime_VENT, v.NpOutTime_VENT, 1, 0);
  value("thOut_MSRC", m.T_MSRC, 0, 1);
  table("thOutTime_MSRC", m.thOut_MSRC, m.NthOutTime_MSRC, 0, 1);
  value("T_return_MSRC", m.T_return_MSRC, 0, 1);
  value("T_supply_MSRC", m.T_supply_MSRC, 0, 1);
  value("TCtrl_MSRC", m.TControl_MSRC, 0, 1);
  value("slope_MSRC", m.slope_MSRC, 0, 0);
  value("TInit_SOLID", s.T_SOLID, 0, 1);
  value("thLiq_SOLID", s.thLiq_SOLID, 0, 1);
  table("thInitTime_SOLID", s.thInitTime_SOLID, s.NthInitTime_SOLID, 0, 1);
  value("TInit_POROUS", p.T_POROUS, 0, 1);
  table("thInitTime_POROUS", p.thInitTime_POROUS, p.NthInitTime_POROUS, 0, 1);
  value("TInit_PLATE", pl.T_PLATE, 0, 1);
  table("thInitTime_PLATE", pl.thInitTime_PLATE, pl.NthInitTime_PLATE, 0, 1);
  return list;
}

// The thermal value and the first table of wall n of block ib, moving with dT or not.
std::vector<Probe> wall_probes(std::int32_t n, std::int32_t ib, bool moves) {
  WallStore& w = walls();
  w.NhcndTime_WALL(n, ib) = 2;
  w.Nalfa_WALL(n, ib) = 2;
  const double dt = moves ? 1.0 : 0.0;
  const std::string e = "(" + std::to_string(n) + "," + std::to_string(ib) + ")";
  return {{"Value_WALL" + e, [&w, n, ib]() -> double& { return w.Value_WALL(n, ib); }, 0, dt},
          {"hcndTime_WALL" + e + " value 1", [&w, n, ib]() -> double& { return w.hcndTime_WALL(n, 2, 1, ib); }, 0, dt},
          {"hcndTime_WALL" + e + " value 2", [&w, n, ib]() -> double& { return w.hcndTime_WALL(n, 2, 2, ib); }, 0, dt},
          {"hcndTime_WALL" + e + " time 2", [&w, n, ib]() -> double& { return w.hcndTime_WALL(n, 1, 2, ib); }, 0, 0},
          {"alfa_WALL" + e + " value 1", [&w, n, ib]() -> double& { return w.alfa_WALL(n, 2, 1, ib); }, 0, 0}};
}

TEST_F(LevelShift, EveryElementValueOnALevelFallsByItsChangeAndNothingElseMoves) {
  struct Case {
    double dP, dT;
  } cases[] = {{250.0, -7.5}, {0.0, 12.0}, {-40.0, 0.0}};
  for (const Case& c : cases) {
    std::vector<Probe> moved, still;
    for (std::int32_t n = 1; n <= 2; ++n)
      for (Probe& p : shift_probes(n, 2)) moved.push_back(p);
    for (Probe& p : wall_probes(1, 2, true)) moved.push_back(p);
    for (Probe& p : wall_probes(2, 2, false)) moved.push_back(p);  // heat flux: stays
    for (Probe& p : wall_probes(3, 2, true)) moved.push_back(p);
    for (Probe& p : shift_probes(1, 1)) still.push_back(p);
    for (Probe& p : wall_probes(1, 1, true)) still.push_back(p);
    double seed = 11.0;
    std::vector<double> before;
    for (auto* list : {&moved, &still})
      for (Probe& p : *list) {
        p.at() = seed;
        before.push_back(seed);
        seed += 3.25;
      }
    Init_BndFromFields(c.dP, c.dT, 2);
    std::size_t k = 0;
    for (const Probe& p : moved) {
      EXPECT_DOUBLE_EQ(p.at(), before[k] - p.per_dP * c.dP - p.per_dT * c.dT) << p.name << " dP " << c.dP << " dT " << c.dT;
      ++k;
    }
    for (const Probe& p : still) {
      EXPECT_EQ(p.at(), before[k]) << "block 1 is not shifted: " << p.name;
      ++k;
    }
  }
}

TEST_F(LevelShift, MassSourceDensityFollowsTheShiftedOutflowTemperature) {
  // Source 1 in the model's gas; source 2, a sink, in a water REGION (liquids at the reference).
  MassSourceStore& m = mass_sources();
  m.T_MSRC(1, 2) = 20.0;
  m.T_MSRC(2, 2) = 35.0;
  m.Mass_Rate_MSRC(2, 2) = -0.01;
  m.iRegion_MSRC(2, 2) = 1;
  regions().mType_REGION(1, 2) = 3;
  Init_BndFromFields(0.0, 8.0, 2);
  // Ideal gas at 100000 Pa and 300 + 20 - 8 K.
  EXPECT_NEAR(m.rho_MSRC(1, 2), 100000.0 * 28.96 / (8314.34 * 312.0), 1e-12);
  EXPECT_DOUBLE_EQ(m.rho_MSRC(2, 2), GetRhoWater(300.0));
  EXPECT_EQ(m.rho_MSRC(1, 1), 0.0) << "block 1 untouched";

  // A gas REGION with its own molar mass, and the model's fluid when it is tabulated.
  regions().mType_REGION(1, 2) = 1;
  regions().MM_REGION(1, 2) = 4.0;
  task().mediumType = 2;
  task().Rho_FLUID = {250.0, 900.0, 350.0, 800.0};
  task().Nrho_FLUID = 2;
  Init_BndFromFields(0.0, -10.0, 2);
  EXPECT_DOUBLE_EQ(m.rho_MSRC(1, 2), 850.0) << "table at the reference temperature, halfway";
  EXPECT_NEAR(m.rho_MSRC(2, 2), 100000.0 * 4.0 / (8314.34 * (300.0 + 35.0 - 8.0 + 10.0)), 1e-12);

  // An outflow temperature below the lowest allowed one is raised to it.
  task().mediumType = 1;
  m.T_MSRC(1, 2) = -150.0;
  Init_BndFromFields(0.0, 0.0, 2);
  EXPECT_NEAR(m.rho_MSRC(1, 2), 100000.0 * 28.96 / (8314.34 * 200.0), 1e-12);
}

TEST_F(LevelShift, ABlockWithoutElementsIsLeftAsItWas) {
  GridBlock& g = grid();
  for (auto* counts : {&g.N_FAN, &g.N_OPEN, &g.N_VENT, &g.N_MSRC, &g.N_SOLID, &g.N_POROUS, &g.N_PLATE, &g.N_WALL})
    (*counts)[1] = 0;
  fans().thOut_FAN(1, 1) = 5.0;
  walls().Value_WALL(1, 1) = 6.0;
  g.CurBlock = 1;
  Init_BndFromFields(10.0, 10.0);
  EXPECT_EQ(fans().thOut_FAN(1, 1), 5.0);
  EXPECT_EQ(walls().Value_WALL(1, 1), 6.0);
}

}  // namespace
}  // namespace solver::testing
