// Natural convection through the whole program (flow and heat): a sealed box heated from above
// must stay at rest with a linear temperature, and the differentially heated square cavity on a
// coarse grid must come near de Vahl Davis' benchmark (the fine grids run in the slow program).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linear/one_layer_form.hpp"
#include "heat/tests/cavity_case.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver::testing {
namespace {

TEST(SealedBox, HotAboveColdBelowStaysAtRestWithALinearTemperature) {
  const int n = 20;
  const double L = 0.05;
  RunFolder folder;
  const ProgramRun run = run_program(folder, box_case(n, L, false));
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_NE(run.out.find(" >>>>>  Case converged"), std::string::npos) << run.out;
  const ConstPoolView th = Field(DoubleArray::th, 1), u = Field(DoubleArray::u, 1), v = Field(DoubleArray::v, 1);
  const double scale = std::sqrt(kG * kBeta * kDeltaT * L);
  for (int i : {1, n / 2, n})
    for (int j = 1; j <= n; ++j) {
      const double y = (j - 0.5) * L / n;
      EXPECT_NEAR(th(i, j, 1), kDeltaT * (y / L - 0.5), 0.001 * kDeltaT) << "cell " << i << ", " << j;
    }
  double fastest = 0.0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) fastest = std::max({fastest, std::abs(double(u(i, j, k))), std::abs(double(v(i, j, k)))});
  EXPECT_LT(fastest, 1e-4 * scale);
}

// 20 x 20 cells: within 3 % of the benchmark (about 2 % above it; the 40 x 40 grid of the slow
// program comes within 1 %).
TEST(SquareCavity, CoarseGridNusseltNearTheBenchmarkAtRa1e4) {
  const CavityRun r = run_cavity(20, 1e4);
  ASSERT_EQ(r.run.status, 0) << r.run.out;
  ASSERT_NE(r.run.out.find(" >>>>>  Case converged"), std::string::npos) << r.run.out;
  EXPECT_NEAR(r.Nu, 2.243, 0.03 * 2.243);
  EXPECT_NEAR(r.cold, r.hot, 0.005 * std::abs(r.hot));
}

// The same cavity one cell deep (the flow step's two-dimensional form, no third component and no
// sweeps across the depth) gives the two-layer run's Nusselt number and balance: the depth
// carries no flow, and leaving it out changes only the work.
TEST(SquareCavity, OneCellDeepGivesTheTwoLayerNusseltNumber) {
  const CavityRun flat = run_cavity(20, 1e4, 1.0, 1), deep = run_cavity(20, 1e4, 1.0, 2);
  ASSERT_EQ(flat.run.status, 0) << flat.run.out;
  ASSERT_NE(flat.run.out.find(" >>>>>  Case converged"), std::string::npos) << flat.run.out;
  ASSERT_EQ(deep.run.status, 0) << deep.run.out;
  EXPECT_NEAR(flat.Nu, deep.Nu, 1e-3 * deep.Nu);
  EXPECT_NEAR(flat.cold, flat.hot, 0.005 * std::abs(flat.hot));
}

// The one-layer form (the heat step's assembly without the fluid lines across the layer, the
// five-point factors, products and solves of the heat and pressure systems) on the
// one-cell-deep cavity gives the three-dimensional kernels' run: the same passes, every cell's
// temperature to the bit.
TEST(SquareCavity, OneLayerHeatFormGivesTheThreeDimensionalKernelsRun) {
  struct Taken {
    int passes = 0;
    double Nu = 0.0;
    std::vector<double> th;
  };
  auto run = [](bool one_layer_form) {
    linear::Set_OneLayerForm(one_layer_form);
    const CavityRun r = run_cavity(20, 1e4, 1.0, 1);
    linear::Set_OneLayerForm(true);
    EXPECT_EQ(r.run.status, 0) << r.run.out;
    EXPECT_NE(r.run.out.find(" >>>>>  Case converged"), std::string::npos) << r.run.out;
    Taken t{run_state().IterCount, r.Nu, {}};
    const ConstPoolView th = Field(DoubleArray::th, 1);
    for (int j = 1; j <= 20; ++j)
      for (int i = 1; i <= 20; ++i) t.th.push_back(th(i, j, 1));
    return t;
  };
  const Taken flat = run(true), kernels3d = run(false);
  EXPECT_EQ(flat.passes, kernels3d.passes);
  EXPECT_EQ(flat.Nu, kernels3d.Nu);
  ASSERT_EQ(flat.th.size(), kernels3d.th.size());
  for (std::size_t c = 0; c < flat.th.size(); ++c) ASSERT_EQ(flat.th[c], kernels3d.th[c]) << "cell " << c;
  EXPECT_NEAR(flat.Nu, 2.243, 0.03 * 2.243);
}

// A sealed 1 m box of gas whose walls are all 20 K above its starting temperature, 2 x 2 x 2
// cells, so every cell is a corner cell and is heated alike: the gas warms to the wall
// temperature and stays at rest. Its pressure level rises with it; the buoyancy must be measured
// against the sealed gas's own mean density, or the whole gas feels a lift and the run diverges.
TEST(SealedGasBox, EvenlyHeatedFromAllSidesWarmsUpAtRest) {
  const int n = 2;
  HeatCase c({n, n, n}, {1.0, 1.0, 1.0});
  const double T0 = c.description().task.T_level, hot = T0 + 20.0;
  for (int axis = 1; axis <= 3; ++axis)
    for (int plane : {0, n}) c.wall({axis, plane, 1, n, 1, n}, 1, hot);
  CaseSpec desc = c.finished_description();
  desc.task.g_x = 0.0, desc.task.g_y = -9.81, desc.task.g_z = 0.0;
  desc.task.MIter = 100;
  RunFolder folder;
  const ProgramRun run = run_program(folder, desc);
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_NE(run.out.find(" >>>>>  Case converged"), std::string::npos) << run.out;
  const ConstPoolView th = Field(DoubleArray::th, 1);
  const double T_ref = task().T_ref;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) ASSERT_NEAR(T_ref + th(i, j, k), hot, 0.02) << i << ", " << j << ", " << k;
  double fastest = 0.0;
  for (DoubleArray a : {DoubleArray::u, DoubleArray::v, DoubleArray::w}) {
    const ConstPoolView f = Field(a, 1);
    for (std::int64_t p = 0; p < f.size(); ++p) fastest = std::max(fastest, std::abs(double(f.data()[p])));
  }
  EXPECT_LT(fastest, 1e-6);
}

}  // namespace
}  // namespace solver::testing
