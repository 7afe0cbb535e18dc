// End-to-end: the solver started through its program entry on small run folders with bad
// input; each run ends with the exact lines of its report and the error's exit status.
#include "input_fixture.hpp"
#include "testing/element_records.hpp"
#include "testing/program_run.hpp"
#include "solver/input/tests/test_paths.hpp"

namespace solver::testing {
namespace {

struct SolverRun {
  std::vector<std::string> lines;  // standard output after the banner and the file-name echo
  std::string out;
  int status = 0;
};

SolverRun run_solver(const RunFolder& folder, const CaseSpec& desc) {
  const ProgramRun run = run_program(folder, desc);
  return {reported(run.out), run.out, run.status};
}


struct StopCase {
  const char* name;
  void (*change)(CaseSpec&);
  std::vector<std::string> expected;  // the whole report, last line included
  int status;
};

TEST(InputEndToEnd, BadInputStopsWithItsReport) {
  const std::string e101 = " >>>>> Internal solver error # 101", e102 = " >>>>> Internal solver error # 102";
  const StopCase cases[] = {
      {"Ni below 2", [](CaseSpec& s) { s.grid.blocks[0].x = {0.0, 1.0}; },
       {" ERR 0002 (Sbr get_Bnd_Grid):", " Error I/O:  0",
        " Grid file @/grid.dat, line 9: block 1, axis x: 1 cells, at least 2 expected", e102},
       102},
      {"coordinates not increasing", [](CaseSpec& s) { s.grid.blocks[0].z = {0.0, 0.6, 0.4}; },
       {" ERR 0002 (Sbr get_Grid):", " Error I/O:  0",
        " Grid file @/grid.dat: block 1, axis z: coordinate 2 (0.4) is not above coordinate 1 (0.6); the coordinates "
        "must increase",
        e102},
       102},
      {"grid block number repeated",
       [](CaseSpec& s) { s.grid.blocks.push_back(uniform_block(1, {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6}, {2, 2, 2})); },
       {" ERR 0002 (Sbr get_Bnd_Grid):", padded50(" Repeated number of the block    1"), e102}, 102},
      {"nested block outside block 1",
       [](CaseSpec& s) { s.grid.blocks.push_back(uniform_block(2, {-0.5, 0.2, 0.2}, {0.6, 0.6, 0.6}, {2, 2, 2})); },
       {" ERR 0002 (Sbr get_Grid):", padded50(" Block is not inside block 1:    2"), e102}, 102},
      {"grid too large for 32-bit cell numbers",
       [](CaseSpec& s) {
         s.grid.blocks[0].x = uniform_faces(0, 1, 1300);
         s.grid.blocks[0].y = uniform_faces(0, 1, 1300);
         s.grid.blocks[0].z = uniform_faces(0, 1, 1300);
       },
       {" ERR 0002 (Sbr get_Bnd_Grid):", padded50(" Too many grid cells in block    1"), e102}, 102},
      {"hybrid cell outside block 1",
       [](CaseSpec& s) {
         HybridSpec h;
         h.cells.push_back(HybridCellSpec{});
         h.cells[0].k = 0;
         s.hybrid = h;
       },
       {" ERR 0002 (Sbr Read_HybridCells):", padded50(" Hybrid cell outside block 1, record       1"), e102}, 102},
      {"negative hybrid-cell count",
       [](CaseSpec& s) {
         HybridSpec h;
         h.record_count = -1;
         s.hybrid = h;
       },
       {" ERR 0002 (Sbr Read_HybridCells):", padded50(" Wrong number of hybrid cells:      -1"), e102}, 102},
      {"task file of an unreadable item", [](CaseSpec& s) { s.task.overrides["MIter"] = "many"; },
       {" ERR 0001 (Sbr get_TASK):", " Input error on item MIter",
        "  Expected an integer; line 25 reads: \"    many               MIter\"", " >>>>> Internal solver error #  33"},
       33},
      {"missing task file", [](CaseSpec& s) {
         s.write_task = false;
         s.run_files[kTaskFile] = "no-task.dat";
       },
       {" ERR 0001 (Sbr get_TASK):", "  Impossible to open the main input file",
        " Task file cannot be opened: @/no-task.dat (No such file or directory)", " >>>>> Internal solver error #  32"},
       32},
      {"elements version other than 34", [](CaseSpec& s) { s.elements.version = 35; },
       {" ERR 0002 (Sbr get_Elms_Num):", padded50(" Incorrect versionNumber value."), e102}, 102},
      {"missing elements file",
       [](CaseSpec& s) {
         s.write_elements = false;
         s.run_files[kElementsFile] = "no-elements.dat";
       },
       {" ERR 0001 (Sbr get_Elms_Num):", padded50(" Impossible to open the Elements file."),
        " Elements file cannot be opened: @/no-elements.dat (No such file or directory)", e101},
       101},
      {"elements block number repeated",
       [](CaseSpec& s) {
         s.grid.blocks.push_back(uniform_block(2, {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6}, {2, 2, 2}));
         ElementBlockSpec b;
         s.elements.blocks = {b, b};
       },
       {" ERR 0002 (Sbr get_Elms_Num):", padded50(" Repeated number of the block    1"), e102}, 102},
      {"element count beyond the index limit",
       [](CaseSpec& s) {
         ElementBlockSpec b;
         b.counts.wall = 16777216;
         s.elements.blocks = {b};
       },
       {" ERR 0002 (Sbr get_Elms_Num):", padded50(" Wrong N_WALL in block     1"), e102}, 102},
  };
  RunFolder folder;
  for (const StopCase& c : cases) {
    CaseSpec desc = minimal_case();
    c.change(desc);
    const SolverRun r = run_solver(folder, desc);
    std::vector<std::string> expected = c.expected;  // "@" stands for the folder's path
    for (std::string& line : expected)
      if (const auto at = line.find('@'); at != std::string::npos) line.replace(at, 1, folder.path().string());
    EXPECT_EQ(r.lines, expected) << c.name << "\n" << r.out;
    EXPECT_EQ(r.status, c.status) << c.name;
  }
}

// Counted task errors are all reported while the files are read; the run stops once the
// elements file has been read, with the last counted code.
TEST(InputEndToEnd, CountedTaskErrorsAreAllReported) {
  struct {
    const char* name;
    void (*change)(CaseSpec&);
    std::vector<std::string> report;
  } cases[] = {
      {"time-step table without entries", [](CaseSpec& s) { s.task.tSteps.clear(); },
       {" ERR 0002 (Sbr get_TASK):", "  NtSteps must be positive"}},
      {"FilesKeep below 1", [](CaseSpec& s) { s.task.FilesKeep = 0; },
       {" ERR 0002 (Sbr get_TASK):", "  FilesKeep must be > 0"}},
      {"fluid table without entries", [](CaseSpec& s) { s.task.Rho_FLUID.clear(); },
       {" ERR 0002 (Sbr get_TASK):", "  Nrho_FLUID must be positive"}},
      {"stop criterion", [](CaseSpec& s) { s.task.StopCriterion = 3; },
       {" ERR 0002 (Sbr get_TASK):", "  Incorrect Stopping Criterion"}},
      {"radiation model", [](CaseSpec& s) { s.task.Rad_Model = 5; },
       {" ERR 0002 (Sbr get_TASK):", "  Incorrect Rad_Model"}},
      {"medium type", [](CaseSpec& s) { s.task.mediumType = 0; },
       {" ERR 0002 (Sbr get_TASK):", "  Incorrect mediumType"}},
      {"two errors in one file",
       [](CaseSpec& s) {
         s.task.MIter = 0;
         s.task.Turb_AM_C = 0.3;
       },
       {" ERR 0002 (Sbr get_TASK):", "  MIter must be >= 1", " ERR 0002 (Sbr get_TASK):", "  Incorrect Turb_AM_C"}},
  };
  RunFolder folder;
  for (const auto& c : cases) {
    CaseSpec desc = minimal_case();
    c.change(desc);
    const SolverRun r = run_solver(folder, desc);
    auto expected = c.report;
    expected.push_back(" >>>>> Internal solver error #  34");
    EXPECT_EQ(r.lines, expected) << c.name << "\n" << r.out;
    EXPECT_EQ(r.status, 34) << c.name;
  }
}

// One block of 2 x 2 x 2 cells closed by six walls at a fixed temperature.
CaseSpec closed_box() {
  CaseSpec desc = minimal_case();
  ElementBlockSpec block;
  block.counts.wall = 6;
  block.counts.max_table_size = 2;
  int id = 1;
  for (int normal = 1; normal <= 3; ++normal)
    for (int plane : {0, 2}) append(block.records, wall_record(id++, "Wall", {normal, plane, 1, 2, 1, 2}));
  desc.elements.blocks = {block};
  return desc;
}

TEST(InputEndToEnd, ClosedBoxRunsToItsClosingLine) {
  struct {
    const char* name;
    void (*change)(CaseSpec&);
  } cases[] = {
      {"version 27", [](CaseSpec&) {}},
      {"British units with a listing",
       [](CaseSpec& s) {
         s.task.Siunit = false;
         s.task.printFields = true;
       }},
  };
  for (const auto& c : cases) {
    RunFolder folder;
    CaseSpec desc = closed_box();
    c.change(desc);
    const SolverRun r = run_solver(folder, desc);
    ASSERT_FALSE(r.lines.empty()) << c.name;
    EXPECT_EQ(r.lines.back(), " >>>>>  Case converged") << c.name << "\n" << r.out;
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out.find(" ERR "), std::string::npos) << c.name << "\n" << r.out;
    if (desc.task.printFields) {
      const auto listing = lines_of(folder.read("task.lst"));
      ASSERT_GT(listing.size(), 10u);
      EXPECT_EQ(listing[6], "       British units");
      EXPECT_EQ(listing[9], "               I N P U T  D A T A ");
    }
  }
}

TEST(InputEndToEnd, Version16TaskFileIsAccepted) {
  RunFolder folder;
  CaseSpec desc = closed_box();
  desc.task.version = 16;
  const SolverRun r = run_solver(folder, desc);
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines.back(), " >>>>>  Case converged") << r.out;
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("Sbr get_TASK"), std::string::npos) << r.out;
  EXPECT_EQ(task().TaskVersion, 16);
  EXPECT_FALSE(task().CoarseGridTurb);
}

