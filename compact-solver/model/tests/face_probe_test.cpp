#include <gtest/gtest.h>

#include <sstream>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "model/case_fields.hpp"

using namespace tessar;

namespace {

struct Probed {
  Package package;
  PackageGrid grid;
  CaseFields fields;
  explicit Probed(bool plate_on_bottom) {
    SolidRecord b;
    b.Origin = {0, 0, 0};
    b.Corner = {0.003f, 0.001f, 0.001f};
    b.Cond = {2, 2, 2};
    package.Solids = {b};
    if (plate_on_bottom) {
      SolidRecord p = b;
      p.Shape = kPlateZ;
      p.Corner = {0.003f, 0.001f, 0.0001f};  // 0.1 mm of k 2: 20000 W/(m2 K)
      package.Solids.push_back(p);
    }
    std::ostringstream quiet;
    ConsoleRedirect redirect(quiet);
    grid = Build_Grid(package, {3, 1, 1});
    Set_Props(fields, package, grid);
  }
  // Cell temperatures 1, 2, 3 along x in the one layer, as the solve leaves them.
  void solved() {
    for (int i = 1; i <= 3; ++i) fields.Rhs(i, 1, 1) = static_cast<float>(i);
  }
};

}  // namespace

TEST(FaceProbe, HeldFaceGivesHeatLeavingThroughIt) {
  Probed p(false);
  Set_BCs(p.fields, p.grid, 3, 1, kBcFixedT, 0.0f);
  p.solved();
  const FaceProbe probe = Probe_Faces(p.fields, p.grid, 3, 1);
  EXPECT_EQ(probe.tmin, 0.0f);
  EXPECT_EQ(probe.tmax, 0.0f);
  EXPECT_EQ(probe.tmean, 0.0f);
  // Each cell: G = 2 dA k / dz = 2 * 1e-6 * 2 / 1e-3 = 0.004 W/K; sum of -G T.
  EXPECT_NEAR(probe.heat_flow, -0.004f * 6.0f, 1e-7);
}

TEST(FaceProbe, PrescribedFlowLowersFaceBelowCell) {
  Probed p(false);
  Set_BCs(p.fields, p.grid, 3, 2, kBcHeatFlow, -0.5f);
  p.solved();
  const FaceProbe probe = Probe_Faces(p.fields, p.grid, 3, 2);
  EXPECT_NEAR(probe.heat_flow, -0.5f, 1e-6);
  // Each cell carries a third; the face lies q/G below it.
  const float drop = (0.5f / 3.0f) / 0.004f;
  EXPECT_NEAR(probe.tmin, 1.0f - drop, 1e-3);
  EXPECT_NEAR(probe.tmax, 3.0f - drop, 1e-3);
  EXPECT_NEAR(probe.tmean, 2.0f - drop, 1e-3);
  // The adiabatic face: no flow, face temperatures equal the cells'.
  const FaceProbe bottom = Probe_Faces(p.fields, p.grid, 3, 1);
  EXPECT_EQ(bottom.heat_flow, 0.0f);
  EXPECT_EQ(bottom.tmean, 2.0f);
}

TEST(FaceProbe, PlateOnTheFaceAddsItsResistance) {
  Probed p(true);
  Set_BCs(p.fields, p.grid, 3, 1, kBcFixedT, 0.0f);
  p.solved();
  const FaceProbe probe = Probe_Faces(p.fields, p.grid, 3, 1);
  // G = dA / (dz/(2k) + 1/Gp) = 1e-6 / (0.00025 + 0.00005).
  EXPECT_NEAR(probe.heat_flow, -(1e-6f / 0.0003f) * 6.0f, 1e-6);
}

TEST(FaceProbe, OnlyTheZFacesCanBeProbed) {
  Probed p(false);
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  for (auto [d, side] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}}) {
    try {
      Probe_Faces(p.fields, p.grid, d, side);
      ADD_FAILURE();
    } catch (const TessarExit& stop) {
      EXPECT_EQ(stop.code, kErrFace);
    }
  }
}
