#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "listing/output_fields.hpp"
#include "listing/output_times.hpp"
#include "listing/tests/listing_model.hpp"
#include "run/results_output.hpp"
#include "testing/capture.hpp"

namespace solver {
namespace {

using testing::build_listing_model;
using testing::capture;
using testing::ListingFile;
using testing::listing_work;

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<double> values_of(DoubleArray a) {
  const auto s = Field(a, 1).span();
  return {s.begin(), s.end()};
}

std::vector<double> wall_temperatures() {
  const auto& Tw = wall_table().blocks[1].Tw;
  return {Tw.begin(), Tw.end()};
}

TEST(ResultsOutput, SaveRequestPrintsOnlyTheRadiationLineAndPrintFieldsOffNothing) {
  build_listing_model(true);
  {
    ListingFile listing;
    run_state().SaveNowRequest = 1;
    ASSERT_FALSE(capture([] { Print_ResultsNow(listing_work()); }).stopped);
    EXPECT_EQ(listing.text(), "\n  Radiation disbalance:  1.25000E+01 [W]\n");
    EXPECT_EQ(run_state().SaveNowRequest, 1);
  }
  build_listing_model(true);
  task().printFields = false;
  task().preGraphics = true;  // the output still runs for the result frame
  ListingFile listing;
  ASSERT_FALSE(capture([] { Print_ResultsNow(listing_work()); }).stopped);
  EXPECT_EQ(listing.text(), "");
}

// Prepare then restore gives the solver's u, v, w and th back bit for bit; a British-units
// output leaves p, k, h and the wall table bit-identical too (the tables convert as they print).
TEST(ResultsOutput, OutputLeavesTheSolverFieldsBitIdentical) {
  for (const bool si : {true, false}) {
    SCOPED_TRACE(si ? "SI" : "British");
    build_listing_model(si);
    // Values that a conversion round trip or the level shift would round.
    testing::fill(Field(DoubleArray::th), [](int i, int j, int k) { return 0.1 * i + 0.07 * j - 0.3 * k; });
    testing::fill(Field(DoubleArray::p), [](int i, int j, int k) { return 101325.1 + 0.3 * i + 0.7 * j * k; });
    testing::fill(Field(DoubleArray::u), [](int i, int j, int k) { return 0.1 * i - 0.2 * j + 0.3 * k; });
    testing::fill(Field(DoubleArray::bwh), [](int i, int, int k) { return 3.3 * i + 0.1 * k; });
    for (double& t : wall_table().blocks[1].Tw) t += 0.013;
    ListingFile listing;
    ASSERT_FALSE(capture([] { Print_ResultsNow(listing_work()); }).stopped);  // fixes the solid faces
    const DoubleArray kept[] = {DoubleArray::u,  DoubleArray::v,   DoubleArray::w,   DoubleArray::th,
                                DoubleArray::p,  DoubleArray::tu,  DoubleArray::bwh, DoubleArray::bsh,
                                DoubleArray::buh, DoubleArray::rho, DoubleArray::mu_GAS};
    std::vector<std::vector<double>> before;
    for (DoubleArray a : kept) before.push_back(values_of(a));
    const auto walls = wall_temperatures();
    ASSERT_FALSE(capture([] { Print_ResultsNow(listing_work()); }).stopped);
    for (std::size_t n = 0; n < std::size(kept); ++n) EXPECT_EQ(values_of(kept[n]), before[n]) << Array_Name(kept[n]);
    EXPECT_EQ(wall_temperatures(), walls);
    EXPECT_NE(listing.text().find("Fields:"), std::string::npos);
  }
}

TEST(ResultsOutput, FluidCellBelowTheMinimumTemperatureEndsTheRun) {
  build_listing_model(true);
  task().MinAllowT = 305.0;  // th + 300 is 311 and more everywhere
  Field(DoubleArray::th)(4, 1, 2) = -200.0;  // the solid cell is not checked
  ListingFile listing;
  EXPECT_FALSE(capture([] { Print_ResultsNow(listing_work()); }).stopped);
  Field(DoubleArray::th, 1)(2, 3, 1) = 0.0;  // fluid at 300 K
  const auto run = capture([] { Print_ResultsNow(listing_work()); });
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.out.find("Case diverged. Computed temperature ="), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("is less than the Minimum Allowed T"), std::string::npos);
}

int frames_written = 0;
void count_frame() { ++frames_written; }

// Output times 1, 1.1 and 3 s with steps of 0.4 s: the step ending at 1.2 s serves the first two
// (one output), the step ending at 3.2 s the last; none after. Each output writes the tables,
// one frame and one field file tagged with the model time.
TEST(ResultsOutput, OutputTimesAreServedOnceByTheStepThatReachesThem) {
  build_listing_model(true);
  task().preGraphics = true;
  task().Tau = 0.4;
  OutputSections& s = output_sections();
  s.OutTime = {-1.0, 1.0, 1.1, 3.0};
  s.NumOutTimes = s.OutTimeCount = 3;
  ListingFile listing;
  files().names[kOutputFieldsFile] = listing.folder().file("case.fld").string();
  Set_FrameWriter(count_frame);
  frames_written = 0;
  std::vector<int> frames, tables;
  for (int step = 1; step <= 12; ++step) {
    run_state().ModelTime += 0.4;
    const int before = count_of(listing.text(), "Fields:");
    const auto run = capture([] { Print_Results(listing_work()); });
    ASSERT_FALSE(run.stopped) << run.out;
    tables.push_back(count_of(listing.text(), "Fields:") - before);
    frames.push_back(frames_written);
  }
  EXPECT_EQ(tables, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
  EXPECT_EQ(Last_OutputTime(), 3);
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(listing.folder().path()))
    if (entry.path().extension() == ".fld") written.push_back(entry.path().filename().string());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"case_1.20000E+00_sec.fld", "case_3.20000E+00_sec.fld"}));
}

