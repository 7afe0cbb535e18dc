// The test case writer lays files out as the modeller does; the readers' tests rely on that.
#include "testing/case_writer.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "input_fixture.hpp"

namespace solver::testing {
namespace {

TEST(CaseWriter, TaskFileLinesFollowTheModellerForms) {
  TaskSpec task;
  task.tSteps = {{0.0, 0.1}, {10.0, 0.5}};
  const auto lines = lines_of(task_text(task));
  ASSERT_GT(lines.size(), 90u);
  EXPECT_EQ(lines[0], "# Task File");
  EXPECT_EQ(lines[1], "# Project: \"C:\\runs\\box.prj\"");
  EXPECT_EQ(lines[3].substr(23), task.save_date);  // the save date starts in column 24
  EXPECT_EQ(lines[4], "  21.36.0001           Kelvia Version");
  EXPECT_EQ(lines[7], "      27               VersionNumber");
  EXPECT_EQ(lines[9], "       T               SIunits");
  EXPECT_EQ(lines[27], "  1.000000000E+00      MIterHeatBlk");
  EXPECT_EQ(lines[42], "       2               TStep.numPoints");
  EXPECT_EQ(lines[45], "  1.000000000E+01      #1: TStep.Time");
  EXPECT_EQ(lines[46], "  5.000000000E-01      #1: TStep.TimeStep");
}

TEST(CaseWriter, OverridesReplaceOrDropOneLine) {
  TaskSpec task;
  const auto before = lines_of(task_text(task));
  task.overrides["FilesKeep"] = "0";
  task.overrides["MIter"] = std::nullopt;
  const auto after = lines_of(task_text(task));
  ASSERT_EQ(after.size() + 1, before.size());
  EXPECT_NE(std::find(after.begin(), after.end(), "       0               FilesKeep"), after.end());
}

TEST(CaseWriter, RunFolderHoldsTheRunFileList) {
  RunFolder folder;
  const auto batch = folder.write(minimal_case());
  const auto lines = lines_of(folder.read("batch.dat"));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], folder.file("grid.dat").string());
  EXPECT_TRUE(std::filesystem::exists(folder.file("task.dat")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("elements.dat")));
  const auto elements = lines_of(folder.read("elements.dat"));
  EXPECT_EQ(elements[4], "      34               VersionNumber");
  EXPECT_EQ(elements[5], "BEGINGB");
  EXPECT_EQ(elements[28], "       1               Max. Table Size");
  EXPECT_EQ(elements[29], "ENDGB");
}

}  // namespace
}  // namespace solver::testing
