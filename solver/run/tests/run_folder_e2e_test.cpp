// End-to-end runs of the solver program over small run folders written by the case writer:
// the closing line, the exit status, the monitor-data file byte for byte, the listing's end
// line, the instructions file, the launcher watch and the command-line options.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "testing/amg_input.hpp"
#include "testing/case_writer.hpp"
#include "testing/element_records.hpp"
#include "testing/program_run.hpp"

namespace {

using solver::testing::CaseSpec;
using solver::testing::RunFolder;

using solver::testing::ProgramRun;

// Runs the solver in the folder with `options` (split at blanks), standard input from `input`
// (batch.dat by default), as the modeller starts it.
ProgramRun run_solver(const RunFolder& folder, const std::string& options = "",
                      const std::string& input = "batch.dat") {
  std::vector<std::string> args;
  std::istringstream words(options);
  for (std::string word; words >> word;) args.push_back(word);
  return solver::testing::run_solver_program(folder, args, input);
}

// One block of 2 x 2 x 2 cells closed by six walls, steady, with a listing.
CaseSpec listed_case() {
  CaseSpec desc = solver::testing::minimal_case();
  desc.task.printFields = true;
  desc.task.MIter = 20;
  solver::testing::ElementBlockSpec block;
  block.counts.wall = 6;
  block.counts.max_table_size = 2;
  int id = 1;
  for (int axis = 1; axis <= 3; ++axis)
    for (int plane : {0, 2}) {
      solver::testing::append(block.records, solver::testing::wall_record(id, "Wall" + std::to_string(id),
                                                                          {axis, plane, 1, 2, 1, 2}));
      ++id;
    }
  desc.elements.blocks.push_back(block);
  return desc;
}

std::string le_int(std::int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string le_float(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST(RunFolderE2E, MinimalFolderConvergesAndWritesItsMonitorRecord) {
  RunFolder folder;
  const CaseSpec desc = listed_case();
  folder.write(desc);
  const ProgramRun run = run_solver(folder);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Case converged") << run.out;

  // A closed box at rest converges in its first pass: one record, no probes, the domain extremes.
  const float t_abs = static_cast<float>(desc.task.T_level);
  std::string expected = le_int(1) + le_int(1);
  for (int n = 0; n < 5; ++n) expected += le_float(0.0f);
  expected += le_int(2);
  expected += le_int(0) + le_float(t_abs) + le_float(0.0f) + le_float(0.0f);
  expected += le_int(1) + le_float(t_abs) + le_float(0.0f) + le_float(0.0f);
  EXPECT_EQ(folder.read("residuals.dat"), expected);

  const std::string listing = folder.read("task.lst");
  ASSERT_FALSE(listing.empty());
  EXPECT_NE(listing.find(" Termination because of convergence: MaxDelta ="), std::string::npos);
  EXPECT_TRUE(listing.ends_with(" === End of the Listing File " + std::string(48, '=') + "\n")) << listing;
}

TEST(RunFolderE2E, FullHistoryKeepsEveryTimeStepRecord) {
  RunFolder folder;
  CaseSpec desc = listed_case();
  desc.task.FullHistory = true;
  desc.task.steady = false;
  desc.task.tSteps = {{0.0, 0.01}};
  desc.task.StopTime = 0.04;
  folder.write(desc);
  const ProgramRun run = run_solver(folder);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Assigned time was reached");
  const std::string monitor = folder.read("residuals.dat");
  ASSERT_EQ(monitor.size(), 4u * 64u);
  for (std::int32_t pass = 1; pass <= 4; ++pass) {
    std::int32_t iteration = 0;
    float time = 0, zero = 1;
    std::memcpy(&iteration, monitor.data() + 64 * (pass - 1), 4);
    std::memcpy(&time, monitor.data() + 64 * (pass - 1) + 8, 4);
    std::memcpy(&zero, monitor.data() + 64 * (pass - 1) + 12, 4);
    EXPECT_EQ(iteration, pass);
    EXPECT_NEAR(time, 0.01f * pass, 1e-6f);  // a transient record carries the model time
    EXPECT_EQ(zero, 0.0f);
  }
}

TEST(RunFolderE2E, StopFileEndsTheRunAsTerminatedByUser) {
  RunFolder folder;
  folder.write(listed_case());
  folder.write("stop.dat", "TFF\r\n");
  const ProgramRun run = run_solver(folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.last_line(), " >>>>>  Terminated by user");
  EXPECT_FALSE(std::filesystem::exists(folder.file("stop.dat")));  // a request is served once
  const std::string listing = folder.read("task.lst");
  EXPECT_NE(listing.find(" Termination because of User Stop"), std::string::npos);
  EXPECT_TRUE(listing.ends_with(std::string(48, '=') + "\n"));
}

TEST(RunFolderE2E, GoneLauncherStopsWithError65) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int ignored = 0;
  waitpid(child, &ignored, 0);  // the launcher has ended before the solver starts
  RunFolder folder;
  folder.write(listed_case());
  const ProgramRun run = run_solver(folder, "-p" + std::to_string(child));
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.last_line(), " >>>>> Internal solver error #  65");
  // The set-up ran to its end: the last progress record is in the monitor file.
  const std::string monitor = folder.read("residuals.dat");
  ASSERT_EQ(monitor.size(), 32u);
  EXPECT_EQ(monitor.substr(0, 4), le_int(-1));
  EXPECT_EQ(monitor.substr(8, 4), le_float(1.0f));
}

TEST(RunFolderE2E, LivingLauncherLetsTheRunFinish) {
  RunFolder folder;
  folder.write(listed_case());
  const ProgramRun run = run_solver(folder, "-p" + std::to_string(getpid()));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.last_line(), " >>>>>  Case converged");
}

