// A box of the kind users build: two fans blowing in on one side, an opening in the top, a board
// with four powered packages and a plate-fin heat sink with 4 mm gaps on the largest. On the
// coarse and default presets (6,105 and 14,800 cells), at 40 cells per axis (76,800) and on the
// fine preset (130,000) the run converges within 1,000 passes (116, 161, 644 and 856) and
// all the heat leaves with the air (the walls are adiabatic). A pass that stalls on one grid (a
// residual frozen above the precision, or the fine grid's slow swing that only the run's
// extrapolation of its slow modes removes) fails here. Long runs (40 per axis about 100 s, the
// fine preset about 5 minutes): labelled slow, the fine preset in the release pass only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/solver-run/testing/fan_box_run.hpp"

namespace modeller {
namespace {

constexpr double kFanFlow = 0.004;  // m3/s, each fan
constexpr double kPowers[4] = {12.0, 5.0, 3.0, 2.0};
constexpr double kTotalPower = kPowers[0] + kPowers[1] + kPowers[2] + kPowers[3];
constexpr double kFinGap = 0.004;

// 150 x 200 x 60 mm (x, y, z); the fans on the y-min side, the air along y through the sink's
// channels to the opening near the far end of the top.
void BuildSinkBox(CKelviaDoc& doc, int preset, double cells) {
  const double size[3] = {0.15, 0.2, 0.06};
  CGlobalSettings* gs = fan_box::AdiabaticAirBox(doc, size);
  const double fan_x[2] = {0.02, 0.09};
  for (int n = 0; n < 2; ++n) {
    CCompObj* fan = fan_box::AddSidePatch(doc, 1, 0, kPropsEFN,
                                          grid_testing::Box(fan_x[n], 0, 0.01, fan_x[n] + 0.04, 0, 0.05));
    auto* set = static_cast<CProps_EFN*>(fan->GetProps());
    set->flowSpec = 0;
    set->curveKind = 0;
    set->flowRate.SetValue(kFanFlow);
    set->flowDirection[2] = -1.0;  // against the side's outward normal: into the box
    set->ambientTemperature.SetValue(gs->fTemperature);
    fan->SetName(n == 0 ? "Fan1" : "Fan2");
  }
  CCompObj* top = fan_box::AddSidePatch(doc, 2, 1, kPropsEOP, grid_testing::Box(0.025, 0.13, 0.06, 0.125, 0.19, 0.06));
  static_cast<CProps_EOP*>(top->GetProps())->ambientTemperature.SetValue(gs->fTemperature);
  top->SetName("Outlet");  // the name the run reader looks for

  CGroupObj* interior = doc.GetRoot()->GetInterior();
  CCompObj* board = grid_testing::AddBlock(interior, grid_testing::Box(0.015, 0.02, 0.005, 0.135, 0.18, 0.0066), "Board");
  auto* board_set = static_cast<CProps_SBL*>(board->GetProps());
  board_set->conductivity[0] = board_set->conductivity[1] = 20.0;
  board_set->conductivity[2] = 0.4;
  const TBox3D packages[4] = {grid_testing::Box(0.03, 0.06, 0.0066, 0.06, 0.09, 0.0116),
                              grid_testing::Box(0.09, 0.06, 0.0066, 0.11, 0.08, 0.0116),
                              grid_testing::Box(0.04, 0.12, 0.0066, 0.06, 0.14, 0.0116),
                              grid_testing::Box(0.09, 0.12, 0.0066, 0.105, 0.135, 0.0116)};
  const char* names[4] = {"U1", "U2", "U3", "U4"};
  for (int p = 0; p < 4; ++p) {
    CCompObj* package = grid_testing::AddBlock(interior, packages[p], names[p]);
    auto* set = static_cast<CProps_SBL*>(package->GetProps());
    set->conductivity[0] = set->conductivity[1] = set->conductivity[2] = 5.0;
    CDependentPropImpl* power = nullptr;
    if (set->GetPower(power)) power->SetValue(kPowers[p]);
  }
  // Seven plates across x on U1's 30 x 30 mm top, 4 mm apart, running along y with the air.
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->SetHeatSinkType(CHeatSinkPinsLayout::kPlateFin);
  CHeatSinkPinsLayout* layout = sink->Layout();
  layout->SetDefaultsSized(&doc, 0.03, 0.03, 0.006);
  layout->baseThickness = 0.003;
  layout->finSize[2] = 0.017;
  layout->countAcross = 7;
  layout->finSize[0] = (0.03 - 6 * kFinGap) / 7;
  EXPECT_TRUE(layout->FitsWidthwise());
  EXPECT_NEAR(layout->ComputePitchAcross() - layout->BuiltFinWidth(), kFinGap, 1e-9);
  sink->Rebuild();
  CTransform at;
  at.Trans = {0.03, 0.06, 0.0116};
  sink->SetTransform(at);
  interior->AddChild(sink.get());

  fan_box::SetGrid(doc, preset, cells);
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
}

bool WriteSinkBox(int preset, double cells, int max_passes, const solver::testing::RunFolder& folder, int& cell_count) {
  doc_testing::DocFixture f;
  BuildSinkBox(f.doc, preset, cells);
  f.doc.GetSolverSettings()->maxIterations = max_passes;
  f.doc.GetSolverSettings()->savePlot = 1;
  CDocGrid grid(f.doc);
  grid.UpdateEmissivities();
  CSolverGrid* generated = grid.Pipeline().GetGrid(true);
  if (generated == nullptr) {
    ADD_FAILURE() << "no grid";
    return false;
  }
  cell_count = 1;
  for (int a = 0; a < 3; ++a) cell_count *= generated->Nodes(a).Count() - 1;
  return fan_box::WriteGridded(grid, folder);
}

// The heat the run's summary says leaves through the opening and the fans, and the power it
// says the model dissipates.
struct Balance {
  double power = -1.0, out = 0.0;
};
Balance SummaryBalance(const std::string& out) {
  Balance b;
  std::size_t at = 0;
  while ((at = out.find("  Summary: ", at)) != std::string::npos) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    at = end;
    double power = 0, flow = 0, mean = 0, heat = 0;
    if (std::sscanf(line.c_str(), "  Summary: power %lf W", &power) == 1) b.power = power;
    if (std::sscanf(line.c_str(), "  Summary: opening mass flow %lf kg/s mean %lf C heat %lf W", &flow, &mean, &heat) == 3 ||
        std::sscanf(line.c_str(), "  Summary: fan mass flow %lf kg/s mean %lf C heat %lf W", &flow, &mean, &heat) == 3)
      b.out += heat;
  }
  return b;
}

struct GridCase {
  const char* name;
  int preset;
  double cells;
  bool release_only = false;  // minutes under the sanitizers
};

#if defined(SUITE_SANITIZE_ADDRESS)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

class SinkBox : public ::testing::TestWithParam<GridCase> {};

TEST_P(SinkBox, ConvergesWithinAThousandPassesAndAllTheHeatLeavesWithTheAir) {
  const GridCase& c = GetParam();
  if (c.release_only && kSanitizedBuild) GTEST_SKIP() << "130,000 cells: the release pass runs it";
  constexpr int kPasses = 1000;
  solver::testing::RunFolder folder;
  int cells = 0;
  ASSERT_TRUE(WriteSinkBox(c.preset, c.cells, kPasses, folder, cells));
  const fan_box::RunResult r = fan_box::ReadRun(solver::testing::run_solver_program(folder, {}, "batch.dat"), folder);
  const Balance b = SummaryBalance(r.out);
  std::cout << c.name << ": " << cells << " cells, " << r.passes << " passes, " << b.power << " W in, " << b.out
            << " W out, coldest gas " << r.min_gas_c << " C\n";
  EXPECT_EQ(r.last_line, " >>>>>  Case converged") << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  EXPECT_LE(r.passes, kPasses);
  EXPECT_NEAR(b.power, kTotalPower, 1e-6 * kTotalPower);
  EXPECT_NEAR(b.out, kTotalPower, 0.001 * kTotalPower);
  // The fans bring air at 20 C and nothing cools it.
  EXPECT_GE(r.min_gas_c, 20.0 - 0.05);
}

INSTANTIATE_TEST_SUITE_P(GridPresets, SinkBox,
                         ::testing::Values(GridCase{"coarse", 0, 0.0}, GridCase{"default", 1, 0.0},
                                           GridCase{"forty_per_axis", 1, 40.0}, GridCase{"fine", 2, 0.0, true}),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace modeller
