#include <sstream>

#include "errors/console.hpp"
#include "testing/store_fixture.hpp"

namespace solver::testing {
namespace {

class SolidAccessors : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    one_block();
    grid().N_SOLID[1] = 3;
    grid().MaxN_SOLID = 3;
    task().T_level = 300.0;
    AllocateSolids();
  }
};

// Table look-up through a solid's density: (T absolute, expected) with T_level = 300.
TEST_F(SolidAccessors, PropertyTablesBelowInsideAndAboveTheirRange) {
  SolidStore& s = solids();
  s.NrhoTbl_SOLID(1, 1) = 3;
  set_table(s.rhoTbl_SOLID, 1, 1, {{280, 10}, {300, 20}, {340, 40}});
  struct Case {
    double absolute, expected;
  } cases[] = {{250, 10}, {280, 10}, {290, 15}, {300, 20}, {320, 30}, {340, 40}, {400, 40}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Solid_Density(1, c.absolute - 300.0), c.expected) << c.absolute;
  // One point: its value everywhere.
  s.NrhoTbl_SOLID(2, 1) = 1;
  set_table(s.rhoTbl_SOLID, 2, 1, {{310, 7}});
  for (double T : {-100.0, 10.0, 500.0}) EXPECT_EQ(Solid_Density(2, T), 7.0);
}

TEST_F(SolidAccessors, ConductivityByDirectionOrFromTable) {
  SolidStore& s = solids();
  s.lam_SOLID_X(1, 1) = 1;
  s.lam_SOLID_Y(1, 1) = 2;
  s.lam_SOLID_Z(1, 1) = 3;
  for (int dir = 1; dir <= 3; ++dir) EXPECT_EQ(GetLamSolid(1, dir, 0.0), dir);
  EXPECT_EQ(Solid_MaxLam(1), 3.0);

  s.isLamTbl_SOLID(2, 1) = true;
  s.NlamTbl_SOLID(2, 1) = 2;
  set_table(s.lamTbl_SOLID, 2, 1, {{300, 100}, {400, 200}});
  for (int dir : {1, 2, 3, 4}) EXPECT_DOUBLE_EQ(GetLamSolid(2, dir, 50.0), 150.0);  // no direction test on this path
  EXPECT_EQ(Solid_MaxLam(2), 200.0);
}

TEST_F(SolidAccessors, UntabulatedConductivityWithBadDirectionStopsWithCode43) {
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  EXPECT_THROW(GetLamSolid(1, 4, 0.0), SolverExit);
  EXPECT_NE(out.str().find("Incorrect dir in GetLamSolid"), std::string::npos);
  EXPECT_NE(out.str().find(" >>>>> Internal solver error #  43"), std::string::npos);
}

TEST_F(SolidAccessors, LargestConductivityOfAnEmptyTableIsZeroNotHugeNegative) {
  solids().isLamTbl_SOLID(3, 1) = true;
  solids().NlamTbl_SOLID(3, 1) = 0;
  EXPECT_EQ(Solid_MaxLam(3), 0.0);
}

// A phase-change solid melting at 300 K over 2 K: the latent heat is spread as an apparent
// specific heat strictly inside (299, 301), so integrating c over the range gives back L.
TEST_F(SolidAccessors, LatentHeatOfPhaseChangeSolid) {
  SolidStore& s = solids();
  task().T_level = 0.0;
  s.type_SOLID(1, 1) = 5 | kSolidZeroLamX;  // the zero-conductivity bits do not hide the type
  s.NCTbl_SOLID(1, 1) = 1;
  set_table(s.CTbl_SOLID, 1, 1, {{0, 1000}});
  s.TSolidus_PCM(1, 1) = 299;
  s.TLiquidus_PCM(1, 1) = 301;
  s.LatentHeat_PCM(1, 1) = 2e5;
  EXPECT_EQ(Solid_Cp(1, 298.0), 1000.0);
  EXPECT_EQ(Solid_Cp(1, 299.0), 1000.0);
  EXPECT_EQ(Solid_Cp(1, 300.0), 1000.0 + 1e5);
  EXPECT_EQ(Solid_Cp(1, 301.0), 1000.0);
  EXPECT_EQ(Solid_Cp(1, 299.0 + 2e-14), 1000.0);  // at solidus + tolerance exactly: no latent heat

  // Enthalpy rise across the range by midpoint integration: c x 4 K + L.
  double enthalpy = 0.0;
  const int steps = 4000;
  for (int q = 0; q < steps; ++q) enthalpy += Solid_Cp(1, 298.0 + (q + 0.5) * 4.0 / steps) * 4.0 / steps;
  EXPECT_NEAR(enthalpy, 1000.0 * 4 + 2e5, 1e-6 * 2e5);

  // Another type with the same data has no latent heat.
  s.type_SOLID(1, 1) = 2;
  EXPECT_EQ(Solid_Cp(1, 300.0), 1000.0);
}