TEST(RunFolderE2E, CommandLineOptionsDoWhatTheySay) {
  RunFolder folder;
  folder.write(listed_case());
  const ProgramRun run = run_solver(folder, "-hist -prof -outprobe -cputime -v -noressb -unknown");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Case converged");

  std::istringstream hist(folder.read("hist.dat"));
  std::string line;
  std::getline(hist, line);
  EXPECT_EQ(line, "variables = Time/Iter RHS_p RHS_u RHS_v RHS_w RHS_t RHS_s N_i_c_g N_b_c_g ScaleFactor");
  int passes = 0;
  while (std::getline(hist, line)) ++passes;
  EXPECT_EQ(passes, 1);

  const std::string prof = folder.read("prof.txt");
  EXPECT_EQ(prof.substr(0, 26), std::string(21, ' ') + "Main:");
  EXPECT_NE(prof.find("  100.00%"), std::string::npos) << prof;
  EXPECT_EQ(std::count(prof.begin(), prof.end(), '\n'), 13);

  const std::string probes = folder.read("probes.dat");
  EXPECT_TRUE(probes.starts_with("# (T,P,V)   Min  Max\n")) << probes;

  EXPECT_NE(folder.read("task.lst").find("  CPU time: "), std::string::npos);
}

TEST(RunFolderE2E, HistoryFileNameAndRunFileListFromOptions) {
  RunFolder folder;
  folder.write(listed_case());
  const ProgramRun run = run_solver(folder, "-hist:my.hist -inp:batch.dat", "/dev/null");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Case converged");
  EXPECT_TRUE(std::filesystem::exists(folder.file("my.hist")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("hist.dat")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("prof.txt")));  // no "-prof"
}

TEST(RunFolderE2E, ProcessIdThatIsNotANumberStopsBeforeAnyFile) {
  RunFolder folder;
  folder.write(listed_case());
  const ProgramRun run = run_solver(folder, "-pxyz");
  EXPECT_NE(run.status, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.file("residuals.dat")));
}

TEST(RunFolderE2E, UnwritableHistoryFileDoesNotStopTheRun) {
  RunFolder folder;
  folder.write(listed_case());
  std::filesystem::create_directory(folder.file("hist.dat"));  // a folder where the file should go
  const ProgramRun run = run_solver(folder, "-hist");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.last_line(), " >>>>>  Case converged");
}

TEST(RunFolderE2E, ObjectiveFunctionRequestIsAnsweredAtTheEnd) {
  RunFolder folder;
  folder.write(listed_case());
  folder.write("objfunc.dat", "    2Number OF\n1 Chip1\n2 Chip1\n   17Number Case\n");
  const ProgramRun run = run_solver(folder);
  EXPECT_EQ(run.status, 0) << run.out;
  // Nothing in the box is named Chip1: the maximum keeps the negative largest double, the mean 0.
  EXPECT_EQ(folder.read("objfunc.dat"), "    2\n    1 -1.79769+308\n    2  0.00000E+00\n   17\n");
}

}  // namespace

