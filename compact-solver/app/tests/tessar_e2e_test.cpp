// End-to-end runs of the tessar program on small package files in a fresh folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/testing/package_text.hpp"
#include "numkit_testing/program_runner.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "compact-solver/app/tests/test_paths.hpp"

using numkit::testing::ProgramRun;
using numkit::testing::TempFolder;
using tessar::test_support::package_text;

namespace {

// Runs tessar in the folder with the options (split at blanks), with `threads` OpenMP threads
// when given.
ProgramRun run_tessar(const TempFolder& folder, const std::string& options, int threads = 0) {
  numkit::testing::ProgramCall call{TESSAR_EXE, {}, folder.path(), std::nullopt, {}};
  std::istringstream words(options);
  for (std::string word; words >> word;) call.args.push_back(word);
  if (threads > 0) call.env["OMP_NUM_THREADS"] = std::to_string(threads);
  return numkit::testing::run_program(call);
}

// Rjb and Rjc from the result file.
std::pair<double, double> read_result(const TempFolder& folder, const std::string& name) {
  std::ifstream in(folder.path() / name);
  double rjb = -1, rjc = -1;
  in >> rjb >> rjc;
  return {rjb, rjc};
}

// 10 x 10 x 1 mm, k = 1, 1 W spread over the volume.
const std::string kSingleBlock = package_text({{0, 0, 0, 0, 0.01, 0.01, 0.001, 1, 1, 1, 1}});

}  // namespace

// Uniform heating with one face held: the hottest cell centre sits P L / (2 k A) = 5 K above
// the held face, exactly for this scheme (to the solver tolerance).
TEST(TessarRun, SingleBlockFixedCases) {
  TempFolder folder;
  folder.write("input.sb", kSingleBlock);
  const ProgramRun run = run_tessar(folder, "-inp:input.sb -out:resistance.dat");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto lines = run.lines();
  ASSERT_EQ(lines.size(), 12u) << run.out;
  EXPECT_EQ(lines[0], " Number of solids: 1");
  EXPECT_EQ(lines[1], " Reading done.");
  EXPECT_EQ(lines[2], " Refine factor:  2.0  2.0 10.0");
  EXPECT_EQ(lines[3], " Grid:  2 x   2 x  10");
  EXPECT_EQ(lines[4], " Number cells:      40");
  EXPECT_EQ(lines[5], " Solve system.");
  EXPECT_EQ(lines[6], " zBeg:    0.000   0.000   0.000  -1.000");
  EXPECT_EQ(lines[7].substr(0, 6), " zEnd:");
  EXPECT_EQ(lines[8], " Solve system.");
  EXPECT_EQ(lines[10], " zEnd:    0.000   0.000   0.000  -1.000");
  EXPECT_EQ(lines[11], " JC:   5.0, JB:   5.0");
  const auto [rjb, rjc] = read_result(folder, "resistance.dat");
  EXPECT_NEAR(rjb, 5.0, 5e-3);
  EXPECT_NEAR(rjc, 5.0, 5e-3);
  const std::string text = folder.read("resistance.dat");
  EXPECT_EQ(text.substr(0, 5), "   0.");  // " " + E13.5
  EXPECT_EQ(text.substr(10, 4), "E+01");
  EXPECT_EQ(text.size(), 2 * 15 + 1u);
  EXPECT_FALSE(std::filesystem::exists(folder.file("resistance.dat.tmp")));
}

// With a share f of the power drawn through the top: Rjc = 5 f and Rjb = 5 (1 - f) K/W
// (each face's resistance is its heat flow times L / (2 k A)). The grid is refined in z so
// the discretisation error stays below the tolerance.
TEST(TessarRun, SplitCasesGiveTheAnalyticValues) {
  struct Case {
    std::string args;
    double rjb, rjc;
  };
  const Case cases[] = {{"-qtop:50", 2.5, 2.5},
                        {"-qtop:20", 4.0, 1.0},
                        {"-qbot:20", 1.0, 4.0},
                        {"-qtop:80 -qbot:20", 1.0, 4.0},
                        {"-qbot:20 -qtop:80", 1.0, 4.0}};
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("input.sb", kSingleBlock);
    const ProgramRun run = run_tessar(folder, "-inp:input.sb -out:resistance.dat -rz:100 " + c.args);
    ASSERT_EQ(run.status, 0) << c.args << "\n" << run.out;
    const auto [rjb, rjc] = read_result(folder, "resistance.dat");
    EXPECT_NEAR(rjb, c.rjb, 0.01) << c.args;
    EXPECT_NEAR(rjc, c.rjc, 0.01) << c.args;
    EXPECT_NE(run.out.find(" Die temp: "), std::string::npos);
  }
}

