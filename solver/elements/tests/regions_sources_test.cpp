#include <cmath>
#include <vector>

#include "media/medium_properties.hpp"
#include "media/moist_air.hpp"
#include "state/run_state.hpp"
#include "testing/store_fixture.hpp"

namespace solver::testing {
namespace {

class Regions : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    one_block();
    GridBlock& g = grid();
    g.N_REGION[1] = 2;
    g.MaxN_REGION = 3;
    g.N_MSRC[1] = 2;
    g.MaxN_MSRC = 2;
    AllocateRegions();
    AllocateMSRCs();
    RegionStore& r = regions();
    set_box(1, 1, 2, 1, 2, 1, 2);  // water
    r.mType_REGION(1, 1) = 3;
    set_box(2, 2, 4, 0, 4, 0, 4);  // gas, overlaps region 1
    r.mType_REGION(2, 1) = 1;
    r.Cp_REGION(2, 1) = 1005;
    r.C_REGION(2, 1) = 77;
    r.MM_REGION(2, 1) = 28.96;
    moist_air().Cp_ref = 1010;
    // The task's levels differ from the ones in force: densities follow the levels in force.
    task().T_level = 300;
    task().P_level = 101325;
    task().T_ref = 310;
    task().P_gas = 100000;
  }
  void set_box(int n, int i0, int i1, int j0, int j1, int k0, int k1) {
    RegionStore& r = regions();
    r.iMin(n, 1) = i0, r.iMax(n, 1) = i1, r.jMin(n, 1) = j0, r.jMax(n, 1) = j1, r.kMin(n, 1) = k0, r.kMax(n, 1) = k1;
  }
};

TEST_F(Regions, CellLookUpAndSpecificHeats) {
  struct Case {
    int i, j, k, region;
    double cp;
  } cases[] = {{1, 1, 1, 1, 4200}, {2, 2, 2, 1, 4200} /* overlap: lower index */, {3, 0, 4, 2, 1005},
               {4, 4, 4, 2, 1005}, {1, 3, 3, 0, 1010} /* main fluid */};
  for (const Case& c : cases) {
    EXPECT_EQ(Find_Region(c.i, c.j, c.k), c.region);
    EXPECT_EQ(Region_Cp(c.i, c.j, c.k), c.cp);
  }
  regions().mType_REGION(2, 1) = 2;
  EXPECT_EQ(Region_MediumCp(2), 77.0);  // a tabulated fluid takes C_REGION, not Cp_REGION
  grid().N_REGION[1] = 0;
  EXPECT_EQ(Find_Region(1, 1, 1), 0);
  EXPECT_EQ(Region_Cp(1, 1, 1), 1010.0);
}

// The per-cell map that set-up builds answers as the search over the boxes does, overlaps,
// ghost layer and cells outside the block included.
TEST_F(Regions, CellMapAnswersAsTheBoxSearch) {
  const GridBlock& g = grid();
  const int ni = g.Ni[1], nj = g.Nj[1], nk = g.Nk[1];
  set_box(2, 2, ni + 1, 0, 4, 0, nk + 1);  // reaches into the ghost layer
  std::vector<std::int32_t> searched;
  for (int k = -1; k <= nk + 2; ++k)
    for (int j = -1; j <= nj + 2; ++j)
      for (int i = -1; i <= ni + 2; ++i) searched.push_back(Find_Region(i, j, k));
  Build_RegionMap();
  std::size_t n = 0;
  for (int k = -1; k <= nk + 2; ++k)
    for (int j = -1; j <= nj + 2; ++j)
      for (int i = -1; i <= ni + 2; ++i) EXPECT_EQ(Find_Region(i, j, k), searched[n++]) << i << " " << j << " " << k;
  EXPECT_EQ(Find_Region(2, 2, 2), 1);  // the overlap belongs to the lower index
  EXPECT_EQ(Find_Region(ni + 1, 0, nk + 1), 2);
  grid().N_REGION[1] = 0;  // no regions: none, whatever the map holds
  EXPECT_EQ(Find_Region(1, 1, 1), 0);
}