// The bundled minimal run folder: its names are relative to the folder, so the run starts there.
TEST(InputEndToEnd, MinimalRunFolderPassesTheInputStage) {
  RunFolder folder;
  const std::filesystem::path example = std::filesystem::path(SUITE_SOURCE_DIR) / "examples" / "minimal";
  ASSERT_TRUE(std::filesystem::exists(example / "batch.dat"));
  std::filesystem::copy(example, folder.path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const ProgramRun run = run_program({"-inp:batch.dat"});
  std::filesystem::current_path(previous);
  const auto lines = lines_of(run.out);
  ASSERT_GE(lines.size(), 21u) << run.out;
  EXPECT_EQ(lines[0], " Kelvia Solver, Version 21.36");
  EXPECT_EQ(lines[5], "   Grid data --------------> grid.dat");
  EXPECT_EQ(lines[6], "   Common task parameters -> task.dat");
  EXPECT_EQ(lines[7], "   Elements data ----------> elements.dat");
  for (const char* reader : {"Files_n_Grid", "get_Bnd_Grid", "get_Grid", "Read_HybridCells", "get_TASK",
                             "get_PlotPar", "get_ListPar", "get_OutTime", "get_Elms_Num"})
    EXPECT_EQ(run.out.find(std::string("(Sbr ") + reader + "):"), std::string::npos) << reader << "\n" << run.out;
  EXPECT_EQ(grid().NBlocks, 1);
  EXPECT_EQ(task().TaskVersion, 27);
  EXPECT_EQ(grid().N_VOLEL[1], 1);
  // The files the example's README lists: the run converges and leaves its result file (the
  // task asks for it, as it does by default), listing and monitor data.
  EXPECT_EQ(lines.back(), " >>>>>  Case converged") << run.out;
  for (const char* name : {"task.plt", "task.lst", "residuals.dat"}) {
    const std::filesystem::path file = folder.path() / name;
    ASSERT_TRUE(std::filesystem::exists(file)) << name;
    EXPECT_GT(std::filesystem::file_size(file), 0u) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "task.plt.part"));
}