// Side films take heat out of the sides of a tall, poorly conducting package: both
// resistances drop below those of adiabatic sides.
TEST(TessarRun, SideFilmLowersBothResistances) {
  TempFolder folder;
  folder.write("input.sb", package_text({{0, 0, 0, 0, 0.002, 0.002, 0.01, 0.05, 0.05, 0.05, 1}}));
  ASSERT_EQ(run_tessar(folder, "-inp:input.sb -out:r.dat -qtop:50").status, 0);
  const auto [rjb, rjc] = read_result(folder, "r.dat");
  ASSERT_EQ(run_tessar(folder, "-inp:input.sb -out:r.dat -qtop:50 -sr").status, 0);
  const auto [fjb, fjc] = read_result(folder, "r.dat");
  EXPECT_LT(fjb, 0.99 * rjb);
  EXPECT_LT(fjc, 0.99 * rjc);
  EXPECT_GT(fjb, 0.5 * rjb);
}

// Two layers in series under a heated plate on the top face (one cell per layer in z):
// Rjb = (t1/k1 + t2/k2 - t2/(2 k2)) / A to the top cell centre, Rjc = (t2/(2 k2) + t_p/k_p) / A
// through the top cell and the plate's own resistance.
TEST(TessarRun, TwoLayerStackCouplesInSeries) {
  TempFolder folder;
  folder.write("input.sb", package_text({{0, 0, 0, 0, 0.01, 0.01, 0.0003, 1, 1, 1, 0},
                                         {0, 0, 0, 0.0003, 0.01, 0.01, 0.0007, 5, 5, 5, 0},
                                         {3, 0, 0, 0.001, 0.01, 0.01, 0.0001, 1, 1, 1, 1}}));
  const ProgramRun run = run_tessar(folder, "-inp:input.sb -out:r.dat -rz:1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(" Grid:  2 x   2 x   2"), std::string::npos) << run.out;
  const auto [rjb, rjc] = read_result(folder, "r.dat");
  EXPECT_NEAR(rjb, 1e4 * (3e-4 / 1 + 7e-4 / 5 - 3.5e-4 / 5), 3.7e-3);
  EXPECT_NEAR(rjc, 1e4 * (3.5e-4 / 5 + 1e-4 / 1), 1.7e-3);
}

// Resistances are per watt of the input: doubling every power leaves them unchanged.
TEST(TessarRun, ResistanceIsPerWattOfInput) {
  TempFolder folder;
  folder.write("input.sb", package_text({{0, 0, 0, 0, 0.01, 0.01, 0.001, 1, 1, 1, 2}}));
  ASSERT_EQ(run_tessar(folder, "-inp:input.sb -out:r.dat").status, 0);
  const auto [rjb, rjc] = read_result(folder, "r.dat");
  EXPECT_NEAR(rjb, 5.0, 5e-3);
  EXPECT_NEAR(rjc, 5.0, 5e-3);
  ASSERT_EQ(run_tessar(folder, "-inp:input.sb -out:r.dat -qtop:20").status, 0);
  const auto [sjb, sjc] = read_result(folder, "r.dat");
  EXPECT_NEAR(sjb, 4.0, 0.05);
  EXPECT_NEAR(sjc, 1.0, 0.05);
}

TEST(TessarRun, ResultDoesNotDependOnTheThreadCount) {
  const std::string package = package_text({{0, 0, 0, 0, 0.02, 0.02, 0.001, 0.3, 0.3, 0.3, 0},
                                            {0, 0.002, 0.002, 0.001, 0.016, 0.016, 0.0005, 0.8, 0.8, 0.8, 0},
                                            {0, 0.006, 0.007, 0.0015, 0.006, 0.006, 0.0003, 150, 150, 150, 1},
                                            {3, 0.006, 0.007, 0.0015, 0.006, 0.006, 0.00005, 2, 2, 2, 0}});
  std::vector<std::string> results, consoles;
  for (const char* split : {"", " -qtop:40 -sr"})
    for (int threads : {1, 2, 8}) {
      TempFolder folder;
      folder.write("input.sb", package);
      const ProgramRun run = run_tessar(folder, std::string("-inp:input.sb -out:r.dat -rx:8 -ry:8 -rz:8 -v") + split, threads);
      ASSERT_EQ(run.status, 0) << run.out;
      results.push_back(folder.read("r.dat"));
      consoles.push_back(run.out);
    }
  for (std::size_t n : {1u, 2u}) {
    EXPECT_EQ(results[n], results[0]);
    EXPECT_EQ(consoles[n], consoles[0]);
    EXPECT_EQ(results[3 + n], results[3]);
    EXPECT_EQ(consoles[3 + n], consoles[3]);
  }
  EXPECT_NE(consoles[0].find("  iter="), std::string::npos);
}

TEST(TessarRun, VerboseRunWritesTheDebugDumps) {
  TempFolder folder;
  folder.write("input.sb", kSingleBlock);
  ASSERT_EQ(run_tessar(folder, "-inp:input.sb -va").status, 0);
  const std::string dump = folder.read("fort.113");
  EXPECT_EQ(dump.rfind("\nap\n k:    1\n", 0), 0u) << dump.substr(0, 40);
  EXPECT_TRUE(std::filesystem::exists(folder.file("output.dat")));
}

// Every failure shows its "Internal error # n" line last, exits with the code, and leaves no
// result file behind, not even an earlier one.
TEST(TessarRun, FailuresExitWithTheirCodeAndLeaveNoResult) {
  const std::string good = kSingleBlock;
  struct Case {
    std::string name, input, args;
    int code;
    std::vector<std::string> tail;
  };
  const Case cases[] = {
      {"bad split", good, "-inp:input.sb -qtop:150", 8, {" Internal error # 8"}},
      {"split of 100", good, "-inp:input.sb -qtop:100", 8, {" Internal error # 8"}},
      {"bad bottom split", good, "-inp:input.sb -qbot:-1", 10, {" Internal error # 10"}},
      {"unsupported solver option", good, "-inp:input.sb -mkl", 9, {" Internal error # 9"}},
      {"unreadable option value", good, "-inp:input.sb -rz:x", 1, {" IO status: 59", " Internal error # 1"}},
      {"missing input", good, "-inp:nothere.sb", 1,
       {" IO status: 29", " Input file cannot be opened: nothere.sb (No such file or directory)", " Internal error # 1"}},
      {"input is a folder", good, "-inp:.", 1,
       {" IO status: 29", " Input file cannot be opened: . (Is a directory)", " Internal error # 1"}},
      {"no input option", good, "", 1,
       {" IO status: 29", " Input file cannot be opened: no name given (-inp:<file>)", " Internal error # 1"}},
      {"wrong keyword", "1\nBLOCK\n0\n", "-inp:input.sb", 2, {" Number of solids: 1", " Internal error # 2"}},
      {"too few records", "2\n" + good.substr(2), "-inp:input.sb", 1, {" IO status: -1", " Internal error # 1"}},
      {"zero power", package_text({{0, 0, 0, 0, 0.01, 0.01, 0.001, 1, 1, 1, 0}}), "-inp:input.sb", 15,
       {" Reading done.", " Internal error # 15"}},
      // A plate lies in one plane: alone it gives the package no height.
      {"flat package", package_text({{3, 0, 0, 0, 0.01, 0.01, 0.001, 1, 1, 1, 1}}), "-inp:input.sb", 14,
       {" Reading done.", " Internal error # 14"}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("input.sb", c.input);
    folder.write("output.dat", "   0.10000E+01\n   0.10000E+01\n\n");  // an earlier run's result
    const ProgramRun run = run_tessar(folder, c.args);
    EXPECT_EQ(run.status, c.code) << c.name << "\n" << run.out;
    const auto lines = run.lines();
    ASSERT_GE(lines.size(), c.tail.size()) << c.name;
    for (std::size_t n = 0; n < c.tail.size(); ++n)
      EXPECT_EQ(lines[lines.size() - c.tail.size() + n], c.tail[n]) << c.name;
    EXPECT_FALSE(std::filesystem::exists(folder.file("output.dat"))) << c.name;
  }
}

TEST(TessarRun, HelpPrintsTheUsageAndRunsNothing) {
  for (const char* option : {"-h", "--help"}) {
    TempFolder folder;
    const ProgramRun run = run_tessar(folder, std::string("-inp:nothere.sb ") + option);
    EXPECT_EQ(run.status, 0) << option;
    ASSERT_EQ(run.lines().size(), 1u) << run.out;
    EXPECT_EQ(run.lines()[0].rfind(" Usage: tessar -inp:<package file>", 0), 0u) << run.out;
    EXPECT_FALSE(std::filesystem::exists(folder.file("output.dat")));
  }
}

TEST(TessarRun, UnknownArgumentsAreIgnored) {
  TempFolder folder;
  folder.write("input.sb", kSingleBlock);
  const ProgramRun run = run_tessar(folder, "-inp:input.sb -whatever -sr");  // -sr alone: fixed cases
  EXPECT_EQ(run.status, 0) << run.out;
  const auto [rjb, rjc] = read_result(folder, "output.dat");
  EXPECT_NEAR(rjb, 5.0, 5e-3);
  EXPECT_NEAR(rjc, 5.0, 5e-3);
}

// A result name that reaches the input, or names anything but a regular file, is refused before
// anything is read or removed: the input and whatever the name held stay as they were.
TEST(TessarRun, ResultNameThatIsTheInputOrNoRegularFileIsRefused) {
  struct Case {
    std::string name, out_option, line;
  };
  const Case cases[] = {
      {"same name", "-out:input.sb", " Output file is the input file: input.sb"},
      {"other path", "-out:sub/../input.sb", " Output file is the input file: sub/../input.sb"},
      {"hard link", "-out:hard.sb", " Output file is the input file: hard.sb"},
      {"link to the input", "-out:soft.sb", " Output file is the input file: soft.sb"},
      {"pipe", "-out:pipe", " Output file is not a regular file: pipe"},
      {"folder", "-out:sub", " Output file is not a regular file: sub"},
      {"link to a file", "-out:link.dat", " Output file is not a regular file: link.dat"},
      {"pipe as temporary", "-out:r.dat", " Output file is not a regular file: r.dat.tmp"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("input.sb", kSingleBlock);
    folder.write("other.dat", "kept\n");
    std::filesystem::create_directory(folder.file("sub"));
    std::filesystem::create_hard_link(folder.file("input.sb"), folder.file("hard.sb"));
    std::filesystem::create_symlink("input.sb", folder.file("soft.sb"));
    std::filesystem::create_symlink("other.dat", folder.file("link.dat"));
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.file("r.dat.tmp").c_str(), 0600), 0);
    const ProgramRun run = run_tessar(folder, "-inp:input.sb " + c.out_option);
    EXPECT_EQ(run.status, 1) << c.name << "\n" << run.out;
    const auto lines = run.lines();
    ASSERT_GE(lines.size(), 2u) << c.name;
    EXPECT_EQ(lines[lines.size() - 2], c.line) << c.name;
    EXPECT_EQ(lines.back(), " Internal error # 1") << c.name;
    EXPECT_EQ(folder.read("input.sb"), kSingleBlock) << c.name;
    EXPECT_EQ(folder.read("other.dat"), "kept\n") << c.name;
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe"))) << c.name;
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("r.dat.tmp"))) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.dat"))) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("sub"))) << c.name;
  }
}