namespace {

// An output the run cannot write stops it at start-up, before the first pass, with a line
// naming the file; a name taken by anything but a regular file is left as it is.
// The run's last console lines are `tail`, with the folder's path for "@".
void ExpectLastLines(const ProgramRun& run, const RunFolder& folder, const std::vector<std::string>& tail,
                     const char* name) {
  const auto lines = run.lines();
  ASSERT_GE(lines.size(), tail.size()) << name;
  for (std::size_t n = 0; n < tail.size(); ++n) {
    std::string expected = tail[n];
    if (const auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, folder.path().string());
    EXPECT_EQ(lines[lines.size() - tail.size() + n], expected) << name;
  }
}

TEST(RunFolderE2E, UnwritableOutputStopsBeforeSolving) {
  struct Case {
    const char* name;
    std::size_t row;         // run-file list row
    std::string file;        // its name, relative to the folder
    bool fields, graphics;   // task items writeFields and preGraphics
    int status;
    std::vector<std::string> tail;  // last lines, the folder's path stands for "@"
  };
  const Case cases[] = {
      {"result folder missing", 6, "nodir/task.plt", false, true, 101,
       {" ERR 0001 (Sbr Check_OutputFiles):", " Error I/O:  2", " Result file cannot be written: @/nodir/task.plt",
        " >>>>> Internal solver error # 101"}},
      {"result name is a pipe", 6, "pipe.plt", false, true, 101,
       {" Error I/O: 17", " Result file cannot be written: @/pipe.plt", " >>>>> Internal solver error # 101"}},
      {"result name is a folder", 6, "sub", false, true, 101,
       {" Error I/O: 21", " Result file cannot be written: @/sub", " >>>>> Internal solver error # 101"}},
      {"field folder missing", 4, "nodir/task.fld", true, false, 101,
       {" Error I/O:  2", " Output field file cannot be written: @/nodir/task.fld", " >>>>> Internal solver error # 101"}},
      {"listing folder missing", 5, "nodir/task.lst", false, false, 35,
       {"  Impossible to open the listing file", " Listing file: @/nodir/task.lst", " >>>>> Internal solver error #  35"}},
  };
  for (const Case& c : cases) {
    RunFolder folder;
    std::filesystem::create_directory(folder.file("sub"));
    ASSERT_EQ(::mkfifo(folder.file("pipe.plt").c_str(), 0600), 0);
    CaseSpec desc = listed_case();
    desc.task.writeFields = c.fields;
    desc.task.preGraphics = c.graphics;
    desc.run_files[c.row] = c.file;
    folder.write(desc);
    const ProgramRun run = run_solver(folder);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out;
    ExpectLastLines(run, folder, c.tail, c.name);
    EXPECT_EQ(run.out.find(" Maximum RHS:"), std::string::npos) << c.name;  // no pass ran
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe.plt"))) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("sub"))) << c.name;
  }
}

// What the run-file list names is checked before any file is read: an input that is a folder or
// a pipe, an output that is one of the run's inputs (the result file named like the grid would
// replace it), a listing that is no regular file. Each stops with 101 and names the file; the
// inputs are left as they were.
TEST(RunFolderE2E, RunFileListNamingFilesOfTheWrongKindStopsBeforeReading) {
  struct Case {
    const char* name;
    std::size_t row;
    std::string file;
    std::vector<std::string> tail;  // the folder's path stands for "@"
  };
  const Case cases[] = {
      {"report is a folder", 13, ".",
       {" ERR 0001 (Sbr Files_n_Grid):", " Error I/O: 21", " Input file is not a regular file: @/.",
        " >>>>> Internal solver error # 101"}},
      {"bitmap is a pipe", 15, "pipe.plt",
       {" Error I/O: 17", " Input file is not a regular file: @/pipe.plt", " >>>>> Internal solver error # 101"}},
      {"result file is the grid", 6, "grid.dat",
       {" Error I/O: 17", " Output file is an input file of the run: @/grid.dat", " >>>>> Internal solver error # 101"}},
      {"monitor file is the elements", 8, "elements.dat",
       {" Error I/O: 17", " Output file is an input file of the run: @/elements.dat",
        " >>>>> Internal solver error # 101"}},
      {"monitor file is the task", 8, "task.dat",
       {" Error I/O: 17", " Output file is an input file of the run: @/task.dat", " >>>>> Internal solver error # 101"}},
      {"listing is a pipe", 5, "pipe.plt",
       {" Error I/O: 17", " Not a regular file, left as it is: @/pipe.plt", " >>>>> Internal solver error # 101"}},
  };
  for (const Case& c : cases) {
    RunFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("pipe.plt").c_str(), 0600), 0);
    CaseSpec desc = listed_case();
    desc.task.preGraphics = true;
    desc.run_files[c.row] = c.file;
    folder.write(desc);
    const auto grid_before = std::filesystem::file_size(folder.file("grid.dat"));
    const ProgramRun run = run_solver(folder);
    EXPECT_EQ(run.status, 101) << c.name << "\n" << run.out;
    ExpectLastLines(run, folder, c.tail, c.name);
    EXPECT_EQ(std::filesystem::file_size(folder.file("grid.dat")), grid_before) << c.name;
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe.plt"))) << c.name;
  }
}

}  // namespace

