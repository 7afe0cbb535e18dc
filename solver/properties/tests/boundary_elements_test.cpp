// The transient update of boundary elements and the densities that follow from it.
#include "properties/boundary_elements.hpp"

#include <gtest/gtest.h>

#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/regions.hpp"
#include "elements/solids.hpp"
#include "elements/walls.hpp"
#include "media/medium_properties.hpp"
#include "media/moist_air.hpp"
#include "properties/thermal_elements.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/store_fixture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

constexpr double kGasConstant = 8314.34, kM = 28.96;
using testing::set_table;

class BoundaryElements : public ::testing::Test {
 protected:
  void SetUp() override {
    Renew_RunModules();
    // 3 x 2 x 2 unit cells.
    testing::TestModel()
        .box({3, 2, 2}, {0, 0, 0}, {3, 2, 2})
        .count(&GridBlock::N_FACEEL, 1, 6)
        .count(&GridBlock::N_VOLEL, 1, 3)
        .count(&GridBlock::N_FAN, 1, 3)
        .count(&GridBlock::N_OPEN, 1, 1)
        .count(&GridBlock::N_PLATE, 1, 2)
        .count(&GridBlock::N_WALL, 1, 1)
        .count(&GridBlock::N_SOLID, 1, 1)
        .count(&GridBlock::N_POROUS, 1, 1)
        .store(4)
        .build();
    TaskParams& t = task();
    t.mediumType = code_of(MediumType::gas);
    t.MM_GAS = kM;
    t.T_ref = 300.0;
    t.P_gas = 100000.0, t.P_gas0 = 100100.0;  // the level has fallen by 100 Pa since the start
    t.MinAllowT_cur = 1.0;
    moist_air().M_mix = kM;
    run_state().ModelTime = 15.0;
  }
  void TearDown() override { Renew_RunModules(); }

  static void face(std::int32_t e, std::int32_t kind, std::int32_t elem, int orient, int plane, int a0, int a1, int b0, int b1) {
    FaceElem& f = FaceElemList(e, 1);
    f.kind = kind, f.elem = elem, f.orient = orient, f.plane = plane, f.aMin = a0, f.aMax = a1, f.bMin = b0, f.bMax = b1;
  }
  static void volume(std::int32_t e, std::int32_t kind, std::int32_t elem, int i0, int i1) {
    VolElem& v = VolElemList(e, 1);
    v.kind = kind, v.elem = elem, v.iBeg = i0, v.iEnd = i1, v.jBeg = 1, v.jEnd = 2, v.kBeg = 1, v.kEnd = 2;
  }
  static double gas(double p, double th) { return (100000.0 + p) * kM / (kGasConstant * (300.0 + th)); }
};

TEST_F(BoundaryElements, TimeTablesAtTheModelTime) {
  // An opening at x = 0 with pressure and temperature tables, two plates (prescribed and
  // conducting), a wall, a prescribed solid and a prescribed porous body.
  face(1, kFaceOpen, 1, 1, 0, 1, 2, 1, 2);
  OpenStore& o = opens();
  o.NpOutTime_OPEN(1, 1) = 2, o.NthOutTime_OPEN(1, 1) = 1;
  set_table(o.pOutTime_OPEN, 1, 1, {{10.0, 20.0}, {20.0, 40.0}});
  set_table(o.thOutTime_OPEN, 1, 1, {{0.0, -5.0}});
  face(2, kFacePlate, 1, 3, 1, 1, 3, 1, 2);
  face(3, kFacePlate, 2, 3, 1, 1, 3, 1, 2);
  PlateStore& pl = plates();
  pl.type_PLATE(1, 1) = 1, pl.type_PLATE(2, 1) = 2;
  for (int n = 1; n <= 2; ++n) {
    pl.NthInitTime_PLATE(n, 1) = 2;
    set_table(pl.thInitTime_PLATE, n, 1, {{0.0, 0.0}, {30.0, 30.0}});
    pl.T_PLATE(n, 1) = -1.0;
  }
  face(4, kFaceWall, 1, 2, 0, 1, 2, 1, 3);
  walls().NhcndTime_WALL(1, 1) = 3;
  set_table(walls().hcndTime_WALL, 1, 1, {{0.0, 1.0}, {15.0, 7.0}, {40.0, 9.0}});
  volume(1, kVolBlock, 1, 1, 3);
  volume(2, kVolSolid, 1, 2, 2);
  volume(3, kVolPorous, 1, 3, 3);
  solids().type_SOLID(1, 1) = 1;
  solids().NthInitTime_SOLID(1, 1) = 1;
  set_table(solids().thInitTime_SOLID, 1, 1, {{0.0, 12.0}});
  porous().type_POROUS(1, 1) = 1;
  porous().NthInitTime_POROUS(1, 1) = 2;
  set_table(porous().thInitTime_POROUS, 1, 1, {{0.0, 0.0}, {10.0, 20.0}});
  Field(DoubleArray::p)(3, 2, 2) = 50.0;

  Update_BndElems();
  // 30 Pa above the initial level is 130 Pa above the current one.
  EXPECT_DOUBLE_EQ(o.pOut_OPEN(1, 1), 130.0);
  EXPECT_DOUBLE_EQ(o.thOut_OPEN(1, 1), -5.0);
  EXPECT_DOUBLE_EQ(pl.T_PLATE(1, 1), 15.0);
  EXPECT_DOUBLE_EQ(pl.T_PLATE(2, 1), -1.0) << "a conducting plate keeps its temperature";
  EXPECT_DOUBLE_EQ(walls().Value_WALL(1, 1), 7.0) << "exactly at a point";
  EXPECT_DOUBLE_EQ(Field(DoubleArray::th)(2, 1, 2), 12.0);
  EXPECT_DOUBLE_EQ(Field(DoubleArray::th)(3, 2, 2), 20.0);
  EXPECT_DOUBLE_EQ(Field(DoubleArray::th)(1, 1, 1), 0.0);
  EXPECT_NEAR(Field(DoubleArray::rho)(3, 2, 2), gas(50.0, 20.0), 1e-6 * gas(50.0, 20.0));
  // The ghost cells behind the opening take its new outside state.
  EXPECT_NEAR(Field(DoubleArray::rho)(0, 2, 1), gas(130.0, -5.0), 1e-6);
}

