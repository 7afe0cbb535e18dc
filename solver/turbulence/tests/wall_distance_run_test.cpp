// The wall-distance stage inside a run: a stop request while it runs ends the run before its
// first pass as a user stop.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "testing/element_records.hpp"
#include "testing/program_run.hpp"

namespace solver {
namespace {

using testing::CaseSpec;

CaseSpec walled_box(int turb_model) {
  CaseSpec desc = testing::minimal_case();
  desc.task.MIter = 3;
  desc.task.TurbModel = turb_model;
  testing::ElementBlockSpec block;
  block.counts.wall = 6;
  block.counts.max_table_size = 2;
  int id = 1;
  for (int axis = 1; axis <= 3; ++axis)
    for (int plane : {0, 2}) {
      testing::append(block.records, testing::wall_record(id, "Wall" + std::to_string(id), {axis, plane, 1, 2, 1, 2}));
      ++id;
    }
  desc.elements.blocks.push_back(block);
  return desc;
}

TEST(WallDistanceRun, StopRequestDuringTheStageEndsAsTerminatedByUser) {
  testing::RunFolder folder;
  const std::string batch = folder.write(walled_box(3)).string();
  folder.write("stop.dat", "TFF\r\n");
  const testing::ProgramRun run = testing::run_program({"-inp:" + batch});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Terminated by user") << run.out;
  EXPECT_FALSE(std::filesystem::exists(folder.file("stop.dat")));
  // Stopped in the set-up: the monitor file holds the stage's progress record, no pass record.
  const std::string monitor = folder.read("residuals.dat");
  ASSERT_EQ(monitor.size(), 32u);
  std::int32_t tag = 0;
  std::memcpy(&tag, monitor.data(), 4);
  EXPECT_EQ(tag, -1);
  float progress = 0;
  std::memcpy(&progress, monitor.data() + 8, 4);
  // The wall-distance stage fills the second half of the set-up progress when no view factors
  // follow.
  EXPECT_GT(progress, 0.5f);
  EXPECT_LE(progress, 1.0f);
}

}  // namespace
}  // namespace solver