namespace {

// Input the run cannot use stops it where it is met: the label and status lines, then one naming
// the file (with the system's reason) or the place and what was expected, then the stop; the
// exit status is the one docs/error-codes.md gives.
TEST(RunFolderE2E, UnusableInputIsNamedWithWhatWasExpected) {
  using solver::testing::GridSpec;
  struct Case {
    const char* name;
    void (*change)(CaseSpec&);
    const char* removed;  // a file taken away after the folder is written
    std::string args, input;
    int status;
    std::vector<std::string> tail;  // last lines; "@" stands for the folder's path
  };
  const std::string no_file = " (No such file or directory)";
  const Case cases[] = {
      {"grid file missing", [](CaseSpec&) {}, "grid.dat", "", "batch.dat", 101,
       {" ERR 0001 (Sbr get_Bnd_Grid):", " Error I/O: 29", " Grid file cannot be opened: @/grid.dat" + no_file,
        " >>>>> Internal solver error # 101"}},
      {"task file missing", [](CaseSpec&) {}, "task.dat", "", "batch.dat", 32,
       {" ERR 0001 (Sbr get_TASK):", "  Impossible to open the main input file",
        " Task file cannot be opened: @/task.dat" + no_file, " >>>>> Internal solver error #  32"}},
      {"elements file missing", [](CaseSpec&) {}, "elements.dat", "", "batch.dat", 101,
       {" ERR 0001 (Sbr get_Elms_Num):", " Impossible to open the Elements file.            ",
        " Elements file cannot be opened: @/elements.dat" + no_file, " >>>>> Internal solver error # 101"}},
      {"restart file missing", [](CaseSpec& d) { d.task.ReadFields = true; }, "task.fld", "", "batch.dat", 101,
       {" ERR 0001 (Sbr Read_Fields):", " Error I/O: -1", " Input fields (restart) file cannot be opened: @/task.fld" + no_file,
        " >>>>> Internal solver error # 101"}},
      {"one cell along y", [](CaseSpec& d) { d.grid.blocks[0].y = {0.0, 1.0}; }, nullptr, "", "batch.dat", 102,
       {" ERR 0002 (Sbr get_Bnd_Grid):", " Error I/O:  0",
        " Grid file @/grid.dat, line 14: block 1, axis y: 1 cells, at least 2 expected", " >>>>> Internal solver error # 102"}},
      {"coordinates decreasing", [](CaseSpec& d) { d.grid.blocks[0].z = {0.0, 1.0, 0.5}; }, nullptr, "", "batch.dat", 102,
       {" ERR 0002 (Sbr get_Grid):", " Error I/O:  0",
        " Grid file @/grid.dat: block 1, axis z: coordinate 2 (0.5) is not above coordinate 1 (1); the coordinates must increase",
        " >>>>> Internal solver error # 102"}},
      {"opening in a wall's layout",
       [](CaseSpec& d) {
         auto& block = d.elements.blocks[0];
         block.counts.open = 1;
         solver::testing::Lines open = solver::testing::open_record(7, "Vent", {1, 2, 1, 1, 1, 1});
         for (std::string& line : open)
           if (line.ends_with("<bound indexes>")) line = "1 2   <bound indexes>";
         block.records.insert(block.records.begin(), open.begin(), open.end());
       },
       nullptr, "", "batch.dat", 38,
       {" ERR 0001 (Sbr get_OPEN):", " OPEN #       7  Vent", "  Input error on item: <bound indexes>",
        "  Expected two integers in columns 1-8 and 9-16 on each of three lines; line 34 reads: \"1 2   <bound indexes>\"",
        " >>>>> Internal solver error #  38"}},
      {"run-file list missing", [](CaseSpec&) {}, nullptr, "-inp:nolist.dat", "", 90,
       {" Run-file list cannot be opened: nolist.dat" + no_file}},
      {"run-file list short", [](CaseSpec&) {}, nullptr, "", "short.dat", 90,
       {" Error reading the run-file list: it ends after 3 of 16 names",
        " Run-file list: standard input; 16 file names expected, one a line, in the order of their roles"}},
  };
  for (const Case& c : cases) {
    RunFolder folder;
    CaseSpec desc = listed_case();
    c.change(desc);
    folder.write(desc);
    if (c.removed) std::filesystem::remove(folder.file(c.removed));
    folder.write("short.dat", "grid.dat\ntask.dat\nelements.dat\n");
    const ProgramRun run = run_solver(folder, c.args, c.input);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out;
    const auto lines = run.lines();
    ASSERT_GE(lines.size(), c.tail.size()) << c.name << "\n" << run.out;
    // The report is the end of the output: nothing is read on after it.
    for (std::size_t n = 0; n < c.tail.size(); ++n) {
      std::string expected = c.tail[n];
      if (const auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, folder.path().string());
      EXPECT_EQ(lines[lines.size() - c.tail.size() + n], expected) << c.name;
    }
  }
}

// A run with a multigrid input starts the MPI runtime. Under the sanitizers the program judges its
// own leaks alike whether or not whoever started it named the runtime's suppressions or asked
// for whole stacks (a user's shell, a test program run on its own): the runtime's start-up
// allocations are no report, and the run keeps its status.
TEST(RunFolderE2E, MultigridRunEndsWithoutALeakReportInABareEnvironment) {
  RunFolder folder;
  folder.write(listed_case());
  folder.write("amg.in", solver::testing::amg_set("T", "F") + solver::testing::amg_set("F", "F") +
                             solver::testing::amg_set("F", "F"));
  numkit::testing::ProgramCall call{SOLVER_EXE, {}, folder.path(), "batch.dat", {}};
  call.env = {{"ASAN_OPTIONS", ""}, {"LSAN_OPTIONS", ""}, {"OMP_NUM_THREADS", "1"}};
  const ProgramRun run = numkit::testing::run_program(call);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Case converged") << run.out;
  EXPECT_EQ(run.out.find("LeakSanitizer"), std::string::npos) << run.out;
}

// The multigrid run's MPI runtime starts no process beside the solver. One would write into the
// solver's output and end after it, so what it wrote as it ended (a message, a crash report) would
// follow the closing line, and a caller that reads the output's last line once the solver has
// ended (the modeller) would take the run for one that ended otherwise.
TEST(RunFolderE2E, MultigridRunLeavesNoProcessBehindItsOutput) {
  RunFolder folder;
  folder.write(listed_case());
  folder.write("amg.in", solver::testing::amg_set("T", "F") + solver::testing::amg_set("F", "F") +
                             solver::testing::amg_set("F", "F"));
  // What the solver leaves when it ends becomes this process's child, and is seen here.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const ProgramRun run = run_solver(folder);
  std::vector<pid_t> left;
  for (pid_t p; (p = ::waitpid(-1, nullptr, 0)) > 0;) left.push_back(p);
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Case converged") << run.out;
  EXPECT_TRUE(left.empty()) << left.size() << " process(es) started by the solver outlived it";
}

TEST(RunFolderE2E, HelpPrintsTheUsageAndRunsNothing) {
  for (const char* option : {"-h", "--help"}) {
    RunFolder folder;
    const ProgramRun run = run_solver(folder, option, "");
    EXPECT_EQ(run.status, 0) << option;
    EXPECT_EQ(run.out.rfind(" Usage: solver [options] < run-file-list", 0), 0u) << run.out;
    EXPECT_EQ(run.out.find("Kelvia Solver"), std::string::npos) << run.out;  // no banner: nothing ran
  }
}

}  // namespace