TEST_F(Regions, GroupDensityAtReferenceConditions) {
  RegionStore& r = regions();
  r.RegionGroup_REGION(1, 1) = 1;
  r.RegionGroup_REGION(2, 1) = 2;
  EXPECT_NEAR(Region_DensityById(2), 100000 * 28.96 / (8314.34 * 310), 1e-12);  // ideal gas at T_ref
  EXPECT_NEAR(Region_DensityById(1), GetRhoWater(310), 1e-12);
  EXPECT_NEAR(GetRhoWater(277.17933), 999.973, 1e-9);  // the density maximum
  EXPECT_EQ(Region_DensityById(5), 1.0);
}

TEST_F(Regions, ReferenceCellIsTheFirstFluidCellOfTheGroup) {
  RegionStore& r = regions();
  r.NRegionGroups[1] = 2;
  r.RegionGroup_REGION(1, 1) = 1;
  r.RegionGroup_REGION(2, 1) = 2;
  const int n = 6;
  std::vector<std::int32_t> cells(n * n * n, 0);
  auto at = [&](int i, int j, int k) -> std::int32_t& { return cells[i + n * (j + n * k)]; };
  // Region 1 (1..2)^3 is all solid but (2, 1, 2): k runs innermost, so (1, 2, 1) comes before it
  // only if fluid; make every cell solid except (2, 1, 2) and (2, 2, 1).
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k) at(i, j, k) = (2 << 24) + 1;
  at(2, 1, 2) = 0;
  at(2, 2, 1) = 0;
  // Region 2 (2..4, 0..4, 0..4): every cell occupied, so no reference cell.
  for (int i = 2; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j)
      for (int k = 0; k <= 4; ++k)
        if (!(i == 2 && j <= 2 && k <= 2 && j >= 1 && k >= 1)) at(i, j, k) = (3 << 24) + 1;
  at(2, 1, 2) = 0;
  at(2, 2, 1) = 0;
  Setup_Regions(cells);
  EXPECT_EQ(r.iRef_REGION(1, 1), 2);
  EXPECT_EQ(r.jRef_REGION(1, 1), 1);  // i outermost, then j, then k
  EXPECT_EQ(r.kRef_REGION(1, 1), 2);
  EXPECT_EQ(r.iRef_REGION(2, 1), 2);  // group 2 also reaches the free cells at i = 2
}

TEST_F(Regions, MassSourceFaceFunctions) {
  MassSourceStore& m = mass_sources();
  m.Side_MSRC(1, 1) = 1;
  m.rho_MSRC(1, 1) = 1.5;
  const std::int32_t face = (10 << 24) + 1, other = (5 << 24) + 1, negative = -5;
  EXPECT_EQ(MSRC_FaceMask(7.0, face, 1), 7.0);
  EXPECT_EQ(MSRC_FaceMask(7.0, face, -1), 0.0);
  EXPECT_EQ(MSRC_FaceValue(7.0, face, 1), 1.5);
  EXPECT_EQ(MSRC_FaceValue(7.0, face, -1), 7.0);
  EXPECT_EQ(MSRC_UpwindValue(face, 0.0, 2.0, 3.0), 1.5);  // zero flux counts as positive
  EXPECT_EQ(MSRC_UpwindValue(face, -1.0, 2.0, 3.0), 3.0);
  for (std::int32_t code : {other, negative, 0}) {
    EXPECT_EQ(MSRC_FaceMask(7.0, code, -1), 7.0);
    EXPECT_EQ(MSRC_FaceValue(7.0, code, 1), 7.0);
    EXPECT_EQ(MSRC_UpwindValue(code, 0.0, 2.0, 3.0), 2.0);
    EXPECT_EQ(MSRC_UpwindValue(code, -4.0, 2.0, 3.0), 3.0);
  }
}

