// Inputs that once showed a fault, each through the real program that reads it: a project whose
// enclosure is 1e300 m or negative, a package whose die has no size or touches nothing, a task
// whose precision is 1e300, STL and DXF bodies beyond the project's range, HVAC tables with
// negative sizes and a power of 1e300, a data-centre library cut short, IDF boards with a hole at
// 1e300 and a placement at inf. Each ends as the finding says it should: refused at its reader
// with the file or item and the value named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"

namespace modeller {
namespace reader_findings_e2e_test {
namespace fs = std::filesystem;

struct ReaderFindings : e2e::ProgramSession {
  ReaderFindings() : ProgramSession("reader-findings-e2e-") {}
  // A reproducer of the reader's harness copied into the work folder under `name`.
  void Fixture(const std::string& reader, const std::string& file, const std::string& name = {}) {
    fs::copy_file(fs::path(FUZZ_SEEDS) / reader / "repro" / file, work / (name.empty() ? file : name),
                  fs::copy_options::overwrite_existing);
  }
  // The two part libraries the IDF boards' seeds are drawn from.
  void IdfLibraries() {
    for (const char* library : {"lib30_mm.emp", "lib30_round_and_narrow.emp"})
      fs::copy_file(fs::path(FUZZ_SEEDS) / "idf-library" / "seeds" / library, work / library,
                    fs::copy_options::overwrite_existing);
  }
};

struct Finding {
  const char* what;
  void (*prepare)(ReaderFindings&);
  // Runs the program; its status and output.
  numkit::testing::ProgramRun (*run)(ReaderFindings&);
  int status;
  std::vector<std::string> told;    // each found in the output
  std::vector<std::string> untold;  // none found in it
  const char* not_written = nullptr;  // a file the refusal must not leave
};

numkit::testing::ProgramRun Tessar(ReaderFindings& s, const std::string& input) {
  return numkit::testing::run_program({TESSAR, {"-inp:" + input, "-out:r.dat"}, s.work, std::nullopt, {}});
}

TEST_F(ReaderFindings, EachEndsAsItShouldThroughItsProgram) {
  const Finding findings[] = {
      {"an enclosure of 1e300 m",
       [](ReaderFindings& s) { s.Fixture("project-file", "project-enclosure-size-1e300.hcb"); },
       [](ReaderFindings& s) { return s.Script("open project-enclosure-size-1e300.hcb\ngrid\n"); },
       1,
       {"unable to open project-enclosure-size-1e300.hcb", "Enclosure size X 1e+300 is outside"},
       {"cells"}},
      {"an enclosure of -0.2 m",
       [](ReaderFindings& s) { s.Fixture("project-file", "project-enclosure-size-negative.hcb"); },
       [](ReaderFindings& s) { return s.Script("open project-enclosure-size-negative.hcb\ngrid\n"); },
       1,
       {"Enclosure size X -0.2 is outside"},
       {"cells"}},
      {"a die of zero size", [](ReaderFindings& s) { s.Fixture("package-input", "package-zero-die-size.sb"); },
       [](ReaderFindings& s) { return Tessar(s, "package-zero-die-size.sb"); }, 18,
       {" Solid 3: x size 0 is outside 0 < x size <= 10 m", " Internal error # 18"},
       {"JC:"},
       "r.dat"},
      {"a die a metre below its package",
       [](ReaderFindings& s) { s.Fixture("package-input", "package-die-one-metre-below.sb"); },
       [](ReaderFindings& s) { return Tessar(s, "package-die-one-metre-below.sb"); }, 19,
       {" Solid 3 touches no other solid of the package", " Internal error # 19"},
       {"JC:", "*"},
       "r.dat"},
      {"a convergence precision of 1e300 in the fan box",
       [](ReaderFindings& s) {
         for (const char* file : {"batch.dat", "grid.dat", "elements.dat"})
           fs::copy_file(fs::path(SOURCE_ROOT) / "examples" / "fan-box" / file, s.work / file,
                         fs::copy_options::overwrite_existing);
         s.Fixture("solver-task", "task-convergprec-1e300.dat", "task.dat");
       },
       [](ReaderFindings& s) {
         return numkit::testing::run_program({SOLVER, {}, s.work, "batch.dat", {{"OMP_NUM_THREADS", "1"}}});
       },
       34,
       {" ERR 0002 (Sbr get_TASK):\n  ConvergPrec must be in (0, 1)\n", ">>>>> Internal solver error #  34"},
       {"Case converged"}},
      {"an STL coordinate of 1e400",
       [](ReaderFindings& s) { s.Fixture("stl-import", "stl-coordinate-1e400-skipped-silently.stl"); },
       [](ReaderFindings& s) {
         return s.Script("new\ncommand 32925\nimportwindow unit mm\nanswer files stl-coordinate-1e400-skipped-silently.stl\n"
                         "importwindow open\n");
       },
       0,
       {"The STL file could not be read: stl-coordinate-1e400-skipped-silently.stl, line 4: the coordinate 1e400 is "
        "not a finite number"},
       {}},
      {"an STL vertex at 2147483648 mm",
       [](ReaderFindings& s) { s.Fixture("stl-import", "stl-vertex-2147483648mm.stl"); },
       [](ReaderFindings& s) {
         return s.Script("new\ncommand 32925\nimportwindow unit mm\nanswer files stl-vertex-2147483648mm.stl\n"
                         "importwindow open\nimportwindow select 0\nimportwindow import\nsave a.hcb\n");
       },
       1,
       {"The body cannot be imported: stl-vertex-2147483648mm.stl, line 4: Coordinate 2.1475e+06 is outside"},
       {"objects imported"},
       "a.hcb"},
      {"a DXF vertex at 1e9", [](ReaderFindings& s) { s.Fixture("dxf-drawing", "dxf-vertex-1e9.dxf"); },
       [](ReaderFindings& s) { return s.Script("new\nimport dxf dxf-vertex-1e9.dxf layers\nsave a.hcb\n"); }, 1,
       {"Coordinate 1e+09 is outside -10000 .. 10000", "unable to import dxf-vertex-1e9.dxf"},
       {},
       "a.hcb"},
      {"HVAC tables with a negative size, density and conductivity and a power of 1e300",
       [](ReaderFindings& s) {
         s.Fixture("hvac-tables", "hvac-negative-values-block.csv", "block.csv");
         s.Fixture("hvac-tables", "hvac-negative-values-supply.csv", "supply.csv");
         s.Fixture("hvac-tables", "hvac-negative-values-exhaust.csv", "exhaust.csv");
       },
       [](ReaderFindings& s) {
         return s.Script("new\nanswer yes\nimport hvac block.csv supply.csv exhaust.csv 0.5\nsave q.hcb\nopen q.hcb\n");
       },
       1,
       {"Result: failed - Unable to import HVAC blocks file. block.csv, line 2, column 5 (size x): -0.4 is outside 0 < "
        "size x <= 10000 - file refused."},
       {"imported"},
       "q.hcb"},
      {"a data-centre library cut after 2000 bytes",
       [](ReaderFindings& s) { s.Fixture("dc-library", "every-kind-cut-at-2000.dcl"); },
       [](ReaderFindings& s) {
         return s.Script("new\nanswer file every-kind-cut-at-2000.dcl\nanswer file out.dcl\ncommand 33041\n"
                         "press 33901\npress 33904\n");
       },
       1,
       {"Message: The data-centre library every-kind-cut-at-2000.dcl could not be opened.\nObject \"A\": unexpected "
        "end of archive\n"},
       {},
       "out.dcl"},
      {"an IDF board whose drilled hole is at x = 1e300",
       [](ReaderFindings& s) {
         s.Fixture("idf-board", "board-hole-x-1e300.emn");
         s.IdfLibraries();
       },
       [](ReaderFindings& s) {
         return s.Script("new\nimport idf board-hole-x-1e300.emn lib30_mm.emp lib30_round_and_narrow.emp precise holes\n");
       },
       1,
       {"Result: failed - board-hole-x-1e300.emn: drilled hole 4 has x = 1e+297 m, beyond the model's 10000 m"},
       {"objects imported"}},
      {"an IDF placement at x = inf",
       [](ReaderFindings& s) {
         s.Fixture("idf-board", "board-placement-x-inf.emn");
         s.IdfLibraries();
       },
       [](ReaderFindings& s) {
         numkit::testing::ProgramRun run =
             s.Script("new\nimport idf board-placement-x-inf.emn lib30_mm.emp lib30_round_and_narrow.emp\n");
         run.out += s.Log();  // the parts left out are said in the log
         return run;
       },
       0,
       {"IDF part U1 - PN-1 (soic8) left out: its placement's x is no number the file gives"},
       {}},
  };
  for (const Finding& f : findings) {
    f.prepare(*this);
    const numkit::testing::ProgramRun run = f.run(*this);
    EXPECT_EQ(run.status, f.status) << f.what << "\n" << run.out;
    for (const std::string& told : f.told) EXPECT_NE(run.out.find(told), std::string::npos) << f.what << ": " << told << "\n" << run.out;
    for (const std::string& untold : f.untold)
      EXPECT_EQ(run.out.find(untold), std::string::npos) << f.what << ": " << untold << "\n" << run.out;
    if (f.not_written) EXPECT_FALSE(fs::exists(work / f.not_written)) << f.what;
  }
}

}  // namespace reader_findings_e2e_test
}  // namespace modeller
