#include <vector>

#include "testing/store_fixture.hpp"

namespace solver::testing {
namespace {

class HeatSources : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // x widths 1, 2, 3, 4 (a stretched grid), y and z unit cells.
    make_blocks({{{0, 1, 3, 6, 10}, uniform_faces(2, 1), uniform_faces(2, 1)}});
    grid().N_HSRC[1] = 2;
    grid().MaxN_HSRC = 2;
    AllocateHSRCs();
  }
  HeatSourceStore& h = heat_sources();

  void joule_source(int n, double meanAbsolute) {
    task().T_level = 300.0;
    h.Tavg_HSRC(n, 1) = meanAbsolute - 300.0;
    h.Tbeg_HSRC(n, 1) = 300;
    h.Tend_HSRC(n, 1) = 350;
    h.Tref_HSRC(n, 1) = 300;
    h.Coeff_HSRC(n, 1) = 0.004;
    h.Resist_HSRC(n, 1) = 1e-6;
    h.Current_HSRC(n, 1) = 10;
    // 0.01 x 0.001 x 0.001 m volume source with current along x: curFac = 0.01^2 / (1e-8)^2.
    h.curFac_HSRC(n, 1) = 0.01 * 0.01 / (1e-8 * 1e-8);
  }
};

TEST_F(HeatSources, JoulePowerWithTemperatureClampedToItsRange) {
  struct Case {
    double meanAbsolute, expected;
  } cases[] = {
      {400.0, 10.0 * 10.0 * (50 * 0.004 + 1) * 1e-6 * 1e12},  // clamped to Tend = 350: 1.2e8 W/m3
      {325.0, 10.0 * 10.0 * (25 * 0.004 + 1) * 1e-6 * 1e12},  // inside the range
      {250.0, 10.0 * 10.0 * (0 * 0.004 + 1) * 1e-6 * 1e12},   // below Tbeg: Tbeg is used
  };
  for (const Case& c : cases) {
    joule_source(1, c.meanAbsolute);
    Hsrc_Power(1, 1);
    EXPECT_NEAR(h.Power_HSRC(1, 1), c.expected, 1e-9 * c.expected) << c.meanAbsolute;
  }
  joule_source(1, 400.0);
  Hsrc_Power(1, 1);
  EXPECT_NEAR(h.Power_HSRC(1, 1), 1.2e8, 1e-6);
}

TEST_F(HeatSources, AverageIsVolumeWeightedOnAStretchedGrid) {
  // Source 1 over cells i = 1..4, j = k = 1 (face bounds 0..4, 0..1, 0..1).
  h.iMin_HSRC(1, 1) = 0, h.iMax_HSRC(1, 1) = 4;
  h.jMin_HSRC(1, 1) = 0, h.jMax_HSRC(1, 1) = 1;
  h.kMin_HSRC(1, 1) = 0, h.kMax_HSRC(1, 1) = 1;
  // Source 2 is a plane (equal j bounds): no cell, keeps its mean.
  h.iMin_HSRC(2, 1) = 0, h.iMax_HSRC(2, 1) = 4;
  h.jMin_HSRC(2, 1) = 1, h.jMax_HSRC(2, 1) = 1;
  h.kMin_HSRC(2, 1) = 0, h.kMax_HSRC(2, 1) = 1;
  h.Tavg_HSRC(2, 1) = 42.0;

  const int ni = 4, nj = 2, nk = 2;
  std::vector<double> F((ni + 2) * (nj + 2) * (nk + 2), -1000.0);
  for (int i = 1; i <= 4; ++i) F[i + (ni + 2) * (1 + (nj + 2) * 1)] = 10.0 * i;  // 10, 20, 30, 40
  Hsrc_Average(F);
  // Widths 1, 2, 3, 4: (1*10 + 2*20 + 3*30 + 4*40) / 10 = 30 (the plain mean would be 25).
  EXPECT_DOUBLE_EQ(h.Tavg_HSRC(1, 1), 30.0);
  EXPECT_EQ(h.Tavg_HSRC(2, 1), 42.0);
}

// The worked example: a 0.01 x 0.001 x 0.001 m source with the current along x.
TEST_F(HeatSources, GeometryOfVolumeAndPlaneSources) {
  make_blocks({{uniform_faces(10, 0.001), uniform_faces(2, 0.001), uniform_faces(2, 0.001)}});
  grid().N_HSRC[1] = 2;
  grid().MaxN_HSRC = 2;
  AllocateHSRCs();
  h.iMin_HSRC(1, 1) = 0, h.iMax_HSRC(1, 1) = 10;
  h.jMin_HSRC(1, 1) = 0, h.jMax_HSRC(1, 1) = 1;
  h.kMin_HSRC(1, 1) = 1, h.kMax_HSRC(1, 1) = 2;
  Hsrc_SetGeometry(1, 1, 1);
  EXPECT_NEAR(h.size_HSRC(1, 1), 1e-8, 1e-22);
  EXPECT_NEAR(h.curFac_HSRC(1, 1), 1e12, 1e-3);
  EXPECT_FALSE(h.isPlane_HSRC(1, 1));
  joule_source(1, 400.0);
  h.curFac_HSRC(1, 1) = 0;
  Hsrc_SetGeometry(1, 1, 1);
  Hsrc_Power(1, 1);
  EXPECT_NEAR(h.Power_HSRC(1, 1), 1.2e8, 1e-3);
  // Equal j bounds: a plane normal to y, sized by its area and never a component of its own.
  h.iMin_HSRC(2, 1) = 2, h.iMax_HSRC(2, 1) = 6;
  h.jMin_HSRC(2, 1) = 1, h.jMax_HSRC(2, 1) = 1;
  h.kMin_HSRC(2, 1) = 0, h.kMax_HSRC(2, 1) = 2;
  Hsrc_SetGeometry(2, 1, 3);
  EXPECT_TRUE(h.isPlane_HSRC(2, 1));
  EXPECT_TRUE(h.inComposite(2, 1));
  EXPECT_NEAR(h.size_HSRC(2, 1), 0.004 * 0.002, 1e-18);
  EXPECT_EQ(grid().NInComposite[1], 1);
}

TEST_F(HeatSources, DefaultsOfASource) {
  EXPECT_EQ(h.id_HSRC(1, 1), -1);
  EXPECT_EQ(h.type_HSRC(1, 1), 1);
  EXPECT_EQ(h.TypeProbe2_HSRC(2, 1), 1);
  EXPECT_EQ(h.iProbe1_HSRC(2, 1), -1);
  EXPECT_EQ(h.name_HSRC(1, 1).chars[0], '\0');
  EXPECT_EQ(h.name_HSRC(1, 1).chars[255], ' ');
  EXPECT_TRUE(h.name_HSRC(1, 1).empty());
}

}  // namespace
}  // namespace solver::testing