// The bundled example package gives the resistances its README shows, in both modes.
TEST(TessarRun, ExamplePackageGivesTheDocumentedResistances) {
  std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/examples/package/package.sb");
  const std::string package{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(package.empty());
  struct Case {
    std::string args, last_line, result;
  };
  const Case cases[] = {{"", " JC:  11.3, JB:  17.8", "   0.17831E+02\n   0.11255E+02\n\n"},
                        {" -qtop:50", " JC:  24.9, JB:  25.9", ""}};
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("package.sb", package);
    const ProgramRun run = run_tessar(folder, "-inp:package.sb -out:result.dat" + c.args);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.lines().back(), c.last_line) << c.args;
    if (!c.result.empty()) {
      EXPECT_EQ(folder.read("result.dat"), c.result);
    }
  }
}

// Inputs that once overflowed the grid (a size or origin of -1e30) or gave plausible wrong
// resistances (a negative conductivity, die size or thickness) stop with the range error,
// naming the solid and field, and write no result.
TEST(TessarRun, OutOfRangeValuesStopBeforeTheGrid) {
  const std::pair<std::string, std::string> cases[] = {
      {"package-asan-huge-negative-size.sb", "x size -1e+30"},
      {"package-asan-huge-negative-die-origin.sb", "x origin -1e+30"},
      {"package-negative-conductivity.sb", "kx -1 "},
      {"package-negative-die-size-zero-result.sb", "x size -0.006"},
      {"package-negative-thickness.sb", "size -0.0005"},
  };
  for (const auto& [file, named] : cases) {
    std::ifstream in(std::filesystem::path(FUZZ_FINDINGS) / file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    TempFolder folder;
    folder.write("input.sb", std::string(std::istreambuf_iterator<char>(in), {}));
    const ProgramRun run = run_tessar(folder, "-inp:input.sb -out:r.dat");
    EXPECT_EQ(run.status, 18) << file << "\n" << run.out;
    const auto lines = run.lines();
    ASSERT_GE(lines.size(), 2u) << file;
    EXPECT_EQ(lines.back(), " Internal error # 18") << file;
    EXPECT_NE(lines[lines.size() - 2].find(named), std::string::npos) << file << "\n" << run.out;
    EXPECT_EQ(run.out.find("Grid:"), std::string::npos) << file;
    EXPECT_FALSE(std::filesystem::exists(folder.file("r.dat"))) << file;
  }
}
