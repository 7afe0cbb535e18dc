// End to end: a run folder written as the modeller writes it (run-file list, grid, task with the
// listing on, elements file with an element of every kind), read through the program's own
// start-up steps up to and including the elements file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/cut_cell_tables.hpp"
#include "element-input/element_input.hpp"
#include "element-input/input_state.hpp"
#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/error_stop.hpp"
#include "input/element_counts.hpp"
#include "input/grid_reader.hpp"
#include "model_fixture.hpp"
#include "run/objective_functions.hpp"
#include "run/solver_run.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/grid_metrics.hpp"
#include "state/line_lock_table.hpp"
#include "state/radiation_tables.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/case_writer.hpp"

namespace solver::element_input {
namespace {

using namespace solver::testing;

// The every-kind model as a run folder: its two blocks become the grid, the task turns the
// listing and the radiation model on.
CaseSpec every_kind_case() {
  const auto model = testing::every_kind_model();
  CaseSpec c = minimal_case();
  c.grid.blocks.clear();
  for (const auto& b : model.blocks) c.grid.blocks.push_back(uniform_block(b.number, b.low, b.high, b.cells));
  c.task.printFields = true;
  c.task.Rad_Model = model.Rad_Model;
  c.elements = testing::model_elements(model);
  return c;
}

struct StartUpResult {
  Captured run;
  std::string listing;
};

// The program's start-up order up to the elements file (without the command line and timers).
StartUpResult start_up_to_elements(const RunFolder& folder, const CaseSpec& desc) {
  Reset_SolverState();
  const auto batch = folder.write(desc);
  StartUpResult result;
  result.run = capture([&] {
    std::ifstream list(batch);
    Read_RunInput(&list);
  });
  // Up to the elements file the listing is held: its file is made once every input is read.
  EXPECT_FALSE(std::filesystem::exists(folder.file("task.lst")));
  result.listing = files().listing.held_text();
  return result;
}

bool has_line(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(RunFolderE2E, EveryKindIsReadThroughTheStartUpWithoutInputError) {
  RunFolder folder;
  const auto result = start_up_to_elements(folder, every_kind_case());
  ASSERT_FALSE(result.run.stopped) << "status " << result.run.status << "\n" << result.run.out;
  EXPECT_EQ(error_context().input_error_count, 0);
  EXPECT_EQ(result.run.out.find("Input error"), std::string::npos) << result.run.out;

  // The counting pass and the reading pass agree on what the file holds.
  const auto& g = grid();
  EXPECT_EQ(g.NBlocks, 2);
  EXPECT_EQ(g.N_FAN[1], 1);
  EXPECT_EQ(g.N_CYCLIC[1], 2);
  EXPECT_EQ(g.N_VSOLID[1], 1);
  EXPECT_EQ(g.N_DELPHI[1], 1);
  EXPECT_EQ(g.N_STUBBLK[1], 1);
  EXPECT_EQ(g.NSurfaces, 1);
  EXPECT_EQ(g.NProbes, 2);
  EXPECT_EQ(zonal().GrdBlk[2].parent, 1);
  EXPECT_EQ(probes().block(1), 2);
  EXPECT_DOUBLE_EQ(radiation_tables().RadBlockValues[0], 0.9);
}

TEST(RunFolderE2E, ListingFileEchoesSeveralKinds) {
  RunFolder folder;
  const auto result = start_up_to_elements(folder, every_kind_case());
  ASSERT_FALSE(result.run.stopped) << "status " << result.run.status << "\n" << result.run.out;
  const std::string& l = result.listing;
  for (const char* line : {
           "        C O M P O N E N T S ",
           " SOLID #001; Solid 1",
           " PCM #002; Wax",
           " FAN  Fan 1",
           " Constant Velocity [m/s] =  2.000E+00",
           " GAUGE Gauge A",
           " CYCLIC Period B",
           " RADSRF Lid",
           " Surface emissivity = 9.000E-01",
           " HSRC  Chip",
           "   Specific heat source power [W/m^3] =  6.400E+02",
           " WALL  Floor",
           " GRDBLK #  1;",
           "        Block Number:     2",
           " SBDOUT  Sub",
       })
    EXPECT_TRUE(has_line(l, line)) << "missing listing line \"" << line << "\"\n" << l;
  // The element echo is plain text: no padding bytes from fixed-width names or fields (the
  // banner box above it is drawn with the listing's own line characters).
  for (std::size_t at = l.find("C O M P O N E N T S"); at < l.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(l[at]);
    ASSERT_TRUE(c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7f))
        << "byte " << int(c) << " at " << at << " in\n" << l.substr(at > 200 ? at - 200 : 0, 400);
  }
}

TEST(RunFolderE2E, ListingOffWritesNoEcho) {
  RunFolder folder;
  CaseSpec c = every_kind_case();
  c.task.printFields = false;
  const auto result = start_up_to_elements(folder, c);
  ASSERT_FALSE(result.run.stopped) << result.run.out;
  EXPECT_EQ(result.listing.find("C O M P O N E N T S"), std::string::npos);
  EXPECT_EQ(result.listing.find(" FAN  Fan 1"), std::string::npos);
}

}  // namespace
}  // namespace solver::element_input