namespace {

// A list with the task's and the monitor's rows swapped names the task file as the monitor data,
// which the run empties at its start: it is refused before any file is made or read, the task
// file left as it was.
TEST(RunFolderE2E, TaskFileInTheMonitorsRowIsRefusedBeforeAnythingIsMade) {
  RunFolder folder;
  CaseSpec desc = listed_case();
  folder.write(desc);
  std::array<std::string, 16> rows = folder.run_file_paths(desc);
  std::swap(rows[1], rows[8]);  // task.dat <-> residuals.dat
  std::string batch;
  for (const std::string& row : rows) batch += row + "\n";
  folder.write("batch.dat", batch);
  const std::string task = folder.read("task.dat");
  ASSERT_FALSE(task.empty());
  const ProgramRun run = run_solver(folder);
  EXPECT_EQ(run.status, 101) << run.out;
  ExpectLastLines(run, folder,
                  {" ERR 0001 (Sbr Files_n_Grid):", " Error I/O: 17",
                   " Monitor data file holds text, not monitor data; left as it is: @/task.dat",
                   " >>>>> Internal solver error # 101"},
                  "swapped rows");
  EXPECT_EQ(folder.read("task.dat"), task);
  EXPECT_FALSE(std::filesystem::exists(folder.file("residuals.dat")));
}

// The monitor-data file is made empty at the start, before the inputs are read: a run stopped on
// an input error leaves no earlier run's monitor data for the watcher to show as its own.
TEST(RunFolderE2E, RunStoppedOnAnInputErrorLeavesAnEmptyMonitorFile) {
  RunFolder folder;
  folder.write(listed_case());
  folder.write("residuals.dat", std::string("\x07\0\0\0\x01\0\0\0", 8));  // an earlier run's pass record
  std::filesystem::remove(folder.file("elements.dat"));
  const ProgramRun run = run_solver(folder);
  EXPECT_NE(run.status, 0) << run.out;
  ASSERT_TRUE(std::filesystem::exists(folder.file("residuals.dat")));
  EXPECT_EQ(std::filesystem::file_size(folder.file("residuals.dat")), 0u);
}

// The listing is made only once every input is read: a run stopped on a missing or a malformed
// elements file leaves the listing of the run before as it was (it used to be emptied, or left
// with a banner and half an echo), and a run that reads its inputs writes its listing whole.
TEST(RunFolderE2E, TheListingOfTheRunBeforeStaysWhenAnInputStopsTheRun) {
  struct Case {
    const char* name;
    const char* elements;  // the elements file's new text; null: the file is removed
    bool stops;
  };
  const Case cases[] = {
      {"elements file missing", nullptr, true},
      {"elements file malformed", "SOLID\n  garbage\n", true},
      {"inputs read", "", false},
  };
  for (const Case& c : cases) {
    RunFolder folder;
    CaseSpec desc = listed_case();
    desc.task.printFields = true;
    folder.write(desc);
    const std::array<std::string, 16> rows = folder.run_file_paths(desc);
    const std::string before = "the listing of the run before\n";
    folder.write("task.lst", before);
    if (c.elements == nullptr) {
      std::filesystem::remove(rows[2]);
    } else if (*c.elements != '\0') {
      std::ofstream(rows[2], std::ios::trunc) << c.elements;
    }
    const ProgramRun run = run_solver(folder);
    const std::string listing = folder.read("task.lst");
    if (c.stops) {
      EXPECT_NE(run.status, 0) << c.name << "\n" << run.out;
      EXPECT_EQ(listing, before) << c.name;
    } else {
      EXPECT_EQ(run.status, 0) << c.name << "\n" << run.out;
      EXPECT_NE(listing.find("I N P U T  D A T A"), std::string::npos) << c.name;
      EXPECT_NE(listing.find("=== End of the Listing File"), std::string::npos) << c.name;
    }
  }
}

}  // namespace
