// Timers, memory reports, the NaN test, the floating-point set-up, the step statistics and the
// set-up progress records.
#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "binio/bin_file.hpp"
#include "elements/zonal_lists.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "run/floating_point.hpp"
#include "run/monitor.hpp"
#include "run/step_statistics.hpp"
#include "run/timers.hpp"
#include "state/array_pools.hpp"
#include "state/control_table.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/progress_record.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

using namespace solver;
namespace fs = std::filesystem;

namespace {

TEST(Measures, NaNTestSeesOnlyNaNs) {
  EXPECT_TRUE(Is_NaN(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(Is_NaN(-std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(Is_NaN(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(Is_NaN(0.0));
  EXPECT_FALSE(Is_NaN(std::numeric_limits<double>::denorm_min()));
}

TEST(Measures, TimersOnlyCountWithProfiling) {
  reset_task();
  Init_Timers();
  Toggle_Timer(kTimerMain);
  EXPECT_FALSE(timers().running[kTimerMain]);
  task().cmd.prof = true;
  Init_Timers();
  Toggle_Timer(kTimerMain);
  EXPECT_TRUE(timers().running[kTimerMain]);
  Toggle_Timer(kTimerMain);
  EXPECT_FALSE(timers().running[kTimerMain]);
  EXPECT_GE(timers().total[kTimerMain], 0.0);
}

TEST(Measures, TimerReportListsThirteenTimersAgainstMain) {
  reset_task();
  task().cmd.prof = true;
  Init_Timers();
  timers().total[kTimerMain] = 4.0;
  timers().total[kTimerHeat] = 1.0;
  const numkit::testing::TempFolder folder("prof");
  const fs::path dir = folder.path();
  fs::create_directories(dir);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  Report_Timers();
  fs::current_path(before);
  std::ifstream in(dir / "prof.txt");
  std::string first, line;
  std::getline(in, first);
  EXPECT_EQ(first, std::string(21, ' ') + "Main:  4.000E+00  100.00%");
  int lines = 1;
  bool heat_seen = false;
  while (std::getline(in, line)) {
    ++lines;
    if (line.find("Solv_Heat_ICG:") != std::string::npos) {
      heat_seen = true;
      EXPECT_EQ(line, std::string(12, ' ') + "Solv_Heat_ICG:  1.000E+00   25.00%");
    }
  }
  EXPECT_EQ(lines, 13);
  EXPECT_TRUE(heat_seen);
  fs::remove_all(dir);
}

TEST(Measures, MemoryReportsComeFromTheSystem) {
  double available = 0;
  Get_AvailMemory(available);
  EXPECT_GT(available, 0.0);
  EXPECT_EQ(available, std::floor(available));
  EXPECT_GT(Used_MemoryMB(), 0.0);
}

TEST(Measures, RequiredMemoryFromPoolsAndElementCounts) {
  reset_task();
  reset_grid();
  reset_pools();
  reset_radiation_tables();
  grid().NBlocks = 1;
  AllocateNumbers();
  grid().Ni[1] = grid().Nj[1] = grid().Nk[1] = 2;
  grid().MaxNi1 = grid().MaxNj1 = grid().MaxNk1 = 3;
  Number_FieldArrays();  // 73 arrays with flow and heat, TurbModel 0
  Calc_PoolSizes();      // T = 64
  // The double pool at its element's width (one 4-byte word in solver, two in vadizu8).
  const double pools_words = 7 * 64 + (sizeof(PoolReal) / 4.0) * 73 * 64 + 2 * 64;
  const double block_words = 3 * 0 + 12 * (3 + 9);
  EXPECT_DOUBLE_EQ(Required_MemoryMB(false, 0), (pools_words + block_words) / 262144.0);
  radiation_tables().nRad = 2;
  radiation_tables().nRadH = 4;  // two surfaces and one hole
  EXPECT_DOUBLE_EQ(Required_MemoryMB(false, 0), (pools_words + block_words + 16 + 4 + 4) / 262144.0);
  EXPECT_DOUBLE_EQ(Required_MemoryMB(true, 1000000), 1925.0);
}

TEST(Measures, DenormalsAreFlushedOnEveryThread) {
  Set_FlushToZero();
  EXPECT_TRUE(Flushes_Denormals());
  int flushing = 0, threads = 0;
#pragma omp parallel reduction(+ : flushing, threads)
  {
    flushing += Flushes_Denormals() ? 1 : 0;
    threads += 1;
  }
  EXPECT_EQ(flushing, threads);
}

// Threads made after the setting take it from their creator; the setting enters a region only
// for a pool that may be there already.
TEST(Measures, AThreadMadeAfterTheSettingFlushesDenormalsAndIsSeenRunning) {
  Set_FlushToZero();
  std::atomic<bool> release{false}, flushes{false}, started{false};
  std::thread other([&] {
    flushes = Flushes_Denormals();
    started = true;
    while (!release) std::this_thread::yield();
  });
  while (!started) std::this_thread::yield();
  EXPECT_TRUE(Runs_OtherThreads());
  release = true;
  other.join();
  EXPECT_TRUE(flushes);
}

class StepStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_task();
    reset_grid();
    reset_run_state();
    reset_step_statistics();
    reset_file_table();
    grid().NBlocks = 2;
    AllocateNumbers();
    AllocateControl();
    for (std::int32_t ib = 1; ib <= 2; ++ib) control().MaxRHS(5, 1, ib) = 0.0;
    grid().MainBlock = 1;
    TaskParams& t = task();
    t.steady = true;
    t.printFields = true;
    t.NResidBase = 5;
    t.NResid = 5;
    listing_path_ = folder_.file("listing.lst");
    files().listing.open(listing_path_);
  }
  void TearDown() override {
    files().listing.close();
    fs::remove(listing_path_);
    reset_step_statistics();
  }
  std::vector<std::string> listing_lines() {
    files().listing.flush();
    std::ifstream in(listing_path_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  numkit::testing::TempFolder folder_{"listing"};
  fs::path listing_path_;
};

TEST_F(StepStatistics, ListingLineWidthsFollowTheCheckMethod) {
  for (const int method : {1, 0}) {
    SetUp();
    task().CheckMethod = method;
    run_state().RunPass = 1;
    run_state().IterCount = 1;
    control().MaxRHS(2, 1, 2) = -3.5;
    control().MaxRHS_I(2, 1, 2) = 4;
    solver::testing::capture([] { Print_StepStat(); });
    const auto lines = listing_lines();
    const std::size_t width = method == 1 ? 63 : 128;
    ASSERT_EQ(lines.size(), method == 1 ? 5u : 6u);  // dashes, title, dashes, 1 or 2 lines, dashes
    for (const auto& line : lines) EXPECT_EQ(line.size(), width) << line;
    EXPECT_EQ(lines[3].substr(0, 10), "         1");
    // The largest u value sits in block 2 and is printed signed.
    EXPECT_NE(lines[3].find("-3.50E+00"), std::string::npos) << lines[3];
    if (method == 0) {
      EXPECT_NE(lines[3].find("-3.50E+00(  4,  0,  0)"), std::string::npos) << lines[3];
    }
    TearDown();
  }
}

TEST_F(StepStatistics, HeaderRepeatsEveryTwentyIterations) {
  task().CheckMethod = 1;
  for (const auto& [pass, iteration, expected] : {std::tuple{2, 21, 4u}, std::tuple{3, 22, 2u}}) {
    SetUp();
    task().CheckMethod = 1;
    run_state().RunPass = pass;
    run_state().IterCount = iteration;
    solver::testing::capture([] { Print_StepStat(); });
    EXPECT_EQ(listing_lines().size(), expected) << iteration;
    TearDown();
  }
}

TEST_F(StepStatistics, ConsoleLinesPerActiveBlockEndWithMaximumRhs) {
  task().CheckMethod = 1;
  task().printFields = false;
  run_state().RunPass = 2;
  run_state().IterCount = 7;
  control().MaxRHS(1, 1, 2) = 1.25;
  const auto run = solver::testing::capture([] { Print_StepStat(); });
  EXPECT_EQ(run.out,
            "        7:  1  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00\n\n"
            "        7:  2  1.25E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00\n"
            " Maximum RHS:\n\n");
  zonal().GrdBlk.assign(1, 2);
  zonal().GrdBlk[2].gType = 2;  // a passive block has no line
  const auto passive = solver::testing::capture([] { Print_StepStat(); });
  EXPECT_EQ(passive.out, "        7:  1  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00\n\n Maximum RHS:\n\n");
  reset_zonal();
}

TEST(ProgressRecords, ProgressBySetUpStage) {
  reset_task();
  reset_file_table();
  const numkit::testing::TempFolder folder("monitor");
  const fs::path path = folder.file("monitor.dat");
  files().names[kMonitorFile] = path.string();
  files().monitor_file_ok = true;
  struct Case {
    int percent, stage;
    bool new_view_factors, init_turb;
    int turb;
    float progress;
  };
  const Case cases[] = {{100, 0, false, false, 0, 1.0f},  {50, 3, false, false, 0, 0.5f},
                        {100, 3, true, false, 3, 1 / 3.0f}, {50, 2, false, false, 3, 0.75f},
                        {0, 1, false, true, 3, 2 / 3.0f},   {250, 9, false, false, 0, 1.0f}};
  for (const auto& c : cases) {
    task().NewViewFactors = c.new_view_factors;
    task().InitTurbField = c.init_turb;
    task().TurbModel = c.turb;
    task().SolState = 3;
    Out_Stat(c.percent, c.stage);
    BinFile f;
    ASSERT_EQ(Bin_Open(path.string(), kBinReadUpdate, f), 0);
    std::int32_t marker = 0, heat = 0, entries = -5;
    float progress = -1, zero = 1;
    Bin_ReadInt(f, marker);
    Bin_ReadInt(f, heat);
    Bin_ReadReal(f, progress);
    for (int n = 0; n < 4; ++n) Bin_ReadReal(f, zero);
    Bin_ReadInt(f, entries);
    Bin_Close(f);
    EXPECT_EQ(marker, -1);
    EXPECT_EQ(heat, 1);
    EXPECT_FLOAT_EQ(progress, c.progress) << c.stage << " " << c.percent;
    EXPECT_EQ(zero, 0.0f);
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(fs::file_size(path), 32u);
  }
  fs::remove(path);
}

}  // namespace