TEST_F(BoundaryElements, GhostDensitiesBehindFansAndOpenings) {
  face(1, kFaceFan, 1, 1, 3, 1, 2, 1, 2);  // working fan on the high x boundary
  face(2, kFaceFan, 2, 2, 0, 1, 2, 1, 3);  // failed fan on the low y boundary
  face(3, kFaceFan, 3, 3, 1, 1, 3, 1, 2);  // a fan inside the block
  FanStore& f = fans();
  f.isEncl_FAN(1, 1) = true, f.isEncl_FAN(2, 1) = true;
  f.failed_FAN(2, 1) = true;
  f.thOut_FAN(1, 1) = 20.0, f.pOut_FAN(1, 1) = 5.0;
  f.thOut_FAN(2, 1) = -10.0, f.pOut_FAN(2, 1) = 40.0;
  auto p = Field(DoubleArray::p);
  p(3, 1, 1) = 100.0, p(3, 2, 1) = 200.0, p(1, 1, 1) = 300.0;
  Field(DoubleArray::rho)(1, 1, 0) = -1.0;
  Calc_ElemRho();
  const auto rho = Field(DoubleArray::rho);
  // Working fan: each ghost cell at its own interior neighbour's pressure.
  EXPECT_NEAR(rho(4, 1, 1), gas(100.0, 20.0), 1e-6);
  EXPECT_NEAR(rho(4, 2, 1), gas(200.0, 20.0), 1e-6);
  // Failed fan: one density from its outside pressure.
  EXPECT_NEAR(rho(1, 0, 1), gas(40.0, -10.0), 1e-6);
  EXPECT_NEAR(rho(3, 0, 2), gas(40.0, -10.0), 1e-6);
  EXPECT_EQ(rho(1, 1, 0), -1.0) << "a fan inside the domain has no ghost cells";

  // Water: every inflow density is that at T_ref, whatever the element temperature.
  task().mediumType = code_of(MediumType::water);
  Calc_ElemRho();
  EXPECT_NEAR(rho(4, 2, 1), GetRhoWater(300.0), 1e-4);
  EXPECT_NEAR(rho(1, 0, 1), GetRhoWater(300.0), 1e-4);
}

TEST_F(BoundaryElements, MassSourceDensities) {
  testing::TestModel()
      .box({3, 2, 2}, {0, 0, 0}, {3, 2, 2})
      .count(&GridBlock::N_FACEEL, 1, 3)
      .count(&GridBlock::N_MSRC, 1, 3)
      .count(&GridBlock::N_REGION, 1, 1)
      .build();
  // Source 1 injects towards +x at x = 1; source 2 (a sink) draws from the cells below x = 2;
  // source 3 injects inside a gas REGION of molar mass 4.
  face(1, kFaceMsrc, 1, 1, 1, 1, 2, 1, 2);
  face(2, kFaceMsrc, 2, 1, 2, 1, 2, 1, 2);
  face(3, kFaceMsrc, 3, 1, 1, 1, 2, 1, 2);
  MassSourceStore& m = mass_sources();
  for (int n = 1; n <= 3; ++n) m.iFace_MSRC(n, 1) = n, m.Mass_Rate_MSRC(n, 1) = n == 2 ? -0.1 : 0.1;
  m.Side_MSRC(1, 1) = 1, m.Side_MSRC(2, 1) = -1, m.Side_MSRC(3, 1) = 1;
  m.T_MSRC(1, 1) = 30.0, m.T_MSRC(2, 1) = 99.0, m.T_MSRC(3, 1) = 30.0;
  m.iRegion_MSRC(3, 1) = 1;
  regions().mType_REGION(1, 1) = 1, regions().MM_REGION(1, 1) = 4.0;
  auto th = Field(DoubleArray::th);
  auto p = Field(DoubleArray::p);
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) {
      p(2, j, k) = 10.0 * j;            // the layer source 1 injects into: mean 15 Pa
      th(2, j, k) = k == 1 ? 10.0 : 20.0;  // the layer the sink draws from: mean 15 K
    }
  Msrc_UpdateDensity();
  EXPECT_NEAR(m.rho_MSRC(1, 1), gas(15.0, 30.0), 1e-12);
  EXPECT_NEAR(m.rho_MSRC(2, 1), (100000.0 + 15.0) * kM / (kGasConstant * 315.0), 1e-12);
  EXPECT_NEAR(m.rho_MSRC(3, 1), 100000.0 * 4.0 / (kGasConstant * 330.0), 1e-12) << "no gauge pressure in a REGION";
}

}  // namespace
}  // namespace solver
