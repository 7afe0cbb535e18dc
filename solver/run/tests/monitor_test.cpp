// The pass record of the monitor-data file with probes, written over a pooled block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "elements/element_store.hpp"
#include "codes/code_word.hpp"
#include "elements/zonal_lists.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "marking/wall_table.hpp"
#include "run/monitor.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/fixed_codes.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

using namespace solver;
namespace fs = std::filesystem;

namespace {

// One pooled 2 x 2 x 2 block with two probes: the first wants all three values, the second none.
void block_with_two_probes() {
  reset_task();
  reset_grid();
  reset_pools();
  reset_element_store();
  reset_run_state();
  reset_file_table();
  reset_monitor();
  GridBlock& g = grid();
  g.NBlocks = 1;
  AllocateNumbers();
  g.Ni[1] = g.Nj[1] = g.Nk[1] = 2;
  g.NProbes = 2;
  g.MaxTableSize = 1;
  BlockMetrics& m = g.metrics[1];
  for (auto* c : {&m.xc, &m.yc, &m.zc}) {
    c->assign(0, 3);
    for (int i = 0; i <= 3; ++i) (*c)[i] = 0.5 * i - 0.25;
  }
  Allocate_ElementStore([] { zonal().GrdBlk.assign(1, 1); });
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();
  TaskParams& t = task();
  t.steady = true;
  t.SolState = 3;
  t.T_ref = 290.0;
  t.P_gas = t.P_level = 101325.0;
  run_state().RunPass = 1;
  run_state().IterCount = 12;
  Field(DoubleArray::th, 1)(1, 2, 1) = 5.0;
  Field(DoubleArray::p, 1)(1, 2, 1) = -3.0;
  Field(DoubleArray::u, 1)(1, 2, 1) = 3.0;
  Field(DoubleArray::v, 1)(1, 2, 1) = 4.0;
  ProbeTable& pt = probes();
  pt.index(1) = 7, pt.block(1) = 1, pt.varsFlag(1) = 7;
  pt.iCell(1) = 1, pt.jCell(1) = 2, pt.kCell(1) = 1, pt.iFace(1) = 1, pt.jFace(1) = 2, pt.kFace(1) = 1;
  pt.index(2) = 8, pt.block(2) = 1, pt.varsFlag(2) = 0;  // wants nothing: zeros without T_ref
  pt.iCell(2) = pt.jCell(2) = pt.kCell(2) = 1;
}

TEST(MonitorRecord, ProbesCarryTemperaturePressureAndSpeed) {
  block_with_two_probes();

  const numkit::testing::TempFolder folder("probe-monitor");
  const fs::path path = folder.file("probe_monitor.dat");
  files().names[kMonitorFile] = path.string();
  files().monitor_file_ok = true;
  const auto run = solver::testing::capture([] { Write_Monitor(); });
  ASSERT_FALSE(run.stopped) << run.out;

  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string record = bytes.str();
  fs::remove(path);
  ASSERT_EQ(record.size(), 32u + 16u * 4u);
  auto word = [&](std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, record.data() + at, 4);
    return v;
  };
  auto real = [&](std::size_t at) {
    float v;
    std::memcpy(&v, record.data() + at, 4);
    return v;
  };
  EXPECT_EQ(word(0), 12);
  EXPECT_EQ(word(4), 1);  // heat solved in state 3
  EXPECT_EQ(word(28), 4);
  EXPECT_EQ(word(32), 7);
  EXPECT_FLOAT_EQ(real(36), 295.0f);
  EXPECT_FLOAT_EQ(real(40), -3.0f);
  EXPECT_FLOAT_EQ(real(44), 5.0f);  // sqrt(3^2 + 4^2) at the probe's faces
  EXPECT_EQ(word(48), 8);
  EXPECT_EQ(real(52), 0.0f);
  // Minima and maxima entries: ids NProbes and NProbes + 1.
  EXPECT_EQ(word(64), 2);
  EXPECT_FLOAT_EQ(real(68), 290.0f);
  EXPECT_FLOAT_EQ(real(72), -3.0f);
  EXPECT_EQ(word(80), 3);
  EXPECT_FLOAT_EQ(real(84), 295.0f);
  EXPECT_NE(run.out.find("tMax:   2.95E+02    (  2.50E-01,   7.50E-01,   2.50E-01 )"), std::string::npos) << run.out;
}

