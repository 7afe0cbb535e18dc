// Result files by run kind, the embedded blocks, and writes that fail.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "errors/error_stop.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "results/plot_data_writer.hpp"
#include "results/result_frame.hpp"
#include "results/tests/model_table.hpp"
#include "results/tests/plot_walker.hpp"
#include "results/tests/result_model.hpp"
#include "state/embedded_files.hpp"
#include "state/run_state.hpp"
#include "stores/output_sections.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

namespace fs = std::filesystem;
using testing::small_model;


std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

void output_at(double t) {
  run_state().ModelTime = t;
  const auto run = testing::capture([] { Prepare_Graphics_Bin(); });
  ASSERT_FALSE(run.stopped) << run.out;
}

TEST(ResultFiles, SteadySavesLeaveOneFileOfOneFrame) {
  numkit::testing::TempFolder dir("results");
  small_model(dir.file("case.plt"));
  for (int save = 0; save < 4; ++save) ASSERT_NO_FATAL_FAILURE(output_at(0.0));
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"case.plt"});
  const auto f = walker::Walk_File(dir.file("case.plt").string());
  ASSERT_EQ(f.frames.size(), 1u);
  EXPECT_EQ(f.frames[0].time, 0.0f);
}

TEST(ResultFiles, TransientSingleFileHoldsEveryOutputTime) {
  numkit::testing::TempFolder dir("results");
  small_model(dir.file("case.plt"));
  task().steady = false;
  task().TimeSingleFile = true;
  for (double t : {1.0, 2.0, 2.5}) ASSERT_NO_FATAL_FAILURE(output_at(t));
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"case.plt"});
  const auto f = walker::Walk_File(dir.file("case.plt").string());
  ASSERT_EQ(f.frames.size(), 3u);
  EXPECT_EQ(f.frames[0].time, 1.0f);
  EXPECT_EQ(f.frames[1].time, 2.0f);
  EXPECT_EQ(f.frames[2].time, 2.5f);
}

TEST(ResultFiles, TransientWithoutSingleFileWritesTaggedFiles) {
  numkit::testing::TempFolder dir("results");
  small_model(dir.file("case.plt"));
  task().steady = false;
  for (double t : {1.0, 2.0, 2.5}) ASSERT_NO_FATAL_FAILURE(output_at(t));
  const std::set<std::string> expected{"case_1.00000E+00_sec.plt", "case_2.00000E+00_sec.plt",
                                       "case_2.50000E+00_sec.plt"};
  EXPECT_EQ(names_in(dir.path()), expected);
  for (const std::string& name : expected) {
    const auto f = walker::Walk_File(dir.file(name).string());
    EXPECT_EQ(f.frames.size(), 1u) << name;
  }
  EXPECT_EQ(Tagged_ResultName("case.plt", 15.0), "case_1.50000E+01_sec.plt");
}

// Writes beyond `bytes` fail with EFBIG while the limit holds.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previous_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit previous_{};
  void (*previous_handler_)(int) = nullptr;
};

TEST(ResultFiles, FailedWriteStopsWith101AndLeavesThePreviousFileIntact) {
  numkit::testing::TempFolder dir("results");
  small_model(dir.file("case.plt"));
  ASSERT_NO_FATAL_FAILURE(output_at(0.0));
  const auto before = walker::Read_Bytes(dir.file("case.plt").string());
  testing::temperature(330.0);
  testing::Captured run;
  {
    FileSizeLimit limit(before.size() / 2);
    run = testing::capture([] { Prepare_Graphics_Bin(); });
  }
  ASSERT_TRUE(run.stopped);
  EXPECT_EQ(run.status, Exit_Status_For(101));
  EXPECT_NE(run.out.find(" Error I/O:"), std::string::npos) << run.out;
  EXPECT_EQ(walker::Read_Bytes(dir.file("case.plt").string()), before);
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"case.plt"}) << "no unfinished file left";
}

TEST(ResultFiles, FailedAppendKeepsTheCountAndTheFramesBefore) {
  numkit::testing::TempFolder dir("results");
  small_model(dir.file("case.plt"));
  task().steady = false;
  task().TimeSingleFile = true;
  ASSERT_NO_FATAL_FAILURE(output_at(1.0));
  ASSERT_NO_FATAL_FAILURE(output_at(2.0));
  const auto before = walker::Read_Bytes(dir.file("case.plt").string());
  run_state().ModelTime = 3.0;
  testing::Captured run;
  {
    FileSizeLimit limit(before.size() + 40);
    run = testing::capture([] { Prepare_Graphics_Bin(); });
  }
  ASSERT_TRUE(run.stopped);
  EXPECT_EQ(run.status, Exit_Status_For(101));
  const auto f = walker::Walk_File(dir.file("case.plt").string());
  EXPECT_EQ(f.frames.size(), 2u);
  EXPECT_EQ(walker::Read_Bytes(dir.file("case.plt").string()), before);
}