// The bundled minimal folder restarted from a field file with one stored value a NaN (found by
// the field file's harness once it ran two passes): the heat step's inner iterations used to run
// without end, printing their warning; the reader now refuses the file with its text and code.
TEST(InputEndToEnd, AFieldFileHoldingANaNIsRefusedBeforeThePasses) {
  RunFolder folder;
  const std::filesystem::path source(SUITE_SOURCE_DIR);
  std::filesystem::copy(source / "examples" / "minimal", folder.path(), std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(source / "fuzz" / "solver-fields" / "repro" / "restart-nan-temperature-endless-heat-iterations.fld",
                             folder.path() / "task.fld", std::filesystem::copy_options::overwrite_existing);
  std::string task = folder.read("task.dat");
  const std::string off = "       F               ReadFields", on = "       T               ReadFields";
  ASSERT_NE(task.find(off), std::string::npos);
  task.replace(task.find(off), off.size(), on);
  folder.write("task.dat", task);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const ProgramRun run = run_program({"-inp:batch.dat"});
  std::filesystem::current_path(previous);
  EXPECT_EQ(run.status, 40) << run.out.substr(0, 2000);
  const std::string tail =
      " ERR 0004 (Sbr Read_Fields):\n The field file holds a value that is not a number.\n >>>>> Internal solver error #  40\n";
  ASSERT_GE(run.out.size(), tail.size());
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
  EXPECT_EQ(run.out.find("Inner iterations for heat equation did not converge"), std::string::npos);
}

}  // namespace
}  // namespace solver::testing
