// A result frame evaluates every thermoelectric cooler from the frame's own fields without
// touching the cooler: its records stay bit for bit as the last step left them, and the file
// carries the values the present face temperatures and fluxes give.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "elements/coolers.hpp"
#include "elements/solids.hpp"
#include "marking/wall_table.hpp"
#include "media/moist_air.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "results/result_frame.hpp"
#include "results/result_names.hpp"
#include "results/tests/plot_walker.hpp"
#include "results/tests/result_model.hpp"
#include "state/run_state.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

constexpr int kCouples = 10;
constexpr double kG = 0.001, kCoupleLam = 1.5, kCoupleRes = 1e-5, kCoupleSeebeck = 2e-4;
constexpr double kHot = 310.0, kCold = 295.0, kFlux = 3.0;  // faces at the frame (absolute), W/m^2

// One block of 4 x 2 x 2 unit cells; the cooler fills cells 2..3 along x, cold face at high x.
void cooler_model(int mode) {
  testing::start_run();
  testing::plot_flags({1, 5});
  testing::TestModel()
      .box({4, 2, 2}, {0, 0, 0}, {4, 2, 2})
      .count(&GridBlock::N_TEC, 1, 1)
      .count(&GridBlock::N_SOLID, 1, 1)
      .count(&GridBlock::N_VOLEL, 1, 2)
      .store(2)
      .build();
  testing::block_entries();
  testing::add_volume(1, 2, kVolSolid, 1, {2, 3, 1, 2, 1, 2}, "tec1", "5");
  solids().type_SOLID(1, 1) = 2;
  solids().idTec_SOLID(1, 1) = 1;
  moist_air().Lam_ref = 0.026;
  CoolerStore& c = coolers();
  c.iVol_TEC(1, 1) = 2, c.iSolid_TEC(1, 1) = 1, c.nrmCold_TEC(1, 1) = 1;
  c.NCouples_TEC(1, 1) = kCouples, c.GFactor_TEC(1, 1) = kG;
  c.NlamTbl_TEC(1, 1) = c.NElResTbl_TEC(1, 1) = c.NSeebeckTbl_TEC(1, 1) = 1;
  c.lam_TEC(1, 2, 1, 1) = kCoupleLam, c.ElRes_TEC(1, 2, 1, 1) = kCoupleRes, c.Seebeck_TEC(1, 2, 1, 1) = kCoupleSeebeck;
  Tec_Setup(1, 1, 2, 3, 1, 2, 1, 2);
  // What the last step left: values the present faces no longer give.
  c.type_TEC(1, 1) = mode;
  c.V_TEC(1, 1) = 2.0;
  c.I_TEC(1, 1) = 1.25, c.Iprev_TEC(1, 1) = 1.0;
  c.Tcold_TEC(1, 1) = 111.0, c.Thot_TEC(1, 1) = 222.0, c.Qcold_TEC(1, 1) = -7.0;
  c.QJoule_TEC(1, 1) = 1.0, c.QPeltCold_TEC(1, 1) = -2.0, c.QPeltHot_TEC(1, 1) = 3.0;
  c.stage_TEC(1, 1) = mode == 1 ? 0 : 5;
  task().set_sol_state(as_solution_state(1));
  task().ConvergPrec = 1.0;  // a probe would be taken at once if the frame stepped the cooler
  run_state().RunPass = 10;
  testing::walls(300.0);
  testing::temperature(300.0);
  Init_ObjFncNames();
  for (int j = 1; j <= 2; ++j)
    for (int k = 1; k <= 2; ++k) {
      Set_Tw(2, j, k, kFaceMinusX, kHot);
      Set_Tw(3, j, k, kFacePlusX, kCold);
      Field(DoubleArray::cond_X, 1)(3, j, k) = static_cast<PoolReal>(kFlux);
    }
}

