// Reference state of the run and the initial fields of a block, with element data in the
// element store.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/arb_props.hpp"
#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/wall_table.hpp"
#include "run/initial_state.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"

using namespace solver;

namespace {

struct Counts {
  int solids = 0, opens = 0, regions = 0, msrcs = 0, vents = 0, fans = 0;
};

// One 4 x 4 x 4 block of a gas model with the given element counts, store allocated; the
// face list holds the openings in order.
void model(const Counts& c) {
  reset_task();
  reset_grid();
  reset_pools();
  reset_element_store();
  reset_reference_choice();
  reset_run_state();
  reset_wall_table();
  GridBlock& g = grid();
  g.NBlocks = 1;
  AllocateNumbers();
  g.Ni[1] = g.Nj[1] = g.Nk[1] = 4;
  g.N_SOLID[1] = g.MaxN_SOLID = c.solids;
  g.N_OPEN[1] = g.MaxN_OPEN = c.opens;
  g.N_REGION[1] = g.MaxN_REGION = c.regions;
  g.N_MSRC[1] = g.MaxN_MSRC = c.msrcs;
  g.N_VENT[1] = g.MaxN_VENT = c.vents;
  g.N_FAN[1] = g.MaxN_FAN = c.fans;
  g.N_FACEEL[1] = g.MaxN_FACEEL = c.opens;
  g.N_VOLEL[1] = g.MaxN_VOLEL = 1 + c.solids;
  g.MaxTableSize = 2;
  Allocate_ElementStore([] { zonal().GrdBlk.assign(1, 1); });
  for (int e = 1; e <= c.opens; ++e) {
    FaceElemList(e, 1).kind = kFaceOpen;
    FaceElemList(e, 1).elem = e;
  }
  TaskParams& t = task();
  t.mediumType = 1;
  t.MM_GAS = 28.96;
  t.T_level = t.T_ref = 300.0;
  t.P_level = t.P_gas = 101325.0;
  t.MinAllowT_cur = 100.0;
  g.CurBlock = 1;
  Select_Block(1);
}

TEST(InitialState, ClosedModelKeepsTheTaskLevels) {
  model({.solids = 1});
  solids().T_SOLID(1, 1) = 10.0;
  Init_BlockState();
  const TaskParams& t = task();
  EXPECT_EQ(t.T_ref0, 300.0);
  EXPECT_EQ(t.P_gas0, 101325.0);
  EXPECT_EQ(reference_choice().P_shift, 0.0);
  EXPECT_EQ(reference_choice().RefBndIndex, -1);
  EXPECT_EQ(solids().T_SOLID(1, 1), 10.0);
  EXPECT_NEAR(t.Rho_mean, 28.96 * 101325 / (8314.34 * 300), 1e-12);
}

TEST(InitialState, OpeningSetsTheReferenceAndEverythingIsRebased) {
  model({.solids = 1, .opens = 1});
  opens().thOut_OPEN(1, 1) = 290.0;
  opens().pOut_OPEN(1, 1) = -5.0;
  opens().NthOutTime_OPEN(1, 1) = 2;
  opens().thOutTime_OPEN(1, 2, 1, 1) = 290.0;
  opens().thOutTime_OPEN(1, 2, 2, 1) = 295.0;
  solids().T_SOLID(1, 1) = 10.0;  // 310 K on the T_level base
  solids().NthInitTime_SOLID(1, 1) = 1;
  solids().thInitTime_SOLID(1, 2, 1, 1) = 10.0;
  Init_BlockState();
  const TaskParams& t = task();
  EXPECT_EQ(t.T_ref, 290.0);
  EXPECT_EQ(t.T_ref0, 290.0);
  EXPECT_EQ(t.P_gas, 101320.0);
  EXPECT_EQ(reference_choice().P_shift, -5.0);
  EXPECT_EQ(reference_choice().RefBndIndex, 1);
  EXPECT_EQ(opens().thOut_OPEN(1, 1), 0.0);
  EXPECT_EQ(opens().pOut_OPEN(1, 1), 0.0);
  EXPECT_EQ(opens().thOutTime_OPEN(1, 2, 2, 1), 5.0);
  EXPECT_EQ(solids().T_SOLID(1, 1), 20.0);  // still 310 K, now on the 290 K base
  EXPECT_EQ(solids().thInitTime_SOLID(1, 2, 1, 1), 20.0);
}

TEST(InitialState, PressureAndTemperatureMayComeFromDifferentBoundaries) {
  model({.opens = 2});
  opens().pOut_OPEN(1, 1) = -10.0;
  opens().thOut_OPEN(1, 1) = 300.0;
  opens().pOut_OPEN(2, 1) = 0.0;
  opens().thOut_OPEN(2, 1) = 280.0;
  Init_BlockState();
  EXPECT_EQ(task().T_ref0, 280.0);
  EXPECT_EQ(reference_choice().P_shift, -10.0);
  EXPECT_EQ(reference_choice().RefBndIndex, 2);
}

TEST(InitialState, FlowOnlyRunPutsEveryTemperatureOnTheReference) {
  model({.solids = 1, .opens = 1});
  task().Only_Dyn = true;
  task().T_ref = 250.0;  // reset to T_level by the flow-only rule
  solids().T_SOLID(1, 1) = 40.0;
  opens().thOut_OPEN(1, 1) = 350.0;
  Init_BlockState();
  EXPECT_EQ(task().T_ref0, 300.0);
  EXPECT_EQ(solids().T_SOLID(1, 1), 0.0);
  EXPECT_EQ(opens().thOut_OPEN(1, 1), 0.0);
}

// Every kind that brings outside air in: its outside temperature and every point of its
// temperature table go on the level, which then becomes the reference (0 relative).
TEST(InitialState, FlowOnlyRunPutsEveryInflowTableOnTheReference) {
  model({.opens = 1, .msrcs = 1, .vents = 1, .fans = 1});
  task().Only_Dyn = true;
  struct Kind {
    const char* name;
    PointTable& table;
    ElemField<std::int32_t>& points;
    ElemField<double>& value;
  };
  const Kind kinds[] = {
      {"vent", vents().thOutTime_VENT, vents().NthOutTime_VENT, vents().thOut_VENT},
      {"open", opens().thOutTime_OPEN, opens().NthOutTime_OPEN, opens().thOut_OPEN},
      {"fan", fans().thOutTime_FAN, fans().NthOutTime_FAN, fans().thOut_FAN},
      {"mass source", mass_sources().thOut_MSRC, mass_sources().NthOutTime_MSRC, mass_sources().T_MSRC},
  };
  for (const Kind& k : kinds) {
    k.points(1, 1) = 2;
    k.table(1, 2, 1, 1) = 350.0;
    k.table(1, 2, 2, 1) = 360.0;
    k.value(1, 1) = 340.0;
  }
  Init_BlockState();
  EXPECT_EQ(task().T_ref0, 300.0);
  for (const Kind& k : kinds) {
    EXPECT_EQ(k.value(1, 1), 0.0) << k.name;
    EXPECT_EQ(k.table(1, 2, 1, 1), 0.0) << k.name;
    EXPECT_EQ(k.table(1, 2, 2, 1), 0.0) << k.name;
  }
}

TEST(InitialState, RegionDensityAndVapourFraction) {
  model({.regions = 1});
  regions().mType_REGION(1, 1) = 1;
  regions().MM_REGION(1, 1) = 28.97;
  regions().RelHumidity_REGION(1, 1) = 50.0;
  Init_BlockState();
  EXPECT_NEAR(regions().rhoRef_REGION(1, 1), 28.97 * 101325 / (8314.34 * 300), 1e-12);
  EXPECT_NEAR(regions().rhoRef_REGION(1, 1), 1.17684, 1e-5);
  const double t = 26.85, pv = 6.1078 * std::pow(10.0, 7.665 * t / (t + 243.33)) * 50.0;
  EXPECT_NEAR(pv, 1764, 5);
  EXPECT_NEAR(regions().VapFrac_REGION(1, 1), 18 * pv / ((101325 - pv) * 28.97 + 18 * pv), 1e-12);
  EXPECT_NEAR(regions().VapFrac_REGION(1, 1), 0.01089, 1e-4);
}

TEST(InitialState, MassSourceInAGasRegionUsesItsOutletTemperature) {
  model({.regions = 1, .msrcs = 1});
  regions().mType_REGION(1, 1) = 1;
  regions().MM_REGION(1, 1) = 28.97;
  mass_sources().iRegion_MSRC(1, 1) = 1;
  mass_sources().T_MSRC(1, 1) = 300.0;  // absolute outlet temperature as read
  Init_BlockState();
  EXPECT_EQ(mass_sources().T_MSRC(1, 1), 0.0);
  EXPECT_NEAR(mass_sources().rho_MSRC(1, 1), 1.17684, 1e-5);
}

TEST(InitialState, MassSourceControlTemperaturesGoOnTheReferenceAndTheSlopeKeepsItsValue) {
  model({.msrcs = 1});
  MassSourceStore& m = mass_sources();
  m.T_return_MSRC(1, 1) = 310.0;
  m.T_supply_MSRC(1, 1) = 290.0;
  m.slope_MSRC(1, 1) = 0.5;
  m.TControl_MSRC(1, 1) = 305.0;
  Init_BlockState();
  const double t0 = task().T_ref0;
  EXPECT_DOUBLE_EQ(m.T_return_MSRC(1, 1), 310.0 - t0);
  EXPECT_DOUBLE_EQ(m.T_supply_MSRC(1, 1), 290.0 - t0);
  EXPECT_DOUBLE_EQ(m.TControl_MSRC(1, 1), 305.0 - t0);
  EXPECT_EQ(m.slope_MSRC(1, 1), 0.5);  // a ratio of temperature differences
}

TEST(InitialFields, FluidTakesTheTaskLevelAndBodiesTheirTemperature) {
  model({.solids = 1});
  TaskParams& t = task();
  t.T_ref = 290.0;
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  auto entry = [](std::int32_t e, std::array<int, 6> box, std::int32_t kind) {
    VolElem& v = VolElemList(e, 1);
    v.iBeg = box[0], v.iEnd = box[1], v.jBeg = box[2], v.jEnd = box[3], v.kBeg = box[4], v.kEnd = box[5];
    v.kind = kind;
    v.elem = 1;
  };
  entry(1, {1, 4, 1, 4, 1, 4}, kVolBlock);
  entry(2, {2, 3, 2, 3, 1, 2}, kVolSolid);
  solids().T_SOLID(1, 1) = 15.0;
  AllocateWallVars();
  grid().CurBlock = 1;
  Select_Block(1);
  run_state().IterCount = 77;
  reset_hybrid_cells();
  auto& hybrid = hybrid_cells().records;
  hybrid.resize(4);
  hybrid[0].kind = 1;                      // fluid: task level
  hybrid[1].kind = 5, hybrid[1].propId = 2;  // full cell: its property record's temperature
  hybrid[2].kind = 5, hybrid[2].propId = 9;  // owner without a record: unchanged
  hybrid[3].kind = 3, hybrid[3].temperature = -4.0;
  hybrid[2].temperature = -7.0;
  auto& props = arb_props();
  props.assign(2, {});
  props[1].T0 = 42.0;
  Init_WallTemps();
  EXPECT_EQ(hybrid[0].temperature, 10.0);
  EXPECT_EQ(hybrid[1].temperature, 42.0);
  EXPECT_EQ(hybrid[2].temperature, -7.0);
  EXPECT_EQ(hybrid[3].temperature, -4.0);
  props.clear();
  reset_hybrid_cells();
  const auto th = Field(DoubleArray::th);
  EXPECT_EQ(run_state().IterCount, 0);
  EXPECT_EQ(th(1, 1, 4), 10.0);  // T_level - T_ref
  EXPECT_EQ(th(2, 3, 2), 15.0);  // inside the solid
  EXPECT_EQ(Get_Tw(1, 2, 1, kFacePlusX), 15.0);   // facing the solid from -x
  EXPECT_EQ(Get_Tw(2, 2, 3, kFaceMinusZ), 15.0);  // from +z
  EXPECT_EQ(Get_Tw(2, 1, 1, kFacePlusY), 15.0);
}

}  // namespace
