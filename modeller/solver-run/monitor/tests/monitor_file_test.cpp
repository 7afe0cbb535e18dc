#include "modeller/solver-run/monitor/monitor_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/testing/temp_folder.hpp"
#include "modeller/solver-run/testing/monitor_bytes.hpp"

using modeller::ParseMonitorRecords;
using modeller::run_testing::MonitorBytes;

namespace {

TEST(MonitorFile, WholeRecordsOnly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  MonitorBytes two;
  two.Record(7, 1, {0.5f, 0.25f, 0.125f, 1, 2}, {{300, 1, 2}, {290, 0, 0}, {310, 3, 4}})
      .Record(8, 0, {nan, 0.2f, std::numeric_limits<float>::infinity(), 4, 5}, {});
  MonitorBytes half = two;
  half.bytes.resize(two.bytes.size() - 6);  // the second record cut inside its values

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t records;
  } cases[] = {
      {"empty", {}, 0},
      {"two", two.bytes, 2},
      {"a record and a half", half.bytes, 1},
      {"one byte", {1}, 0},
      {"huge count in 64 bytes", MonitorBytes().Int(3).Int(1).Float(1).Float(1).Float(1).Float(1).Float(1)
                                     .Int(0x7FFFFFFF).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).bytes, 0},
      {"negative count", MonitorBytes().Int(3).Int(0).Float(1).Float(1).Float(1).Float(1).Float(1).Int(-1)
                             .Int(0).Int(0).Int(0).Int(0).bytes, 0},
      {"no count after the values", MonitorBytes().Int(3).Int(1).Float(1).Float(1).Float(1).Float(1).Float(1).bytes, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMonitorRecords(c.bytes).records.size(), c.records) << c.name;

  const auto content = ParseMonitorRecords(two.bytes);
  const auto& r = content.records;
  EXPECT_EQ(r[0].iteration, 7);
  EXPECT_EQ(r[0].probeValues, (std::vector<float>{300, 1, 2, 290, 0, 0, 310, 3, 4}));
  EXPECT_EQ(r[0].values[2], 0.125f);
  EXPECT_TRUE(r[1].probeValues.empty());  // n = 0
  // Not-a-number and infinite values become 0, the others stay.
  EXPECT_EQ(r[1].values[0], 0.0f);
  EXPECT_EQ(r[1].values[1], 0.2f);
  EXPECT_EQ(r[1].values[2], 0.0f);
  EXPECT_EQ(r[1].values[4], 5.0f);
  EXPECT_EQ(content.heatOn, false);  // the last record's flag
  // The cut record still tells the heat flag.
  EXPECT_EQ(ParseMonitorRecords(cases[6].bytes).heatOn, true);
}

TEST(MonitorFile, SetUpProgressRecord) {
  // The solver's 32 bytes: -1, heat flag, fraction, four zeros, count 0.
  MonitorBytes b;
  b.Int(-1).Int(1).Float(0.25f).Float(0).Float(0).Float(0).Float(0).Int(0);
  ASSERT_EQ(b.bytes.size(), 32u);
  const auto content = ParseMonitorRecords(b.bytes);
  ASSERT_EQ(content.records.size(), 1u);
  EXPECT_EQ(content.records[0].iteration, -1);
  EXPECT_EQ(content.records[0].values[0], 0.25f);
  EXPECT_EQ(content.heatOn, true);
}

TEST(MonitorFile, FileMissingOrEmptyGivesNothing) {
  const common::testing::TempFolder folder;  // of this run alone: two checks may run at once
  const std::filesystem::path dir = folder.path();
  EXPECT_TRUE(modeller::ReadMonitorFile((dir / "missing.dat").string()).records.empty());
  std::ofstream((dir / "empty.dat").string());
  EXPECT_TRUE(modeller::ReadMonitorFile((dir / "empty.dat").string()).records.empty());
  MonitorBytes b;
  b.Record(4, 0, {1, 2, 3, 4, 5}, {{1, 2, 3}});
  std::ofstream((dir / "one.dat").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(b.bytes.data()), static_cast<std::streamsize>(b.bytes.size()));
  EXPECT_EQ(modeller::ReadMonitorFile((dir / "one.dat").string()).records.size(), 1u);
}

}  // namespace
