#include <gtest/gtest.h>

#include "modeller/solver-input/task-file/amg_file.hpp"
#include "modeller/solver-input/task-file/tests/task_reading.hpp"

namespace modeller {
namespace {

// Reads the text as "amg.in" with the solver's reader; false when the reader stopped.
bool ReadAmg(const std::string& text) {
  solver::testing::RunFolder folder;
  const std::string path = folder.write("amg.in", text).string();
  solver::amg::reset_amg_params();
  solver::reset_error_context();
  const solver::testing::Captured run = solver::testing::capture([&] { solver::amg::Read_AmgIn(path, 0, false); });
  return !run.stopped && solver::amg::amg_params().file_read;
}

// A choice of the dialog, the position count of its list and where the solver holds its code.
struct Choice {
  const char* item;
  std::int32_t AmgRecord::*position;
  std::vector<std::int32_t> codes;
  int solver::amg::AmgParamSet::*read;
};

const Choice kChoices[] = {
    {"Cycle Type", &AmgRecord::cycleType, {1, 2}, &solver::amg::AmgParamSet::cycle},
    {"Coarsen Type", &AmgRecord::coarsenType, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22},
     &solver::amg::AmgParamSet::coarsen},
    {"Relax Type", &AmgRecord::relaxType, {0, 1, 2, 3, 4, 5, 6, 8, 17, 18, 9}, &solver::amg::AmgParamSet::relax},
    {"Coarse Relax Type", &AmgRecord::coarseRelaxType, {0, 1, 2, 3, 4, 5, 6, 8, 17, 18, 9},
     &solver::amg::AmgParamSet::coarse_relax},
    {"Interp Type", &AmgRecord::interpType, {0, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14},
     &solver::amg::AmgParamSet::interp},
    {"Agg Interp Type", &AmgRecord::aggInterpType, {1, 2, 3, 4}, &solver::amg::AmgParamSet::agg_interp},
};

const char* const kSets[3] = {"pressure", "temperature", "velocity"};

TEST(AmgFile, EveryPositionOfEveryChoiceReachesTheSolverOrIsRefusedFirst) {
  for (int set = 0; set < 3; ++set)
    for (const Choice& choice : kChoices)
      for (std::size_t position = 0; position < choice.codes.size(); ++position) {
        SCOPED_TRACE(::testing::Message() << kSets[set] << " " << choice.item << " position " << position);
        CSolverSettings ss;
        ss.amg[set].*choice.position = static_cast<std::int32_t>(position);
        const std::int32_t code = choice.codes[position];
        const std::string refused = CheckAmgSettings(ss);
        if (choice.position == &AmgRecord::coarsenType && (code == 2 || code == 4 || code == 5)) {
          EXPECT_NE(refused.find(kSets[set]), std::string::npos) << refused;
          EXPECT_NE(refused.find(std::string("\"") + choice.item + "\""), std::string::npos) << refused;
          continue;
        }
        ASSERT_EQ(refused, "");
        ASSERT_TRUE(ReadAmg(AmgFileText(ss)));
        EXPECT_EQ(solver::amg::amg_params().set[set + 1].*choice.read, code);
      }
}

TEST(AmgFile, PositionsOutsideTheListsAreRefused) {
  for (const Choice& choice : kChoices) {
    CSolverSettings ss;
    ss.amg[1].*choice.position = static_cast<std::int32_t>(choice.codes.size());
    EXPECT_NE(CheckAmgSettings(ss).find(choice.item), std::string::npos) << choice.item;
  }
  CSolverSettings ss;
  ss.amg[0].maxRowSum = 1.5;
  EXPECT_NE(CheckAmgSettings(ss).find("\"Max Row Sum\""), std::string::npos);
}

TEST(AmgFile, SettingsLandPerSetAndATransientRunIteratesAHundredTimes) {
  CSolverSettings ss;
  ss.amg[0].useAmg = 1;
  ss.amg[1].usePreconditioner = 1;
  ss.amg[1].tolerance = 5e-3;
  ss.amg[2].maxIterations = 33;
  ss.amg[2].strongThreshold = 0.5;
  ss.amg[0].aggNumLevels = 2;
  ss.amg[2].aggNumPaths = 3;
  ss.amg[1].maxLevels = 12;
  ss.amg[1].maxCoarseSize = 4;
  ss.amg[0].numSweeps = 2;
  ASSERT_TRUE(ReadAmg(AmgFileText(ss)));
  const auto& p = solver::amg::amg_params().set;
  EXPECT_TRUE(p[1].use && !p[2].use && !p[3].use);
  EXPECT_TRUE(!p[1].as_precond && p[2].as_precond);
  EXPECT_TRUE(task_testing::Same(p[2].tol, 5e-3));
  EXPECT_EQ(p[3].max_iters, 33);
  EXPECT_TRUE(task_testing::Same(p[3].strong, 0.5));
  EXPECT_EQ(p[1].agg_levels, 2);
  EXPECT_EQ(p[3].agg_paths, 3);
  EXPECT_EQ(p[2].max_levels, 12);
  EXPECT_EQ(p[2].max_coarse, 4);
  EXPECT_EQ(p[1].sweeps, 2);

  ss.temporalBehaviour = 1;
  ASSERT_TRUE(ReadAmg(AmgFileText(ss)));
  for (int set = 1; set <= 3; ++set) EXPECT_EQ(solver::amg::amg_params().set[set].max_iters, 100);
}

TEST(AmgFile, SitsBesideTheTaskFile) {
  EXPECT_EQ(AmgPathBeside("/runs/a/task.dat"), "/runs/a/amg.in");
  EXPECT_EQ(AmgPathBeside("C:\\runs\\task.dat"), "C:\\runs\\amg.in");
  EXPECT_EQ(AmgPathBeside("task.dat"), "amg.in");
}

}  // namespace
}  // namespace modeller