TEST_F(SolidAccessors, ResistorBodyConductivity) {
  struct Case {
    double L, A, Rb, Rc, expected;
  } cases[] = {
      {1e-4, 1e-4, 5.0, 2.0, 500.0},                            // 1000 x L / (A x min(Rb, Rc))
      {0.002, 1e-4, 0.0, 2.0, 1000.0},                          // a zero resistance is limited to 1e-10
      {1.0, 1.0, 1e-6, 1e-6, 1000.0},                            // capped at 1000
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Resistor_BodyLam(c.L, c.A, c.Rb, c.Rc), c.expected);
}

TEST_F(SolidAccessors, SpareSlotsKeepTheirDefaults) {
  EXPECT_TRUE(solids().nonConj_SOLID(3, 1));
  EXPECT_EQ(solids().linkId(3, 1), -1);
  EXPECT_EQ(solids().resPos_SOLID(3, 1), -1);
}

class PorousAccessors : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    one_block();
    grid().N_POROUS[1] = 2;
    grid().MaxN_POROUS = 2;
    task().T_level = 300.0;
    AllocatePorouss();
  }
};

TEST_F(PorousAccessors, EffectiveConductivityByDirectionAndItsLargestValue) {
  PorousStore& p = porous();
  p.lamEff_POROUS_X(1, 1) = 4;
  p.lamEff_POROUS_Y(1, 1) = 6;
  p.lamEff_POROUS_Z(1, 1) = 5;
  const double expected[] = {4, 6, 5};
  for (int dir = 1; dir <= 3; ++dir) EXPECT_EQ(GetLamPorous(1, dir, 0.0), expected[dir - 1]) << dir;
  EXPECT_EQ(Porous_MaxLam(1), 6.0);
}

// A tabulated body's largest conductivity is the largest effective value (column 3) of its
// counted points only: a larger value past the count is not part of the table.
TEST_F(PorousAccessors, LargestTabulatedConductivityComesFromTheCountedEffectiveColumn) {
  PorousStore& p = porous();
  p.isLamTbl_POROUS(2, 1) = true;
  const double matrix[] = {50, 90, 10}, effective[] = {7, 9, 80};
  for (int k = 1; k <= 3; ++k) {
    p.lamTbl_POROUS(2, 1, k, 1) = 280.0 + 20 * k;
    p.lamTbl_POROUS(2, 2, k, 1) = matrix[k - 1];
    p.lamTbl_POROUS(2, 3, k, 1) = effective[k - 1];
  }
  p.NlamTbl_POROUS(2, 1) = 2;
  EXPECT_EQ(Porous_MaxLam(2), 9.0);
  p.NlamTbl_POROUS(2, 1) = 1;
  EXPECT_EQ(Porous_MaxLam(2), 7.0);
  p.NlamTbl_POROUS(2, 1) = 0;
  EXPECT_EQ(Porous_MaxLam(2), 0.0);
}

TEST_F(PorousAccessors, UntabulatedConductivityWithBadDirectionStopsWithCode44) {
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  EXPECT_THROW(GetLamPorous(1, 0, 0.0), SolverExit);
  EXPECT_NE(out.str().find(" Incorrect dir in GetLamPorous           0"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(" >>>>> Internal solver error #  44"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace solver::testing
