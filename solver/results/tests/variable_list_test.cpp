// The header's variable list by the task's plot flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numkit_testing/temp_folder.hpp"
#include "results/result_frame.hpp"
#include "results/tests/plot_walker.hpp"
#include "results/tests/result_model.hpp"
#include "testing/capture.hpp"
#include "testing/test_model.hpp"

namespace solver {
namespace {

struct ListCase {
  std::vector<int> flags;
  int medium;
  std::vector<std::string> names;
  std::vector<std::int32_t> kinds;
  std::int32_t nvar, nvol;
};

walker::PlotFile write_with(const ListCase& c, const numkit::testing::TempFolder& dir) {
  testing::start_run();
  task().mediumType = c.medium;
  task().th_inf = 293.15 - testing::kTref;  // stored relative to the reference temperature
  task().T_level = testing::kTref;
  auto& v = output_sections().PlotVars;
  v.fill(false);
  for (int f : c.flags) v[static_cast<std::size_t>(f)] = true;
  testing::TestModel().box({2, 2, 2}).count(&GridBlock::N_VOLEL, 1, 1).build();
  testing::block_entries();
  testing::walls(testing::kTref);
  testing::temperature(testing::kTref);
  testing::result_file(dir.file("case.plt").string());
  Init_ObjFncNames();
  EXPECT_FALSE(testing::capture([] { Prepare_Graphics_Bin(); }).stopped);
  return walker::Walk_File(dir.file("case.plt").string());
}

TEST(VariableList, FollowsThePlotFlags) {
  const std::string h = "h, 293.15 \xB0K";
  const ListCase cases[] = {
      {{}, 1, {}, {}, 0, 0},
      {{2, 3}, 1, {"V_x", "V_y"}, {5, 5}, 2, 2},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13},
       1,
       {"p", "V_x", "V_y", "V_z", "T", "k", "vt", "q_x", "q_y", "q_z", h, "y+", "V", "q"},
       {5, 5, 5, 5, 7, 5, 5, 7, 7, 7, 4, 4, 5, 7},
       12,
       10},
      {{13}, 1, {"y+"}, {4}, 1, 0},
      {{12}, 1, {}, {}, 0, 0},
      {{1, 5}, 4, {"p", "T"}, {4, 6}, 2, 2},  // no fluid in a vacuum
      {{5, 15}, 1, {"T"}, {7}, 1, 1},         // no pressure residual array: no RHS(p)
  };
  numkit::testing::TempFolder dir("results");
  for (const ListCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    const auto f = write_with(c, dir);
    std::vector<std::string> names;
    std::vector<std::int32_t> kinds;
    for (const auto& v : f.variables) names.push_back(v.name), kinds.push_back(v.kind);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(plot_tables().NVar, c.nvar);
    EXPECT_EQ(plot_tables().NVolVars, c.nvol);
    EXPECT_EQ(f.frames[0].fields.size(), static_cast<std::size_t>(c.nvol));
    if (names.size() == 14) {
      EXPECT_EQ(f.variables[12].comps, (std::array<std::int32_t, 3>{2, 3, 4}));
      EXPECT_EQ(f.variables[13].comps, (std::array<std::int32_t, 3>{8, 9, 10}));
    }
  }
  EXPECT_FALSE(output_sections().PlotVars[15]) << "the residual flag stays cleared for the run";
}

}  // namespace
}  // namespace solver