TEST_F(Regions, MassSourceMediumFromItsRegionOrTheMainFluid) {
  MassSourceStore& m = mass_sources();
  task().mediumType = 1;
  task().MM_GAS = 28.96;
  m.iRegion_MSRC(1, 1) = 0;
  m.T_MSRC(1, 1) = 20;
  EXPECT_EQ(Msrc_Cp(1), 1010.0);
  EXPECT_NEAR(Msrc_SetDensity(1, 1), 100000 * 28.96 / (8314.34 * 330), 1e-12);
  EXPECT_EQ(m.rho_MSRC(1, 1), Msrc_SetDensity(1, 1));
  m.iRegion_MSRC(2, 1) = 1;  // water region: its own temperature does not matter
  m.T_MSRC(2, 1) = 50;
  EXPECT_EQ(Msrc_Cp(2), 4200.0);
  EXPECT_NEAR(Msrc_SetDensity(2, 1), GetRhoWater(310), 1e-12);
  EXPECT_EQ(m.InletName_MSRC(1, 3, 1).view().substr(0, 2), "  ");
  EXPECT_EQ(m.Control_MSRC(1, 1), false);
}

TEST(ControlTable, StartValuesAndModelWideMaximum) {
  reset_grid();
  reset_task();
  grid().NBlocks = 2;
  AllocateControl();
  EXPECT_EQ(control().MaxRHS(5, 1, 2), 1.0);
  EXPECT_EQ(control().MaxRHS(5, 2, 2), 0.0);
  EXPECT_EQ(control().MaxRHS_Block[5], 0);
  EXPECT_EQ(control().MinHeatStep, 1e-5);
  task().Only_Dyn = true;
  AllocateControl();
  EXPECT_EQ(control().MaxRHS(5, 1, 1), 0.0);
  Store_MaxRHS(1, 1, 1, 0.5, 1, 2, 3);
  Store_MaxRHS(1, 1, 2, 0.2, 4, 5, 6);  // smaller: the model-wide entry stays with block 1
  EXPECT_EQ(control().MaxRHS_Block[1], 1);
  Store_MaxRHS(1, 1, 2, 0.9, 4, 5, 6);
  EXPECT_EQ(control().MaxRHS_Block[1], 2);
  EXPECT_EQ(control().MaxRHS_CellK[1], 6);
  Store_MaxRHS(1, 1, 1, 0.1, 1, 1, 1);  // block 1 renews the maximum of a new pass
  EXPECT_EQ(control().MaxRHS_Model[1], 0.1);
  reset_element_store();
  reset_task();
}

TEST_F(Regions, WallResistanceByTemperatureOrTime) {
  grid().N_WALL[1] = 1;
  grid().MaxN_WALL = 1;
  AllocateWalls();
  WallStore& w = walls();
  w.Nalfa_WALL(1, 1) = 2;
  set_table(w.alfa_WALL, 1, 1, {{300, 1.0 / 10}, {400, 1.0 / 20}});
  EXPECT_DOUBLE_EQ(Wall_Prop(0.0, 1, 1, 1e6), 0.1);         // 300 K: a coefficient of 10 gives 0.1
  EXPECT_DOUBLE_EQ(Wall_Prop(50.0, 1, 1, 0.0), 0.075);      // halfway, model time ignored
  w.depType_WALL(1, 1) = 1;
  EXPECT_DOUBLE_EQ(Wall_Prop(-200.0, 1, 1, 350.0), 0.075);  // time-dependent: temperature ignored
  EXPECT_DOUBLE_EQ(Wall_Prop(900.0, 1, 1, 350.0), 0.075);
  run_state().ModelTime = 400.0;
  EXPECT_DOUBLE_EQ(Wall_Prop(0.0, 1, 1), 0.05);  // at the run's model time
  reset_run_state();
}