std::vector<unsigned char> cooler_bytes() {
  std::vector<unsigned char> bytes;
  const auto add = [&](auto& field, auto&&...) {
    const auto* p = reinterpret_cast<const unsigned char*>(field.data());
    bytes.insert(bytes.end(), p, p + field.size() * sizeof(*field.data()));
  };
  coolers().fields(add);
  // The body's conductivities, which only a cooler step rewrites (the frame keeps its own
  // result slots in the solid records).
  const SolidStore& s = solids();
  for (double v : {s.lam_SOLID_X(1, 1), s.lam_SOLID_Y(1, 1), s.lam_SOLID_Z(1, 1)}) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
  }
  return bytes;
}

struct ModeCase {
  const char* name;
  int mode;     // 1 target (probing not started), 2 fixed current, 3 fixed voltage
  double I;     // the current the frame reports
};

class CoolerFrame : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CoolerFrame, LeavesTheCoolerUntouchedAndWritesThePresentValues) {
  const ModeCase& m = GetParam();
  numkit::testing::TempFolder dir("results");
  cooler_model(m.mode);
  testing::result_file(dir.file("case.plt").string());
  const std::vector<unsigned char> before = cooler_bytes();
  const auto run = testing::capture([] { Prepare_Graphics_Bin(); });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_TRUE(cooler_bytes() == before) << "a frame changed a cooler or its body";

  const walker::PlotFile f = walker::Walk_File(dir.file("case.plt").string());
  ASSERT_EQ(f.components.size(), 1u);
  ASSERT_EQ(f.frames.size(), 1u);
  std::map<std::int32_t, float> v;
  for (const auto& [code, value] : f.frames[0].pairs[0]) v[code] = value;
  const double N2 = 2.0 * kCouples, I = m.I;
  const double joule = N2 / kG * kCoupleRes * I * I;
  const double cold = -N2 * kCoupleSeebeck * kCold * I, hot = N2 * kCoupleSeebeck * kHot * I;
  const double P = joule + cold + hot, Qc = kFlux * 4.0;  // the cold face is 2 x 2 unit cells
  EXPECT_FLOAT_EQ(v[25], static_cast<float>(I));
  EXPECT_FLOAT_EQ(v[26], static_cast<float>(kCold));
  EXPECT_FLOAT_EQ(v[27], static_cast<float>(kHot));
  EXPECT_FLOAT_EQ(v[28], static_cast<float>(Qc));
  EXPECT_NEAR(v[29], P + Qc, 1e-5 * (P + Qc));
  EXPECT_NEAR(v[30], Qc / P, 1e-5 * Qc / P);
  EXPECT_NEAR(v[36], m.mode == 3 ? 2.0 : P / I, 1e-5 * std::fabs(P / I));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CoolerFrame,
    ::testing::Values(ModeCase{"Target", 1, 1.25}, ModeCase{"Current", 2, 1.25},
                      // The voltage law at the present faces: (V/2N - alpha |Th - Tc|) G / rho.
                      ModeCase{"Voltage", 3,
                               (2.0 / (2 * kCouples) - kCoupleSeebeck * (kHot - kCold)) * kG / kCoupleRes}),
    [](const auto& info) { return std::string(info.param.name); });

// Without heat solved the frame writes the cooler as its last step left it.
TEST(CoolerFrameFlowOnly, WritesTheSteppedValues) {
  numkit::testing::TempFolder dir("results");
  cooler_model(2);
  task().set_sol_state(as_solution_state(0));
  testing::result_file(dir.file("case.plt").string());
  const auto run = testing::capture([] { Prepare_Graphics_Bin(); });
  ASSERT_FALSE(run.stopped) << run.out;
  const walker::PlotFile f = walker::Walk_File(dir.file("case.plt").string());
  std::map<std::int32_t, float> v;
  for (const auto& [code, value] : f.frames.at(0).pairs.at(0)) v[code] = value;
  EXPECT_FLOAT_EQ(v[25], 1.25f);
  EXPECT_FLOAT_EQ(v[26], 111.0f);
  EXPECT_FLOAT_EQ(v[27], 222.0f);
  EXPECT_FLOAT_EQ(v[28], 7.0f);
  EXPECT_FLOAT_EQ(v[29], 2.0f + 7.0f);
}

}  // namespace
}  // namespace solver