// The three embedded blocks carry their files padded to 4 bytes, the count giving the padded
// size; a file of no bytes is an empty block without an I/O line; an absent one is empty too.
TEST(ResultFiles, EmbeddedBlocksArePaddedAndEmptyFilesAreQuiet) {
  numkit::testing::TempFolder dir("results");
  small_model(dir.file("case.plt"));
  files().names[kBitmapFile] = dir.write("picture.dat", "ABCDE").string();
  files().names[kInfoBlockFile] = dir.write("jex.dat", "123456").string();
  files().names[kReportFile] = dir.write("rep.dat", "").string();
  const auto load = testing::capture([] { Load_EmbedFiles(); });
  EXPECT_EQ(load.out.find("Error I/O"), std::string::npos) << load.out;
  ASSERT_NO_FATAL_FAILURE(output_at(0.0));
  const auto bytes = walker::Read_Bytes(dir.file("case.plt").string());
  const auto f = walker::Walk(bytes);
  EXPECT_EQ(f.picture_bytes, 8u);
  EXPECT_EQ(f.info_bytes, 8u);
  EXPECT_EQ(f.report_bytes, 0u);
  // The empty title record at 16, then the picture block.
  const std::vector<std::uint8_t> picture(bytes.begin() + 20, bytes.begin() + 32);
  EXPECT_EQ(picture, (std::vector<std::uint8_t>{8, 0, 0, 0, 'A', 'B', 'C', 'D', 'E', 0, 0, 0}));
  std::ifstream check(dir.file("picture.dat"));
  EXPECT_TRUE(check.good()) << "the embedded file stays where it was";
}

// The older plot-data writer: a 2 x 3 x 4 block gives 278 reals.
TEST(PlotDataWriter, WritesTheSmallAllFloatFile) {
  numkit::testing::TempFolder dir("results");
  testing::start_run();
  testing::TestModel().box({2, 3, 4}).build();
  grid().CurBlock = 1;
  Select_Block(1);
  testing::fill(Field(DoubleArray::u), [](int i, int, int) { return i; });
  testing::fill(Field(DoubleArray::th), [](int, int, int) { return 301.5; });
  files().names[kResultFile] = dir.file("g.plt").string();
  const auto cwd = fs::current_path();
  fs::current_path(dir.path());
  const auto run = testing::capture([] {
    Prepare_Graphics(Field(DoubleArray::p), Field(DoubleArray::u), Field(DoubleArray::v), Field(DoubleArray::w),
                     Field(DoubleArray::th), Field(DoubleArray::rho), 2);
  });
  fs::current_path(cwd);
  ASSERT_FALSE(run.stopped) << run.out;
  const auto bytes = walker::Read_Bytes(dir.file("avr.plt").string());
  ASSERT_EQ(bytes.size(), 1112u);
  auto real = [&](std::size_t n) {
    float v;
    std::memcpy(&v, bytes.data() + 4 * n, 4);
    return v;
  };
  EXPECT_EQ(real(0), 6.3f);
  EXPECT_EQ(real(1), static_cast<float>('S'));  // "Steady problem"
  EXPECT_EQ(real(21), 0.0f);
  EXPECT_EQ(real(22), 9.0f);
  // First cell: centre, p, u as the mean of faces 0 and 1, v, w, T, s.
  const std::size_t first = 278 - 9 * 24;
  EXPECT_FLOAT_EQ(real(first), 0.25f);
  EXPECT_FLOAT_EQ(real(first + 4), 0.5f);
  EXPECT_FLOAT_EQ(real(first + 7), 301.5f);
}

// At the output times: nothing before the first, one file numbered by the later time when a
// step reaches two, and the last time ends the timed output.
TEST(PlotDataWriter, OutputTimeModeNamesFilesByTheLastTimeServed) {
  numkit::testing::TempFolder dir("results");
  testing::start_run();
  task().steady = false;
  task().Tau = 0.1;
  testing::TestModel().box({2, 2, 2}).build();
  grid().CurBlock = 1;
  Select_Block(1);
  OutputSections& o = output_sections();
  o.OutTime = {-1.0, 1.0, 1.05, 2.0};
  o.OutTimeCount = 3;
  const auto cwd = fs::current_path();
  fs::current_path(dir.path());
  auto call_at = [](double t) {
    run_state().ModelTime = t;
    return testing::capture([] {
      Prepare_Graphics(Field(DoubleArray::p), Field(DoubleArray::u), Field(DoubleArray::v), Field(DoubleArray::w),
                       Field(DoubleArray::th), Field(DoubleArray::rho), 0);
    });
  };
  call_at(0.5);
  const auto none = names_in(dir.path());
  call_at(1.1);
  const auto second = names_in(dir.path());
  call_at(2.0);
  const auto last = names_in(dir.path());
  fs::current_path(cwd);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(second, std::set<std::string>{"out002.plt"});
  EXPECT_EQ(last, (std::set<std::string>{"out002.plt", "out003.plt"}));
  EXPECT_EQ(o.OutTimeCount, 0);
}

}  // namespace
}  // namespace solver