// The schedule alone: a time within dt/100 counts as reached; a first time of 0 is served by the
// first step; a step beyond the last time by more than dt serves nothing, then or later.
TEST(ResultsOutput, OutputTimeTestEdges) {
  struct Case {
    std::vector<double> times;
    std::vector<double> steps;  // model times at the end of the steps, dt = 0.5
    std::vector<bool> served;
  };
  const Case cases[] = {
      {{1.0}, {0.5, 0.996, 1.5}, {false, true, false}},
      {{0.0, 0.5}, {0.5, 1.0}, {true, false}},  // 0.5 serves both
      {{1.0}, {0.5, 1.6, 2.0}, {false, false, false}},
      {{}, {0.5, 1.0}, {false, false}},
  };
  for (const Case& c : cases) {
    Renew_RunModules();
    OutputSections& s = output_sections();
    s.OutTime = {-1.0};
    s.OutTime.insert(s.OutTime.end(), c.times.begin(), c.times.end());
    s.NumOutTimes = s.OutTimeCount = static_cast<std::int32_t>(c.times.size());
    std::vector<bool> served;
    for (double t : c.steps) served.push_back(Output_TimeReached(t, 0.5));
    EXPECT_EQ(served, c.served);
  }
}

TEST(ResultsOutput, TaggedFieldFileNames) {
  EXPECT_EQ(Tagged_FieldFileName("C:\\run\\case.fld", 125.0), "C:\\run\\case_1.25000E+02_sec.fld");
  EXPECT_EQ(Tagged_FieldFileName("/tmp/a.fld", 0.0), "/tmp/a_0.00000E+00_sec.fld");
  EXPECT_EQ(Tagged_FieldFileName(".fld", 2.5), "_2.50000E+00_sec.fld");
  EXPECT_EQ(Tagged_FieldFileName("ab", 2.5), "_2.50000E+00_secab");
}

}  // namespace
}  // namespace solver