// "-outprobe": the first pass starts the file with the probe names, every 20th repeats them,
// and each pass appends its values in fixed columns.
TEST(ProbesFile, HeaderAtTheStartAndEveryTwentiethPass) {
  block_with_two_probes();
  probes().name(1) = "inlet  ";
  probes().name(2) = "outlet";
  task().cmd.outprobe = true;
  const numkit::testing::WorkingFolder work("probes-file");
  files().names[kMonitorFile] = (work.folder().path() / "monitor.dat").string();
  files().monitor_file_ok = true;
  for (const int iter : {1, 2, 20}) {
    run_state().IterCount = iter;
    run_state().RunPass = iter;
    const auto run = solver::testing::capture([] { Write_Monitor(); });
    ASSERT_FALSE(run.stopped) << run.out;
  }
  std::ifstream in("probes.dat");
  std::stringstream text;
  text << in.rdbuf();
  // Per probe T, P, V (the second wants nothing), then tMin pMin vMin tMax pMax vMax.
  const std::string values =
      "  2.95000E+02 -3.00000E+00  5.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00"
      "  2.90000E+02 -3.00000E+00  0.00000E+00  2.95000E+02  0.00000E+00  2.50000E+00\n";
  const std::string header = "# (T,P,V)   inlet  outlet  Min  Max\n";
  EXPECT_EQ(text.str(), header + "       1  0.00000E+00" + values + "       2  0.00000E+00" + values + header +
                            "      20  0.00000E+00" + values);
}

}  // namespace

namespace monitor_test {

// Cell (2, 1, 1) of the probes' block given the six wall entries 1..6 and its high x face made a
// wall; every other face stays plain between cells of one kind, so that face alone is a wall.
void wall_on_the_high_x_face() {
  wall_table().blocks.assign(1, 1);
  BlockWalls& w = wall_table().blocks[1];
  w.ni = w.nj = w.nk = 2;
  w.index.assign(4 * 4 * 4, 0);
  w.Index()(2, 1, 1) = 1;
  w.Tw.assign(1, 6, 0.0);
  IntField(IntArray::idFaceX, 1)(2, 1, 1) = Make_Code(kFaceWall, 0);
}

double& wall_temperature() { return wall_table().blocks[1].Tw[1 + kFacePlusX]; }
float hottest() { return monitor_extremes().value[kTMax]; }
float coldest() { return monitor_extremes().value[kTMin]; }

}  // namespace monitor_test

// The pass loop holds the codes fixed, so the wall faces are found once a loop: every pass still
// reads their temperatures as they are then, and the next loop finds the faces its codes give.
TEST(MonitorExtremes, WallFacesFoundOnceALoopTheirTemperaturesEveryPass) {
  using namespace monitor_test;
  block_with_two_probes();  // cells from 290 to 295 K
  wall_on_the_high_x_face();
  {
    const FixedCodes loop;
    for (const double tw : {30.0, 40.0, -20.0}) {
      wall_temperature() = tw;
      Monitor_Extremes();
      EXPECT_FLOAT_EQ(hottest(), static_cast<float>(290.0 + std::max(tw, 5.0))) << tw;
      EXPECT_FLOAT_EQ(coldest(), static_cast<float>(290.0 + std::min(tw, 0.0))) << tw;
    }
  }
  // The face made plain after the loop, its entry 100 K above the reference: no wall any more.
  IntField(IntArray::idFaceX, 1)(2, 1, 1) = 0;
  wall_temperature() = 100.0;
  Monitor_Extremes();
  EXPECT_FLOAT_EQ(hottest(), 295.0f);
  // A wall again before the next loop's first pass: that loop finds it.
  IntField(IntArray::idFaceX, 1)(2, 1, 1) = Make_Code(kFaceWall, 0);
  const FixedCodes next_loop;
  Monitor_Extremes();
  EXPECT_FLOAT_EQ(hottest(), 390.0f);
}