class CoolerRegions : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Box of 0.04 x 0.04 x 0.004 m in one block.
    make_blocks({{even_faces(2, 0.02), even_faces(2, 0.02), even_faces(2, 0.002)}});
    GridBlock& g = grid();
    g.N_TEC[1] = 1;
    g.N_SOLID[1] = 1;
    g.MaxN_TEC = g.MaxN_SOLID = 1;
    AllocateTECs();
    AllocateSolids();
    CoolerStore& c = coolers();
    c.nrmCold_TEC(1, 1) = -3;
    c.NCouples_TEC(1, 1) = 127;
    c.GFactor_TEC(1, 1) = 0.0008;
    c.iSolid_TEC(1, 1) = 1;
    c.rhoC_TEC(1, 1) = 7700;
    c.CpC_TEC(1, 1) = 200;
    c.emiss_TEC(1, 1) = 0.9;
    c.NlamTbl_TEC(1, 1) = 1;
    set_table(c.lam_TEC, 1, 1, {{300, 1.5}});
    moist_air().Lam_ref = 0.026;
    task().T_level = 300;
  }
};

TEST_F(CoolerRegions, GeometryFillAndSolidBody) {
  Tec_Setup(1, 1, 1, 2, 1, 2, 1, 2);
  CoolerStore& c = coolers();
  SolidStore& s = solids();
  EXPECT_DOUBLE_EQ(c.lenA_TEC(1, 1), 0.04);
  EXPECT_DOUBLE_EQ(c.lenB_TEC(1, 1), 0.04);
  EXPECT_DOUBLE_EQ(c.h_TEC(1, 1), 0.004);
  EXPECT_DOUBLE_EQ(c.area_TEC(1, 1), 0.0016);
  EXPECT_DOUBLE_EQ(c.vol_TEC(1, 1), 6.4e-6);
  EXPECT_NEAR(c.fill_TEC(1, 1), 0.508, 1e-12);
  EXPECT_EQ(s.type_SOLID(1, 1), 2);
  EXPECT_FALSE(s.nonConj_SOLID(1, 1));
  EXPECT_EQ(s.idTec_SOLID(1, 1), 1);
  EXPECT_EQ(s.id_SOLID(1, 1), -1);
  EXPECT_NEAR(s.lam_SOLID_Z(1, 1), 0.508 * 1.5, 1e-12);  // normal conductivity along z
  EXPECT_EQ(s.lam_SOLID_X(1, 1), s.lam_SOLID_Y(1, 1));
  EXPECT_NEAR(Solid_Density(1, 0.0), 7700 * 0.508, 1e-9);
  EXPECT_NEAR(s.CTbl_SOLID(1, 2, 1, 1), 200 * 0.508, 1e-9);
  EXPECT_EQ(s.emiss_SOLID(1, 1), 0.9);
}

// The in-plane conductivity is the series path element + gap across one pitch: it is a
// conductivity (W/(m K)), bounded by the two materials, and equal to them in the limits.
TEST_F(CoolerRegions, InPlaneConductivityIsTheSeriesPath) {
  const double lam = 1.5, fluid = 0.026;
  EXPECT_DOUBLE_EQ(Tec_InPlaneLam(lam, lam, 0.001, 0.003), lam);        // one material
  EXPECT_DOUBLE_EQ(Tec_InPlaneLam(lam, fluid, 0.003, 0.003), lam);      // no gap
  EXPECT_NEAR(Tec_InPlaneLam(lam, fluid, 1e-12, 0.003), fluid, 1e-9);   // no element
  const double w = 0.001, p = 0.003;
  EXPECT_DOUBLE_EQ(Tec_InPlaneLam(lam, fluid, w, p), p / (w / lam + (p - w) / fluid));
  // Scaling both lengths leaves a conductivity unchanged.
  EXPECT_NEAR(Tec_InPlaneLam(lam, fluid, 10 * w, 10 * p), Tec_InPlaneLam(lam, fluid, w, p), 1e-12);
  const double kt = Tec_InPlaneLam(lam, fluid, w, p);
  EXPECT_GT(kt, fluid);
  EXPECT_LT(kt, lam);
}

}  // namespace
}  // namespace solver::testing
