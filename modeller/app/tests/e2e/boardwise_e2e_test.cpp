// The built `boardwise` driven from outside by scripts, each in a fresh folder with its own home,
// configuration, data, cache and temporary folders, judged by the files it leaves, read back by
// the project's, the viewer's and the batch list's own readers.
#include <sched.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <set>
#include <thread>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "numkit_testing/patterns.hpp"
#include "common/model-base/json_access.hpp"
#include "document/plot_document.hpp"
#include "document/report_update.hpp"
#include "reader/time_steps.hpp"
#include "loader/model_loader.hpp"
#include "modeller/profile/batch_list.hpp"
#include "common/units/number_text.hpp"
#include "common/text/text_helpers.hpp"
#include "modeller/app/system_report.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/project-io/run-files/run_files.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/imports/power-file/power_file.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "common/testing/temp_folder.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"
#include "numkit_testing/program_runner.hpp"
#include "platform/com/bstr.hpp"
#include "platform/com/module_loader.hpp"
#include "platform/com/narrow_text.hpp"
#include "platform/zip/zip_archive.hpp"
#include "reader/plot_reader.hpp"
#include "step-export/library/meshford.h"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

using e2e::TextOf;

struct Boardwise : e2e::ProgramSession {
  Boardwise() : ProgramSession("boardwise-e2e-") {}

  void Fixture(const char* name, const std::string& as = {}) {
    fs::copy_file(fs::path(FIXTURES) / name, work / (as.empty() ? name : as));
  }
  // Nothing is left in the program's temporary folder: no run folder of the modeller, nothing of
  // the solver's (its parallel runtime's session folder).
  bool RunFoldersLeft() const { return !fs::is_empty(root / "tmp"); }
  // The set `base` in `folder` through the built solver, its run files listed in a batch.dat;
  // one pass only when asked (the task's iteration limit set to 1).
  static numkit::testing::ProgramRun Solve(const fs::path& folder, const std::string& base, bool one_pass) {
    return SolveFor(folder, base, one_pass ? 1 : 0);
  }
  // The same with the task's iteration limit set to `passes` (0: as written).
  static numkit::testing::ProgramRun SolveFor(const fs::path& folder, const std::string& base, int passes) {
    if (passes > 0) e2e::LimitTask(folder, base, passes);
    return e2e::RunSolver(folder, base);
  }
  // "planted.hcb": a new project with an enclosure fan whose outside gauge pressure is below
  // minus the ambient pressure (the project file takes it, the solver refuses it).
  void PlantFanBelowVacuum() {
    ASSERT_EQ(Script("new\ncommand 32824\nsave fan.hcb\n").status, 0) << Log();
    CAppContext app;
    CKelviaDoc doc(app);
    ASSERT_TRUE(LoadDocumentFromFile(doc, (work / "fan.hcb").string()));
    auto* fan = dynamic_cast<CCompObj*>(FindNodeByPath(doc.GetRoot(), "/Enclosure/X min/Comp-2"));
    ASSERT_NE(fan, nullptr);
    auto* props = dynamic_cast<CProps_EFN*>(fan->GetProps());
    ASSERT_NE(props, nullptr);
    props->gaugePressure.SetValue(-2.0e5);
    ASSERT_TRUE(doc.SaveProject((work / "planted.hcb").string()));
  }
  // `boardwise c run.txt` as a child of this process, not waited for (the test ends it).
  pid_t StartScript(const std::string& text, bool data_folder = false) {
    std::ofstream(work / "run.txt") << text;
    // Everything the child needs is made before fork().
    std::string program = BOARDWISE, c = "c", script = "run.txt";
    std::vector<std::string> env = {"TMPDIR=" + (root / "tmp").string(), "XDG_CONFIG_HOME=" + (root / "config").string(),
                                    "HOME=" + (root / "home").string(), "PATH=/usr/bin:/bin"};
    if (data_folder) env.push_back("XDG_DATA_HOME=" + (root / "data").string());
    if (const char* asan = std::getenv("ASAN_OPTIONS")) env.push_back(std::string("ASAN_OPTIONS=") + asan);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {program.data(), c.data(), script.data(), nullptr};
    const std::string folder = work.string();
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(127);
      ::execve(argv[0], argv, envp.data());
      ::_exit(127);
    }
    return child;
  }
};

// The fixed run by every form of the switch, in an empty folder: the set, the project with its
// banner read back to the same JSON, the JSON indented by 4 with the block, no picture; a second
// run appends to the log.
TEST_F(Boardwise, TheFixedSelfTestByEveryFormOfTheSwitch) {
  std::ofstream(work / "run.txt").close();
  // A value another program put into the profile file survives the modeller's writes.
  fs::create_directories(root / "config" / "Vornholt");
  std::ofstream(root / "config" / "Vornholt" / "Boardwise.conf") << "[Other]\nKept=text:yes\n";
  const std::vector<std::vector<std::string>> forms = {{"c", "run.txt"}, {"-C", "run.txt"}, {"/c"}};
  for (const auto& args : forms) {
    const auto run = Run(args);
    EXPECT_EQ(run.status, 0) << args[0] << run.out;
  }
  for (const char* f : {"a.tsk", "a.grd", "a.elm", "a.jex", "a.rep", "tmp.hcc", "tmp.json"}) EXPECT_TRUE(fs::exists(work / f)) << f;
  EXPECT_FALSE(fs::exists(work / "a.pcx"));
  EXPECT_EQ(TextOf(work / "tmp.hcc").rfind("Kelvia Project File ", 0), 0u);
  const std::string json = TextOf(work / "tmp.json");
  EXPECT_NE(json.find("\n    \"GlobalSettings\": {\n        \""), std::string::npos);
  EXPECT_NE(json.find("\"Comp1\""), std::string::npos);
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "tmp.hcc"));
  common::Json back;
  doc.ToJson(back);
  EXPECT_EQ(back.dump(4) + "\n", json);

  const std::string log = Log();
  const std::string line = "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\tProcessing command line from file: ";
  EXPECT_EQ(numkit::testing::PatternFindAll(log, line).size(), 3u) << log;
  EXPECT_NE(log.find("Grid aspect ratio statistics"), std::string::npos);
  EXPECT_FALSE(RunFoldersLeft());
  const std::string profile = TextOf(root / "config" / "Vornholt" / "Boardwise.conf");
  EXPECT_NE(profile.find("Kept=text:yes"), std::string::npos) << profile;
  EXPECT_NE(profile.find("Settings-InitDefaults=bytes:"), std::string::npos) << profile;
  EXPECT_NE(profile.find("VersionNumber="), std::string::npos) << profile;

  // The block lies beyond the enclosure: it is left out with a line naming it, and the set runs.
  EXPECT_NE(log.find("'Comp1' lies outside the enclosure"), std::string::npos) << log;
  const auto solved = Solve(work, "a", true);
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
}

// A block's power and conductivity set by their listed names in the scripted program, in the
// current units, then read back from the saved project.
TEST_F(Boardwise, AScriptSetsPropertyParametersByName) {
  const auto run = Script("selftest\nopen tmp.hcc\nparam Interior/Comp1 Power 12.5\n"
                          "param Interior/Comp1 \"Thermal Conductivity, x\" 40\nparam Interior/Comp1 power\nsave p.hcc\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("12.5 W"), std::string::npos) << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcc"));
  CCompObj* comp = FindNodeByPath(doc.GetRoot()->GetInterior(), "/Comp1")->AsCompObj();
  ASSERT_NE(comp, nullptr);
  double power = 0, k = 0;
  EXPECT_EQ(comp->GetParam(param_ids::kPower, power), 1);
  EXPECT_EQ(power, 12.5);
  EXPECT_EQ(comp->GetParam(param_ids::kConductivityX, k), 1);
  EXPECT_EQ(k, 40.0);
}

// A value beyond its field's range is refused where it is typed, with the limit, in the dialog
// and in a parameter line; the run goes on, saves, opens the project again and ends with 2. A
// value at the limit is taken, saved and read back exactly.
TEST_F(Boardwise, WhatTheDialogTakesOpensAgainAndWhatIsBeyondItsFieldIsRefused) {
  const auto refused = Script(
      "new\ncommand 32842\nedit\nfield 10471 1e9\nfield 10448 1e15\npress 1\n"
      "param Interior/Comp-2 Power 1e15\nsave big.hcb\nopen big.hcb\n");
  EXPECT_EQ(refused.status, 2) << refused.out << Log();
  EXPECT_NE(refused.out.find(
                "Result: refused - refused with 445 \"Please enter a number less than or equal to 1e+07.\" at 10471"),
            std::string::npos)
      << refused.out;
  EXPECT_NE(refused.out.find("refused with 445 \"Please enter a number less than or equal to 1e+09.\" at 10448"),
            std::string::npos)
      << refused.out;
  EXPECT_NE(refused.out.find("\"Power\" of Interior/Comp-2: Please enter a number less than or equal to 1e+09."),
            std::string::npos)
      << refused.out;
  EXPECT_NE(refused.out.find("open big.hcb\nResult: passed"), std::string::npos) << refused.out;
  e2e::ProjectFile big;
  ASSERT_TRUE(big.Read(work / "big.hcb"));

  const auto at_limit = Script(
      "new\ncommand 32842\nedit\nfield 10471 1e7\nfield 10448 1e9\npress 1\nsave max.hcb\n"
      "open max.hcb\n");
  ASSERT_EQ(at_limit.status, 0) << at_limit.out << Log();
  e2e::ProjectFile max;
  ASSERT_TRUE(max.Read(work / "max.hcb"));
  CCompObj* comp = FindNodeByPath(max.GetRoot()->GetInterior(), "/Comp-2")->AsCompObj();
  ASSERT_NE(comp, nullptr);
  double k = 0, power = 0;
  EXPECT_EQ(comp->GetParam(param_ids::kConductivityX, k), 1);
  EXPECT_EQ(k, 1e7);
  EXPECT_EQ(comp->GetParam(param_ids::kPower, power), 1);
  EXPECT_EQ(power, 1e9);
}

// A dialog opened and confirmed, Units pressed or not, keeps a value it shows rounded exactly as
// stored: only a typed value replaces one (7.123456789 W came back as the 7.12346 W shown).
TEST_F(Boardwise, ADialogConfirmedUntouchedKeepsItsValuesExactly) {
  const auto run = Script("selftest\nopen tmp.hcc\nparam Interior/Comp1 Power 7.123456789\n"
                          "param Interior/Comp1 \"Thermal Conductivity, x\" 0.1\ncurrent Interior/Comp1\n"
                          "edit\npress 10528\npress 1\nsave p.hcc\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcc"));
  CCompObj* comp = FindNodeByPath(doc.GetRoot()->GetInterior(), "/Comp1")->AsCompObj();
  ASSERT_NE(comp, nullptr);
  double power = 0, k = 0;
  EXPECT_EQ(comp->GetParam(param_ids::kPower, power), 1);
  EXPECT_EQ(power, 7.123456789);
  EXPECT_EQ(comp->GetParam(param_ids::kConductivityX, k), 1);
  EXPECT_EQ(k, 0.1);
}

// A block across an enclosure wall beside one beyond it: the grid ends at the walls and says what
// it leaves out, the export is refused for both, and a set with a block beyond the walls runs in
// the built solver.
TEST_F(Boardwise, BlocksBeyondAndAcrossTheEnclosureWallsLeaveASetThatRuns) {
  std::ofstream(work / "run.txt").close();
  ASSERT_EQ(Run({"c", "run.txt"}).status, 0) << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "tmp.hcc"));
    double size[3];
    doc.GetRoot()->GetEnclosure()->GetSize(size);
    grid_testing::AddBlock(doc.GetRoot()->GetInterior(),
                           grid_testing::Box(0.75 * size[0], 0.25 * size[1], 0.25 * size[2], 1.25 * size[0],
                                             0.75 * size[1], 0.75 * size[2]),
                           "Across");
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  fs::create_directory(work / "out");
  // The grid leaves out what lies beyond the walls. Objects outside the enclosure are conflicts
  // that no check setting lets through, so the export of this model is refused and says which;
  // the set that runs with a block beyond the walls is the one the fixed self-test writes with
  // the check off.
  EXPECT_EQ(Script("open p.hcb\ngrid\nexport out/set\n").status, 1) << Log();
  const std::string log = Log();
  for (const char* line : {"'Comp1' lies outside the enclosure: the part outside is left out of the grid",
                           "'Across' lies outside the enclosure: the part outside is left out of the grid",
                           "Model check: Object is outside of Enclosure: /Enclosure, /Interior/Comp1",
                           "Model check: Object is outside of Enclosure: /Enclosure, /Interior/Across",
                           "Result: failed - the solver input was not written"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_FALSE(fs::exists(work / "out" / "set.elm"));
  ASSERT_TRUE(fs::exists(work / "a.elm"));
  const auto solved = Solve(work, "a", true);
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
}

// A steady run to convergence, its result read by the viewer's reader and its history by the
// project's; then a transient run stopped by the user ends as terminated.
TEST_F(Boardwise, RunsToTheirOutcomes) {
  Fixture("steady-block.hcb", "box.hcb");
  Fixture("transient-block.hcb", "slow.hcb");
  const auto run = Script(
      "# a steady run to its convergence\n"
      "open box.hcb\ngrid\nstart\nwait 120\nexpect outcome converged\nsave \"p q.hcb\"\n"
      "open slow.hcb\nstart\nwait 1\nstop\nwait 60\nexpect outcome terminated\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_FALSE(RunFoldersLeft());

  viewer::CPlot3DDoc plot;
  ASSERT_EQ(viewer::LoadPlotFile(plot, (work / "box.plt").string()), 0);
  EXPECT_GE(plot.frame_count(), 1);
  // The run folder's complete report came through the solver into the result file; the viewer's
  // report update puts its results between every object's pair and into the statistics.
  ASSERT_TRUE(plot.report);
  const viewer::ReportTexts texts = viewer::BuildProjectReportTexts(plot);
  ASSERT_FALSE(texts.components.empty());
  for (const auto& c : plot.components) plot.AddReportSection(c->name());
  viewer::CReportSettings settings;
  settings.strReportFile = (work / "updated.htm").string();
  ASSERT_TRUE(viewer::UpdateProjectReport(plot, settings, texts, nullptr));
  const std::string updated = TextOf(work / "updated.htm");
  EXPECT_NE(updated.find("<!--BEGIN VISTRANE MODEL STATISTICS-->\n" + texts.statistics), std::string::npos);
  const auto pairs = numkit::testing::PatternFindAll(updated, "<!--BEGIN VISTRANE COMPONENT \\[([^\\]]*)\\]-->\n");
  // Every component the viewer has results of, the whole model's (under no name) apart.
  EXPECT_EQ(pairs.size(), texts.components.size() - texts.components.count(""));
  for (const auto& pair : pairs) {
    const auto it = texts.components.find(pair[1]);
    ASSERT_NE(it, texts.components.end()) << "the viewer has no component " << pair[1];
    EXPECT_FALSE(it->second.empty()) << pair[1];
    EXPECT_NE(updated.find(pair[0] + it->second + "<!--END VISTRANE COMPONENT [" + pair[1] + "]-->"), std::string::npos)
        << pair[1];
  }

  CAppContext app;
  CKelviaDoc doc(app);
  ASSERT_TRUE(LoadDocumentFromFile(doc, (work / "p q.hcb").string()));
  const CMonitorData& data = *doc.GetMonitorData();
  ASSERT_EQ(data.logs.size(), 1u);
  const auto& steady = dynamic_cast<const CIterationLogSteady&>(*data.logs[0]);
  ASSERT_FALSE(steady.records.empty());
  EXPECT_EQ(steady.maxIterations, 200);
}

namespace boardwise_e2e_test {

#if defined(SUITE_SANITIZE_ADDRESS)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

// The tutorial's script: the page's one block marked "boardwise-script".
std::string TutorialScript() {
  std::istringstream page(TextOf(fs::path(SOURCE_ROOT) / "docs" / "tutorial.md"));
  std::string line, script;
  int blocks = 0;
  bool inside = false;
  while (std::getline(page, line)) {
    if (inside && line == "```") inside = false;
    else if (inside) script += line + "\n";
    else if (line == "```boardwise-script") inside = true, ++blocks;
  }
  EXPECT_EQ(blocks, 1);
  return script;
}


}  // namespace boardwise_e2e_test

// The tutorial's "A first box" script, as the page tells a user to run it in an empty folder:
// the box built from a new project line by line, gridded and run. It passes, `wait` passes the
// solver's summary on, and the summary says what the viewer's reader finds in the result file;
// the energy balance holds to 1 % and the air's rise is the hand estimate's to 5 %.
// Script lines reach what a model needs beyond the tutorial's box: a fourth powered block, two
// more fans on the x-min side, an opening moved to the x-max side and a plate-fin heat sink
// turned a quarter turn about y, built from a new project with no file written by hand; the run
// converges and the script passes. The opening moved where the side's fan fills the whole face is
// refused by the check before the run, the script fails and the reason is on the terminal.
TEST_F(Boardwise, AScriptBuildsABoxWithSideObjectsOnAnySideAndATurnedSinkAndSolvesIt) {
  using namespace boardwise_e2e_test;
  if (kSanitizedBuild) GTEST_SKIP() << "a full run of the box: the release pass runs it";
  std::string base = TutorialScript();
  base.erase(base.find("save first-box.hcb"));
  const auto script = [&base](const std::string& opening_side) {
    return base +
           "command 32842\nrename Interior/U3-1 U4\nsize Interior/U4 20 20 5\nplace Interior/U4 60 1.6 100\n"
           "edit\ncheck 10753 1\nfield 10471 5\nfield 10448 3\npress 1\n"
           "command 32824\ncommand 32824\ncommand 32825\nside \"Enclosure/X min/U4-3\" " +
           opening_side +
           "\ncommand 32949\nturn Interior/U4-4 y 1\nplace Interior/U4-4 150 1.6 100\n"
           "grid\nstart\nwait 300\nsave box.hcb\n";
  };
  const auto run = Script(script("x-max"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Result: passed - run ended: converged"), std::string::npos) << run.out;
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    CEnclosureObj* enclosure = doc.GetRoot()->GetEnclosure();
    EXPECT_NE(enclosure->GetSideOf(0, 1)->FindChildByName("U4-3"), nullptr);
    EXPECT_NE(enclosure->GetSideOf(0, 0)->FindChildByName("U4-1"), nullptr);
    EXPECT_NE(enclosure->GetSideOf(0, 0)->FindChildByName("U4-2"), nullptr);
    CNodeObj* sink = doc.GetRoot()->GetInterior()->FindChildByName("U4-4");
    ASSERT_NE(sink, nullptr);
    EXPECT_NE(sink->GetTransform().Rot, common::TAxisRotation{});
  }
  const auto refused = Script(script("z-min"));
  EXPECT_EQ(refused.status, 1) << refused.out;
  EXPECT_NE(refused.out.find("Model check: Intersection and/or touching between Enclosure Open and Enclosure Fan: "
                             "/Enclosure/Z min/U4-3, /Enclosure/Z min/[Enclosure Fan]\n"
                             "Result: failed - the solver did not start: Project has conflicts between components.\n"),
            std::string::npos)
      << refused.out;
}

// The side and turn lines refuse what they cannot do, naming it; the script fails there.
TEST_F(Boardwise, SideAndTurnLinesRefuseWhatTheyCannotDo) {
  struct Case {
    const char* line;
    const char* said;
  } cases[] = {{"side Interior/Comp-1 x-max", "Interior/Comp-1 is on no side of the enclosure"},
               {"side \"Enclosure/Z min/[Enclosure Fan]\" top", "no side top (x-min, x-max, y-min, y-max, z-min or z-max)"},
               {"turn Interior/Comp-1 w 1", "no axis w (x, y or z)"},
               {"turn Interior/Comp-1 y half", "not a number of quarter turns: half"},
               {"turn Interior/Nothing y 1", "no object Interior/Nothing"}};
  for (const Case& c : cases) {
    const auto run = Script(std::string("new\n") + c.line + "\nsave p.hcb\n");
    EXPECT_EQ(run.status, 1) << c.line << run.out;
    EXPECT_NE(run.out.find(std::string("Result: failed - ") + c.said + "\n"), std::string::npos) << c.line << run.out;
  }
}

TEST_F(Boardwise, TheTutorialsScriptBuildsAndSolvesTheFirstBox) {
  using namespace boardwise_e2e_test;
  // 1,300 cells to convergence: half a second in the release pass, which runs it.
  if (kSanitizedBuild) GTEST_SKIP() << "a full run of the box: the release pass runs it";
  const auto run = Script(TutorialScript());
  ASSERT_EQ(run.status, 0) << Log();
  const std::string log = Log();
  EXPECT_TRUE(fs::exists(work / "first-box.hcb"));

  viewer::CPlot3DDoc plot;
  ASSERT_EQ(viewer::LoadPlotFile(plot, (work / "first-box.plt").string()), 0);
  auto value = [&plot](const std::string& name, std::int32_t code) {
    for (const auto& c : plot.components)
      if (c->name() == name || c->name().ends_with("/" + name)) {
        double v = 0;
        if (c->GetFrameData(0) != nullptr && c->GetFrameData(0)->Find(code, v)) return v;
      }
    ADD_FAILURE() << "no value " << code << " of " << name << " in the viewer";
    return std::nan("");
  };
  for (const char* package : {"U1", "U2", "U3"}) {
    const auto figures = e2e::SummaryFigures(log, "solid", "/Interior/" + std::string(package));
    ASSERT_EQ(figures.size(), 2u) << package;
    EXPECT_NEAR(figures[0] + 273.15, value(package, 3), 0.002) << package << " mean";
    EXPECT_NEAR(figures[1] + 273.15, value(package, 2), 0.002) << package << " maximum";
    EXPECT_GT(figures[1], 40.0) << package;
  }
  const auto fan = e2e::SummaryFigures(log, "fan", "/Enclosure/Z min/[Enclosure Fan]");
  const auto outlet = e2e::SummaryFigures(log, "opening", "/Enclosure/Z max/[Enclosure Open]");
  ASSERT_EQ(fan.size(), 3u);
  ASSERT_EQ(outlet.size(), 3u);
  EXPECT_NEAR(outlet[0], value("[Enclosure Open]", 13), 1e-6);
  EXPECT_NEAR(outlet[2], value("[Enclosure Open]", 4), 1e-3);
  double power = 0, cp = 0;
  int passes = 0;
  const std::size_t head = log.find("Summary: power ");
  ASSERT_NE(head, std::string::npos) << log;
  ASSERT_EQ(std::sscanf(log.c_str() + head, "Summary: power %lf W, air c_p %lf J/kg K, passes %d", &power, &cp, &passes),
            3);
  EXPECT_NEAR(power, 10.0 + 5.0 + 2.0, 1e-4) << "the packages' powers";
  EXPECT_GT(passes, 10);
  // The fan's 0.01 m^3/s of air at the new project's 45 C and 101325 Pa (molar mass 28.96).
  const double density = 101325.0 / (8314.46 / 28.96 * 318.15);
  EXPECT_NEAR(-fan[0], 0.01 * density, 0.005 * 0.01 * density) << "the fan's flow as its dialog was given it";
  EXPECT_NEAR(outlet[2] + fan[2], power, 0.01 * power) << "energy balance";
  // The solver stops at its residual limits, which leave a few parts in ten thousand of the flow.
  EXPECT_NEAR(outlet[0], -fan[0], 1e-3 * outlet[0]) << "mass balance";
  const double estimate = power / (outlet[0] * cp);
  EXPECT_NEAR(outlet[1] - fan[1], estimate, 0.05 * estimate) << "air rise";
}

// A wait longer than the clock can count (inf, 1e17 s, or 99999999999 s that overflows the
// clock's arithmetic) waits for the run's end; each used to return at once with the run going.
TEST_F(Boardwise, AWaitBeyondTheClockWaitsForTheEnd) {
  Fixture("steady-block.hcb", "box.hcb");
  const auto run = Script(
      "open box.hcb\nstart\nwait inf\nexpect outcome converged\n"
      "open box.hcb\nstart\nwait 1e17\nexpect outcome converged\n"
      "open box.hcb\nstart\nwait 99999999999\nexpect outcome converged\nwait 1e300\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_EQ(run.out.find("still running"), std::string::npos) << run.out;
  EXPECT_FALSE(RunFoldersLeft());
}

// The bundled fan box with its pass limit set to 50, started as a user's shell starts the program
// (no OMP_NUM_THREADS): a new project and the box take all processors, and the solver's team is
// the processors this process may run on. The run stops at its limit and says so; the window's
// Continue (Yes to the question) restarts it from its fields at once, the continue line once
// more, and it ends converged with its summary, as the whole run of the box does.
TEST_F(Boardwise, ARunStoppedAtItsLimitContinuesFromItsFieldsToConvergenceOnAllProcessors) {
  fs::copy_file(fs::path(SOURCE_ROOT) / "examples" / "fan-box-project" / "fan-box.hcb", work / "fan-box.hcb");
  const auto run = ScriptApart(
      "new\nsave new.hcb\n"
      "open fan-box.hcb\ncommand 32875\nfield 10562 50\npress 1\nstart\nanswer yes\nwait 300\nwait 300\n"
      "expect outcome iterations\ncontinue\nwait 300\nexpect outcome converged\nsave fan-box.hcb\n",
      true);
  ASSERT_EQ(run.status, 0) << run.err << Log();
  for (const char* project : {"new.hcb", "fan-box.hcb"}) {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / project));
    EXPECT_EQ(doc.GetSolverSettings()->cpuCores, 0) << project;
    EXPECT_EQ(doc.GetSolverSettings()->maxIterations, project == std::string("new.hcb") ? 500 : 50) << project;
  }
  cpu_set_t usable;
  CPU_ZERO(&usable);
  ASSERT_EQ(::sched_getaffinity(0, sizeof usable, &usable), 0);
  const std::string team = " on " + std::to_string(CPU_COUNT(&usable)) + (CPU_COUNT(&usable) == 1 ? " thread" : " threads");
  const std::string stopped = "run ended: iterations (>>>>>  Not converged: Max iterations reached)" + team + " - " +
                              "The specified Maximum Number of Iterations was reached. Case is not converged.";
  // The first stop continued at the question's Yes, the second waited for the continue line.
  const std::size_t first = run.err.find(stopped + " Continued from its fields, pid ");
  ASSERT_NE(first, std::string::npos) << run.err;
  EXPECT_NE(run.err.find(stopped + " The line continue runs on from its fields.", first), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Message: The specified Maximum Number of Iterations was reached. Case is not converged.\n\n"
                         "Continue the run from its computed fields with the same limit?\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("run ended: converged (>>>>>  Case converged)" + team + "\n  Summary: "), std::string::npos)
      << run.err;
  EXPECT_FALSE(RunFoldersLeft());
}

namespace project_ranges {
CCompObj* FirstSolidBlock(CNodeObj* node) {
  if (CCompObj* comp = node->AsCompObj(); comp != nullptr && comp->GetProps()->GetKind() == kPropsSBL) return comp;
  if (auto* group = dynamic_cast<CGroupObj*>(node))
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
      if (CCompObj* found = FirstSolidBlock(group->GetChildAt(i))) return found;
  return nullptr;
}
}  // namespace project_ranges

// A project holding a value beyond any physical range (a conductivity of 1e300) is refused at
// its opening, with the object and the field named on the terminal, and the script goes no
// further; the same project as it was opens and grids.
TEST_F(Boardwise, AProjectWithAValueOutOfRangeIsRefusedNamingTheObjectAndField) {
  Fixture("steady-block.hcb", "box.hcb");
  std::string name;
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    CCompObj* block = project_ranges::FirstSolidBlock(doc.GetRoot());
    ASSERT_NE(block, nullptr);
    name = block->GetName();
    static_cast<CProps_SBL*>(block->GetProps())->conductivity[0] = 1e300;
    ASSERT_TRUE(doc.SaveProject((work / "bad.hcb").string()));
  }
  const auto refused = Script("open bad.hcb\ngrid\n");
  EXPECT_EQ(refused.status, 1) << refused.out;
  const std::string line = "Result: failed - unable to open bad.hcb: Object \"" + name +
                           "\": Thermal Conductivity, x 1e+300 is outside 0 .. 1e+07\n";
  EXPECT_NE(refused.out.find(line), std::string::npos) << refused.out;
  EXPECT_EQ(refused.out.find("Command 2"), std::string::npos) << refused.out;

  const auto opened = Script("open box.hcb\ngrid\n");
  EXPECT_EQ(opened.status, 0) << opened.out;
}

// Projects saved before the ranges were checked on load (the project reader harness's seeds: a
// board with a mate, studies; the example project) still open in the program.
TEST_F(Boardwise, StoredProjectsOfEarlierVersionsStillOpen) {
  const fs::path seeds = fs::path(SOURCE_ROOT) / "fuzz" / "project-file" / "seeds";
  const fs::path stored[] = {seeds / "new-project.hcb", seeds / "board-with-mate.hcb",
                             seeds / "optimisation-study.hcb", seeds / "parametric-study.hcb",
                             fs::path(SOURCE_ROOT) / "examples" / "fan-box-project" / "fan-box.hcb"};
  std::string script;
  for (const fs::path& from : stored) {
    fs::copy_file(from, work / from.filename());
    script += "open " + from.filename().string() + "\n";
  }
  const auto run = Script(script);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("unable to open"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Command 5: open fan-box.hcb\nResult: passed"), std::string::npos) << run.out;
}

// A project of the first program versions' raw format (the project reader harness's seed: a box
// of 4 units with a group of a block and a plate) opens in the program and saves as a current project.
TEST_F(Boardwise, AProjectOfTheFirstRawFormatOpensAndSavesAsACurrentOne) {
  const fs::path seed = fs::path(SOURCE_ROOT) / "fuzz" / "project-file" / "seeds" / "first-format.hcb";
  fs::copy_file(seed, work / "first.hcb");
  const auto run = Script("open first.hcb\nsave current.hcb\nopen current.hcb\nsave again.hcb\n");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Command 1: open first.hcb\nResult: passed"), std::string::npos) << run.out;
  // Its first save is what the current reader keeps: opened and saved again, the same bytes (the
  // model no longer offered and the switch no longer kept had changed on the second opening).
  const auto bytes = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes(work / "again.hcb"), bytes(work / "current.hcb"));
  CAppContext app;
  app.quietMessages = true;
  CKelviaDoc doc(app);
  ASSERT_TRUE(doc.OpenProject((work / "current.hcb").string()));
  double size[3];
  doc.GetRoot()->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], 0.004);  // the raw values are in the program's units: millimetres
  EXPECT_NE(doc.GetRoot()->GetInterior()->FindChildByName("HS"), nullptr);
}

// Projects of versions before the oldest this program reads (the project reader harness's seeds
// with the old grid rows) are refused saying so, not with a bare "unable to open".
TEST_F(Boardwise, AProjectOfAVersionTooOldIsRefusedSayingSo) {
  const fs::path seeds = fs::path(SOURCE_ROOT) / "fuzz" / "project-file" / "seeds";
  for (const char* version : {"3.50", "4.50"}) {
    const std::string name = std::string("old-grid-") + version + ".hcb";
    fs::copy_file(seeds / name, work / name);
    const auto run = Script("open " + name + "\n");
    EXPECT_EQ(run.status, 1) << run.out;
    const std::string line = "Result: failed - unable to open " + name + ": project version " + version +
                             ".0000 cannot be read here\n";
    EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
  }
}

// The export command's set, with a run-file list beside it, runs in the built solver to its
// closing line.
TEST_F(Boardwise, TheExportedSetRunsInTheBuiltSolver) {
  Fixture("steady-block.hcb", "box.hcb");
  ASSERT_EQ(Script("open box.hcb\nexport out/set\n").status, 1);  // no such folder: refused
  fs::create_directory(work / "out");
  // The block's dialog, scripted, sets its conductivity and power first: the set holds them.
  ASSERT_EQ(Script("open box.hcb\ncurrent Interior/Hot\nedit\nfield 10471 37.5\nfield 10448 4.25\npress 1\n"
                   "export \"out/set\"\nexpect file out/set.tsk\n")
                .status,
            0)
      << Log();
  const fs::path out = work / "out";
  std::ifstream elements(out / "set.elm");
  std::stringstream text;
  text << elements.rdbuf();
  for (const char* line : {"  3.750000000E+01      lam_SOLID_X\n", "  3.750000000E+01      lam_SOLID_Z\n",
                           "  4.250000000E+00      Const_Power\n"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line;
  const auto run = Solve(out, "set", false);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Case converged") << run.out;
  viewer::CPlot3DDoc plot;
  EXPECT_EQ(viewer::LoadPlotFile(plot, (out / "set.plt").string()), 0);
}

// Both report formats read back by Python's own parsers: the HTML by html.parser (its
// divisions balanced), the XML by xml.etree against the report's form (report / section /
// group / property / name / unit / value); the same sections, groups and values in both.
constexpr const char* kReportCheck = R"PY(import re, sys, html.parser, xml.etree.ElementTree as ET

class Html(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.sections, self.groups, self.values, self.depth, self.capture = [], [], [], 0, None
    def handle_comment(self, data):
        if data.startswith(' Begin Section ['):
            self.sections.append(data[len(' Begin Section ['):-1])
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'div':
            self.depth += 1
        if tag == 'span' and a.get('class') == 'value':
            self.capture = ''
        if tag == 'h3':
            self.capture = ''
    def handle_endtag(self, tag):
        if tag == 'div':
            self.depth -= 1
            assert self.depth >= 0, 'a division closed that was not open'
        if tag == 'span' and self.capture is not None:
            v = self.capture
            self.values.append(v[1:-1] if len(v) >= 2 and v[0] == '"' and v[-1] == '"' else v)
            self.capture = None
        if tag == 'h3' and self.capture is not None:
            self.groups.append(self.capture)
            self.capture = None
    def handle_data(self, data):
        if self.capture is not None:
            self.capture += data

h = Html()
h.feed(open('r.htm', encoding='utf-8').read())
h.close()
assert h.depth == 0, 'divisions left open: %d' % h.depth

def form(e, allowed, required=()):
    for c in e:
        assert c.tag in allowed, '%s holds %s' % (e.tag, c.tag)
    for r in required:
        assert e.find(r) is not None, '%s without %s' % (e.tag, r)

sections, groups, values = [], [], []
def walk(e):
    if e.tag == 'report':
        form(e, ('section',))
    elif e.tag == 'section':
        form(e, ('title', 'group', 'property'), ('title',))
        sections.append(e.findtext('title'))
    elif e.tag == 'group':
        form(e, ('title', 'group', 'property'))
        if e.find('title') is not None:
            groups.append(e.findtext('title'))
    elif e.tag == 'property':
        form(e, ('name', 'unit', 'value'), ('name', 'value'))
        values.extend(v.text or '' for v in e.findall('value'))
    elif e.tag in ('title', 'name', 'unit', 'value'):
        assert len(e) == 0, e.tag + ' holds elements'
    for c in e:
        if c.tag not in ('title', 'name', 'unit', 'value'):
            walk(c)
root = ET.parse('r.xml').getroot()
walk(root)
# The two files were written a moment apart: their times of writing may differ.
def timeless(vs):
    return [v for v in vs if not re.fullmatch(r'\d\d:\d\d:\d\d', v)]
for what, a, b in (('sections', h.sections, sections), ('groups', h.groups, groups),
                   ('values', timeless(h.values), timeless(values))):
    if a != b:
        print(what, 'differ:', a[:40], b[:40])
        sys.exit(1)
name = [v for v in values if v.endswith('/a<b&[c]')]
assert name, 'the escaped name is not read back'
print('sections %d groups %d values %d' % (len(sections), len(groups), len(values)))
)PY";

TEST_F(Boardwise, TheReportFileCommandWritesHtmlAndXmlThatTheirParsersReadBack) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    ASSERT_TRUE(LoadDocumentFromFile(doc, (fs::path(FIXTURES) / "steady-block.hcb").string()));
    grid_testing::AddBlock(doc.GetRoot()->GetInterior(), grid_testing::Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02),
                           "a<b&[c]");
    // Every object and side in the report.
    CReportFileSettings& report = doc.GetProjectSettings()->ReportFile();
    std::vector<CNodeObj*> nodes = {doc.GetRoot()};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      report.objects.push_back(GetNodePath(nodes[i], doc.GetRoot(), true));
      if (CGroupObj* g = nodes[i]->AsGroupObj())
        for (std::int32_t c = 0; c < g->GetChildCount(); ++c) nodes.push_back(g->GetChildAt(c));
    }
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  // The chooser's form: a name with its extension, a bare name taking the XML type's, a folder
  // that does not exist.
  const auto run = Script("open p.hcb\ncommand 32885\nfield 1152 r.htm\npress 1\n"
                          "command 32885\nfield 1152 r\nchoose 1136 1\npress 1\n"
                          "command 32885\nfield 1152 missing/r.htm\npress 1\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("Message: Unable to write the project report file."), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(work / "missing"));
  for (const auto& entry : fs::directory_iterator(work))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  std::ofstream(work / "check.py") << kReportCheck;
  const auto check = numkit::testing::run_program({"/usr/bin/python3", {"check.py"}, work, std::nullopt, {}});
  EXPECT_EQ(check.status, 0) << check.out;
  // The default settings' sections: summary, statistics, enclosure, interior and the pictures.
  EXPECT_EQ(check.out.rfind("sections 6 ", 0), 0u) << check.out;

  const std::string html = TextOf(work / "r.htm"), xml = TextOf(work / "r.xml");
  EXPECT_NE(html.find("\n<!--KELVIA REPORT VERSION 1-->\n"), std::string::npos);
  EXPECT_NE(html.find("/Interior/a&lt;b&amp;[c]"), std::string::npos);
  EXPECT_NE(xml.find("/Interior/a&lt;b&amp;[c]"), std::string::npos);
  // Every object's pair, the viewer's empty pair of the same name inside it.
  const auto begins = numkit::testing::PatternFindAll(html, "\n<!--BEGIN KELVIA COMPONENT \\[([^\\]]*)\\]-->\n");
  EXPECT_GE(begins.size(), 8u);  // six sides, the block of the fixture, the new one
  for (const auto& begin : begins) {
    const std::string& name = begin[1];
    const std::size_t at = html.find(begin[0]), end = html.find("<!--END KELVIA COMPONENT [" + name + "]-->", at);
    ASSERT_NE(end, std::string::npos) << name;
    EXPECT_NE(html.substr(at, end - at)
                  .find("<!--BEGIN VISTRANE COMPONENT [" + name + "]-->\n\n<!--END VISTRANE COMPONENT [" + name + "]-->"),
              std::string::npos)
        << name;
  }
  EXPECT_NE(html.find("[/Interior/a&60;b&38;&91;c&93;]"), std::string::npos);
  for (const char* part : {"<!--BEGIN VISTRANE MODEL STATISTICS-->\n\n<!--END VISTRANE MODEL STATISTICS-->",
                           "<img src='report-3d.png' alt='3D view of the model'/><br>",
                           "<img src='report-2d.png' alt='Section of the model'/><br>"}) {
    EXPECT_NE(html.find(part), std::string::npos) << part;
    EXPECT_EQ(xml.find(part), std::string::npos) << part;
  }
  for (const char* absent : {"KELVIA", "VISTRANE", "<img"}) EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
}

// The HTML report's own markup read strictly: every span, division, table and table row it
// opens is closed in order, no end tag comes without its start, ids hold no blank and name one
// element each, pictures have their text; the viewer's markers are left as comments.
constexpr const char* kStrictHtmlCheck = R"PY(import sys, html.parser

CHECKED = ('span', 'div', 'table', 'tr', 'td')

class Strict(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.open, self.ids, self.problems, self.comments = [], set(), [], []
    def where(self):
        return 'line %d' % self.getpos()[0]
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag in CHECKED:
            self.open.append((tag, self.where()))
        if 'id' in a:
            if any(c.isspace() for c in a['id']):
                self.problems.append('%s: id with a blank: %r' % (self.where(), a['id']))
            if a['id'] in self.ids:
                self.problems.append('%s: id used twice: %r' % (self.where(), a['id']))
            self.ids.add(a['id'])
        if tag == 'img' and not a.get('alt'):
            self.problems.append('%s: picture without text' % self.where())
    def handle_startendtag(self, tag, attrs):
        if tag in CHECKED:
            self.problems.append('%s: empty %s' % (self.where(), tag))
        else:
            self.handle_starttag(tag, attrs)
    def handle_endtag(self, tag):
        if tag not in CHECKED:
            return
        if not self.open or self.open[-1][0] != tag:
            opened = self.open[-1] if self.open else ('nothing', '')
            self.problems.append('%s: </%s> closes %s opened at %s' % (self.where(), tag, opened[0], opened[1]))
            while self.open and self.open[-1][0] != tag:
                self.open.pop()
        if self.open:
            self.open.pop()
    def handle_comment(self, data):
        self.comments.append(data)
    def handle_decl(self, decl):
        self.doctype = decl

s = Strict()
s.feed(open(sys.argv[1], encoding='utf-8').read())
s.close()
for tag, at in s.open:
    s.problems.append('%s opened at %s is never closed' % (tag, at))
if not getattr(s, 'doctype', '').startswith('DOCTYPE'):
    s.problems.append('no document type')
markers = [c for c in s.comments if c.startswith(('BEGIN KELVIA', 'END KELVIA', 'BEGIN VISTRANE', 'END VISTRANE'))]
for problem in s.problems[:20]:
    print(problem)
print('problems %d markers %d ids %d' % (len(s.problems), len(markers), len(s.ids)))
sys.exit(1 if s.problems else 0)
)PY";

// The bundled fan box, whose project chose no report objects: its report has a section for
// every object of the interior and every side object, the fan and the outlet among them, in
// both formats; its HTML passes the strict reading and its XML the shipped schema.
TEST_F(Boardwise, TheFanBoxsReportHasASectionForEveryObject) {
  fs::copy_file(fs::path(SOURCE_ROOT) / "examples" / "fan-box-project" / "fan-box.hcb", work / "fan-box.hcb");
  const auto run = Script("open fan-box.hcb\ncommand 32885\nfield 1152 r.htm\npress 1\n"
                          "command 32885\nfield 1152 r.xml\nchoose 1136 1\npress 1\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  const std::string html = TextOf(work / "r.htm"), xml = TextOf(work / "r.xml");
  for (const char* object : {"/Interior/Board", "/Interior/U1", "/Interior/U2", "/Interior/U3", "/Enclosure/X min/Fan",
                             "/Enclosure/X max/Outlet", "/Enclosure/Y min/&91;Enclosure Wall Patch&93;"}) {
    EXPECT_NE(html.find(std::string("<!--BEGIN KELVIA COMPONENT [") + object + "]-->"), std::string::npos) << object;
    EXPECT_NE(html.find(std::string("<!--END KELVIA COMPONENT [") + object + "]-->"), std::string::npos) << object;
  }
  for (const char* name : {"/Interior/U1", "/Enclosure/X min/Fan"})
    EXPECT_NE(xml.find(name), std::string::npos) << name;
  // The XML holds to the schema shipped beside the program; a property without its value does not.
  const fs::path schema = fs::path(BOARDWISE).parent_path() / "report.xsd";
  ASSERT_TRUE(fs::exists(schema));
  const auto lint = [&](const char* file) {
    return numkit::testing::run_program({"/usr/bin/xmllint", {"--noout", "--schema", schema.string(), file}, work, std::nullopt, {}});
  };
  const auto valid = lint("r.xml");
  EXPECT_EQ(valid.status, 0) << valid.out;
  EXPECT_NE(valid.out.find("r.xml validates"), std::string::npos) << valid.out;
  std::string broken = xml;
  const std::size_t value = broken.find("<value>", broken.find("<name>Object Name</name>"));
  ASSERT_NE(value, std::string::npos);
  broken.erase(value, broken.find("</property>", value) - value);
  std::ofstream(work / "broken.xml") << broken;
  EXPECT_NE(lint("broken.xml").status, 0);
  std::ofstream(work / "strict.py") << kStrictHtmlCheck;
  const auto strict = numkit::testing::run_program({"/usr/bin/python3", {"strict.py", "r.htm"}, work, std::nullopt, {}});
  EXPECT_EQ(strict.status, 0) << strict.out;
  EXPECT_NE(strict.out.find("problems 0 markers "), std::string::npos) << strict.out;
  // Every section's ids: the box and its division, named from the title without blanks.
  EXPECT_NE(html.find("<span id=\"span_Enclosure_Objects\" class=\"plus\""), std::string::npos);
  EXPECT_NE(html.find("<div class=\"indent\" id=\"Enclosure_Objects\""), std::string::npos);
  EXPECT_NE(html.find("<!-- Begin Section [Enclosure Objects]-->\n"), std::string::npos);
  // The project still chose nothing: the default was this report's only.
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "fan-box.hcb"));
  EXPECT_TRUE(doc.GetProjectSettings()->ReportFile().objects.empty());
}

// A package and a porous sheet written as a report by the scripted command: the package's
// section names its kind and lists its parts in order (the body, mold, leads, air gap, die with its power, attach),
// the sheet's library filter its open area as a percentage.
TEST_F(Boardwise, AReportListsAPackagesPartsAndASheetsOpenArea) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    Ref<CChipObj> dip(new CChipObj(package_kinds::kDip));
    dip->SetName("U1");
    doc.GetRoot()->GetInterior()->AddChild(dip.get());
    auto& layout = static_cast<CChipObjLayout_Dip&>(*dip->Layout());
    layout.SetDefaults(&doc);
    static_cast<CProps_SBL*>(layout.dieProps.get())->heatSource->SetPower(2.5);
    dip->Rebuild();
    Ref<CCompObj> sheet(CreateCompObj(kPropsPPR, kGeomBox));
    sheet->Release();
    sheet->SetName("Sheet");
    const double size[3] = {0.01, 0.01, 0};
    sheet->SetSize(size);
    doc.GetRoot()->GetInterior()->AddChild(sheet.get());
    CReportFileSettings& report = doc.GetProjectSettings()->ReportFile();
    report.objects = {GetNodePath(dip.get(), doc.GetRoot(), true), GetNodePath(sheet.get(), doc.GetRoot(), true)};
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  const auto run = Script("open p.hcb\ncommand 32885\nfield 1152 r\nchoose 1136 1\npress 1\n");
  ASSERT_EQ(run.status, 0) << Log();
  const std::string xml = TextOf(work / "r.xml");
  const std::size_t at = xml.find("<value>/Interior/U1</value>");
  ASSERT_NE(at, std::string::npos) << xml;
  const std::string section = xml.substr(at, xml.find("<group><title>Component Object</title>", at) - at);
  // Its type is its kind's name, not the program's class.
  EXPECT_NE(section.find("<name>Object Type</name><value>DIP (Dual In-line Package)</value>"), std::string::npos)
      << section;
  std::vector<std::string> titles;
  for (const auto& m : numkit::testing::PatternFindAll(section, "<group><title>([^<]*)</title>")) titles.push_back(m[1]);
  EXPECT_EQ(titles, (std::vector<std::string>{"Body", "Mold compound", "Leads", "Air gap", "Die",
                                              "Die attach, paddle and wire bonds"}))
      << section;
  const std::size_t die = section.find("<title>Die</title>");
  ASSERT_NE(die, std::string::npos);
  EXPECT_NE(section.find("<name>Power</name><unit>W</unit><value>2.5</value>", die), std::string::npos) << section;
  const std::size_t filter = xml.find("<value>/Interior/Sheet</value>");
  EXPECT_NE(xml.find("<name>Percent Open</name><value>18</value>", filter), std::string::npos) << xml.substr(filter);
}

// File > Export > STL from a script, with the options as they start (binary, a file per part):
// the fixture's one block in its own file ("m" + its name), 12 facets read back by the STL
// import's reader; a file that cannot be written is told and leaves nothing.
TEST_F(Boardwise, TheStlExportWritesTheModelsSolidsAndTellsAFileItCannotWrite) {
  Fixture("steady-block.hcb", "box.hcb");
  const auto run = Script("open box.hcb\nanswer file m.stl\ncommand 32978\nanswer file missing/m.stl\ncommand 32978\n");
  ASSERT_EQ(run.status, 0) << Log();
  CStlImportData read;
  ASSERT_TRUE(read.ReadFile((work / "mHot.stl").string()));
  EXPECT_EQ(read.facets.size(), 12u);
  EXPECT_NE(Log().find("Message: Unable to write the STL file 'missing/mHot.stl'."), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(work / "missing"));
}

// File > Export > STEP from a script, through the module this build made: the fixture's block
// reaches the STEP file under its path joined by "-".
TEST_F(Boardwise, TheStepExportWritesTheModelThroughTheModule) {
  Fixture("steady-block.hcb", "box.hcb");
  const auto run = Script("open box.hcb\nanswer file m.step\ncommand 33014\n");
  ASSERT_EQ(run.status, 0) << Log();
  const std::string step = TextOf(work / "m.step");
  EXPECT_EQ(step.rfind("ISO-10303-21;", 0), 0u) << step.substr(0, 200);
  EXPECT_NE(step.find("Interior-Hot"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(work))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// The program run where it was built, with no library path (the session sets none): it finds
// both modules in the build tree. The STEP file it exports reads back through the module's own
// import as the model's parts, and a board exported as IDF comes back through the IDF import.
TEST_F(Boardwise, TheBuildTreesProgramFindsItsModulesWithoutALibraryPath) {
  Fixture("steady-block.hcb", "box.hcb");
  ASSERT_EQ(Script("open box.hcb\nanswer file m.step\ncommand 33014\nnew\nimport step m.step\nsave r.hcb\n").status, 0)
      << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "r.hcb"));
    auto* group = dynamic_cast<CGroupObj*>(doc.GetRoot()->GetInterior()->FindChildByName("Assembly Object"));
    ASSERT_NE(group, nullptr) << Log();
    ASSERT_GE(group->GetChildCount(), 1);
    // Named after its product in the file, the exported block.
    EXPECT_NE(group->FindChildByName("Interior-Hot"), nullptr);
  }
  fs::create_directory(work / "idf");
  ASSERT_EQ(Script("new\nanswer file idf\ncommand 33015\nnew\nimport idf idf/Comp-1.brd idf/Comp-1.lib\n").status, 0)
      << Log();
  EXPECT_NE(Log().find("Files were successfully loaded."), std::string::npos) << Log();
}

// Global Settings through its command and the sheet's lines: a reference temperature taken with
// the components following it (the question answered Yes when the page is left), the
// Differential model's level of 1 refused, then taken; the saved project and the task file hold
// them, and the built solver runs a pass on the set.
TEST_F(Boardwise, GlobalSettingsLinesReachTheProjectAndTheSolversTaskFile) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("open box.hcb\nanswer yes\ncommand 32868\nfield 10202 \"273.15+30\"\nchoose 12320 2\n"
                   "choose 10190 2\nchoose 10210 1\nfield 10212 1\npress 1 refused 447\nfield 10212 0.05\npress 1\n"
                   "save p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    const CGlobalSettings& g = *doc.GetGlobalSettings();
    EXPECT_DOUBLE_EQ(g.fTemperature, 303.15);
    EXPECT_EQ(g.bEnableFlow, 1);
    EXPECT_EQ(g.nFlowMode, 1);
    EXPECT_EQ(g.nTurbModel, 1);
    EXPECT_DOUBLE_EQ(g.fTurbulenceDM, 0.05);
    CCompObj* block = project_ranges::FirstSolidBlock(doc.GetRoot());
    ASSERT_NE(block, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<CProps_SBL*>(block->GetProps())->initialTemperature, 303.15);
  }
  const std::string task = TextOf(work / "out" / "set.tsk");
  for (const char* line : {"  3.031500000E+02      T_level\n", "  5.000000000E-02      Turb_level\n"})
    EXPECT_NE(task.find(line), std::string::npos) << line << task;
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

// The Fluid page's "Materials..." with the library's water chosen by the script: the saved
// project holds its values and the density table its expansion gives, and the task file the
// table as the solver reads it; the built solver runs its pass on the liquid.
TEST_F(Boardwise, GlobalSettingsMaterialsTakeTheLibraryLiquid) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("open box.hcb\nanswer material Water\ncommand 32868\nchoose 12320 1\nchoose 10170 1\npress 10185\n"
                   "press 1\nsave p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  const double hot = 997.0 / (1 + 80 * 0.000276);
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    const CGlobalSettings& g = *doc.GetGlobalSettings();
    EXPECT_EQ(g.nMediumType, 1);
    EXPECT_DOUBLE_EQ(g.Liq_fHeatCapacity, 4179);
    EXPECT_DOUBLE_EQ(g.depLiq_fDynViscosity.GetIndependentValue(), 0.000855);
    ASSERT_TRUE(g.depLiq_fDensity.IsDependent());
    const auto& points = g.depLiq_fDensity.GetFunction()->Points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].value, hot, 1e-9);
  }
  char table[256];
  std::snprintf(table, sizeof table,
                "       2               Rho_FLUID.numPoints\n%17.9E      #0: Rho_FLUID.Temperature\n%17.9E      #0: Rho_FLUID.Value\n"
                "%17.9E      #1: Rho_FLUID.Temperature\n%17.9E      #1: Rho_FLUID.Value\n",
                293.15, 997.0, 373.15, hot);
  const std::string task = TextOf(work / "out" / "set.tsk");
  EXPECT_NE(task.find(table), std::string::npos) << table << task;
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

// Enclosure Properties: the X max side made an opening and its "Properties..." dialog given a
// gauge pressure (driven by the lines up to its own OK); the saved project holds the side's
// kind and pressure, the elements file the opening's record, and the built solver runs a pass.
TEST_F(Boardwise, EnclosureSidePropertiesReachTheElementsFile) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("open box.hcb\ncommand 32867\nchoose 10090 1\npress 10084\nfield 10351 7\npress 1\npress 1\n"
                   "save p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    CESideObj* side = doc.GetRoot()->GetEnclosure()->GetSide(1);
    EXPECT_EQ(side->GetSideKind(), kPropsEOP);
    auto* open = dynamic_cast<CProps_EOP*>(side->FindSideProps(kPropsEOP));
    ASSERT_NE(open, nullptr);
    EXPECT_DOUBLE_EQ(open->gaugePressure.GetIndependentValue(), 7.0);
  }
  const std::string elm = TextOf(work / "out" / "set.elm");
  EXPECT_NE(elm.find("  7.000000000E+00      #0: EOP.GaugePressure.P"), std::string::npos) << elm;
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

// The package's own dialog is the enclosure dialog: `edit` on the model's root ("current /")
// opens it. Free Convection cancelled changes nothing; taken with OK it is one step that Undo
// takes back whole; then the X max side made an opening with its gauge pressure. The saved
// project has that side alone changed, the elements file the opening's record, and the built
// solver runs a pass.
TEST_F(Boardwise, ThePackagesEditIsTheEnclosureDialog) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "out");
  std::array<std::int32_t, 6> opening{};
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    for (int s = 0; s < 6; ++s) opening[s] = doc.GetRoot()->GetEnclosure()->GetSide(s)->GetSideKind();
  }
  ASSERT_NE(opening[0], kPropsEOP);
  ASSERT_EQ(Script("open box.hcb\ncurrent /\nedit\nchoose 11137 2\npress 2\n"
                   "current /\nedit\nchoose 11137 2\npress 1\ncommand 57643\n"
                   "current /\nedit\nchoose 10090 1\npress 10084\nfield 10351 4\npress 1\npress 1\n"
                   "save p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    for (int s = 0; s < 6; ++s)
      EXPECT_EQ(doc.GetRoot()->GetEnclosure()->GetSide(s)->GetSideKind(), s == 1 ? kPropsEOP : opening[s]) << s;
    auto* open = dynamic_cast<CProps_EOP*>(doc.GetRoot()->GetEnclosure()->GetSide(1)->FindSideProps(kPropsEOP));
    ASSERT_NE(open, nullptr);
    EXPECT_DOUBLE_EQ(open->gaugePressure.GetIndependentValue(), 4.0);
  }
  const std::string elm = TextOf(work / "out" / "set.elm");
  EXPECT_NE(elm.find("  4.000000000E+00      #0: EOP.GaugePressure.P"), std::string::npos) << elm;
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

// Solver Settings through its command and the sheet's lines: no iterations and a momentum
// precision of 0 refused, then taken with all cores and five restart files kept; the saved project and the task file hold
// them, and the built solver runs its pass on the set.
TEST_F(Boardwise, SolverSettingsLinesReachTheProjectAndTheSolversTaskFile) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("open box.hcb\ncommand 32875\nfield 10562 0\npress 1 refused 443\nfield 10562 1\n"
                   "choose 12320 1\nfield 11398 3\nfield 11399 0\npress 1 refused 443\nfield 11399 0.02\n"
                   "check 11310 1\nchoose 12320 3\ncheck 10928 0\nfield 11422 5\npress 1\nsave p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    const CSolverSettings& s = *doc.GetSolverSettings();
    EXPECT_EQ(s.maxIterations, 1);
    EXPECT_EQ(s.momentumIterations, 3);
    EXPECT_DOUBLE_EQ(s.momentumPrecision, 0.02);
    EXPECT_EQ(s.cpuCores, 0);
    EXPECT_EQ(s.temporalBehaviour, 0);
    EXPECT_EQ(s.filesToKeep, 5);
    EXPECT_EQ(s.autoFilesToKeep, 0);
  }
  const std::string task = TextOf(work / "out" / "set.tsk");
  for (const char* line : {"       1               MIter\n", "       3               NIterADI\n",
                           "  2.000000000E-02      PrecADI\n", "       T               Steady\n",
                           "       5               FilesKeep\n"})
    EXPECT_NE(task.find(line), std::string::npos) << line << task;
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

// A transient run's output times typed one by one through the sheet's grid lines: a time
// already listed and a text that is no number refused, the row Enter moved to replaced (2 s by
// 3 s) and a row deleted (3 s); the
// saved project and the task file hold them ascending and the built solver runs its pass.
TEST_F(Boardwise, SolverSettingsOutputTimesTypedOneByOneReachTheTaskFile) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("open box.hcb\ncommand 32875\nchoose 10199 1\nfield 10587 2\nfield 10594 1\n"
                   "press 10592\nchoose 11102 0\nfield 11103 2\npress 11104\nfield 11103 2\npress 11104 refused 522\n"
                   "field 11103 x\npress 11104 refused 523\nfield 11103 0.5\npress 11104\n"
                   "field 11103 3\npress 11104\nchoose 11102 2\nfield 11103 1.5\npress 11104\n"
                   "choose 11102 2\npress 11105\npress 1\nsave p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    const CSolverSettings& s = *doc.GetSolverSettings();
    EXPECT_EQ(s.temporalBehaviour, 1);
    EXPECT_EQ(s.outputTimes, (std::vector<double>{0.5, 1.5}));
  }
  const std::string task = TextOf(work / "out" / "set.tsk");
  const std::string times = "       2               NumOutTimes\n  5.000000000E-01      (seconds)\n  1.500000000E+00      (seconds)\n";
  EXPECT_NE(task.find(times), std::string::npos) << task;
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

// The time step made a curve of time in the sheet (the table dialog the Curve box opens is
// cancelled first): a point with a step of 0 refused, then a curve of two points; the restart
// file chosen by Browse. The saved project holds the curve and the file, the task file the
// curve's points, and the built solver runs its pass on them.
TEST_F(Boardwise, SolverSettingsTimeStepCurveReachesTheTaskFile) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "out");
  // The restart file's Browse takes the queued file, its extension added.
  ASSERT_EQ(Script("open box.hcb\nanswer file " + (work / "fields").string() + "\ncommand 32875\nchoose 10199 1\n"
                   "field 10587 2\ncheck 10598 1\npress 2\ntable 10594 0 0.5 1 0 refused 1558\ntable 10594 0 0.5 1 1\n"
                   "choose 12320 3\ncheck 10544 1\npress 10538\npress 1\nsave p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    EXPECT_EQ(GetOutputFieldsPath(*doc.GetSolverSettings(), doc.GetPathName()), (work / "fields.fld").string());
    const CDependentPropImpl& step = doc.GetSolverSettings()->timeStep;
    ASSERT_TRUE(step.IsDependent());
    ASSERT_NE(step.GetFunction(), nullptr);
    EXPECT_EQ(step.GetFunction()->GetCount(), 2);
  }
  const std::string task = TextOf(work / "out" / "set.tsk");
  const std::string points = "       2               TStep.numPoints\n"
                             "  0.000000000E+00      #0: TStep.Time\n  5.000000000E-01      #0: TStep.TimeStep\n"
                             "  1.000000000E+00      #1: TStep.Time\n  1.000000000E+00      #1: TStep.TimeStep\n";
  EXPECT_NE(task.find(points), std::string::npos) << task;
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

namespace boardwise_grid_settings {
// The cells per axis of the grid file's first block (its "#-X", "#-Y", "#-Z" sections).
std::array<int, 3> CellsOfGridFile(const fs::path& grd) {
  std::array<int, 3> cells{-1, -1, -1};
  std::ifstream in(grd);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#-", 0) != 0 || line.size() < 3) continue;
    const int axis = line[2] == 'X' ? 0 : line[2] == 'Y' ? 1 : line[2] == 'Z' ? 2 : -1;
    if (axis < 0 || cells[static_cast<std::size_t>(axis)] >= 0 || !std::getline(in, line)) continue;
    cells[static_cast<std::size_t>(axis)] = std::stoi(line);
  }
  return cells;
}
}  // namespace boardwise_grid_settings

// Grid Settings through its command: refusals first, then 40 cells along X alone at a factor of
// 1.1 and the largest grid-zone ratio; the saved project holds them, the grid exported after
// has more cells along X and the same along Y and Z, and the built solver runs a pass on it.
TEST_F(Boardwise, GridSettingsLinesReachTheProjectAndTheGrid) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("open box.hcb\ngrid\nexport out/before\n").status, 0) << Log();
  ASSERT_EQ(Script("open box.hcb\ncommand 32820\ncheck 10127 0\nfield 10118 2.5\npress 1 refused 445\nfield 10118 1.1\n"
                   "field 10115 40\nchoose 12320 1\nfield 10154 0\npress 1 refused 441\nfield 10154 1\n"
                   "press 11052\nfield 10743 16\npress 1 refused 445\nfield 10743 15\npress 1\nsave p.hcb\ngrid\nexport out/set\n")
                .status,
            0)
      << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    const CGridGenSettings& s = *doc.GetRoot()->GetObjectGrid()->GetSettings();
    EXPECT_EQ(s.GenType, 3);
    EXPECT_EQ(s.NodesDistrib.Isotropic, 0);
    EXPECT_EQ(s.NodesDistrib.Data[0].CellSize, 40);
    EXPECT_DOUBLE_EQ(s.NodesDistrib.Data[0].ChangeFactor, 1.1);
    EXPECT_DOUBLE_EQ(doc.GetSolverSettings()->gridZoneRatio, 15);
  }
  const auto before = boardwise_grid_settings::CellsOfGridFile(work / "out" / "before.grd");
  const auto after = boardwise_grid_settings::CellsOfGridFile(work / "out" / "set.grd");
  ASSERT_GT(before[0], 0);
  EXPECT_GT(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after[2], before[2]);
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

// Options through its command: a refused reference pressure first, then the defaults of new
// projects (ambient temperature, laminar flow, advanced radiation) and a snap step of the open
// project; the project saved holds the step and the ambient as its temperature; a second run
// (the profile read back) makes a new project from the stored defaults.
TEST_F(Boardwise, OptionsLinesReachTheProfileAndTheNextRunsNewProject) {
  ASSERT_EQ(Script("new\ncommand 32769\nchoose 12320 4\nfield 10968 -5\npress 1 refused 476\nfield 10968 101325\n"
                   "field 10961 35\nchoose 10964 1\nchoose 10967 2\nchoose 12320 3\ncheck 10340 1\nfield 10342 2\npress 1\n"
                   "save a.hcb\n")
                .status,
            0)
      << Log();
  ASSERT_EQ(Script("new\nsave b.hcb\n").status, 0) << Log();
  CAppContext app;
  // The values were typed in the program's current units, which a fresh context shares.
  const double ambient = app.Units().ToSICurrent(unit_categories::kTemperature, 35.0, false);
  const double step = app.Units().ToSICurrent(unit_categories::kLength, 2.0, false);
  {
    CKelviaDoc doc(app);
    ASSERT_TRUE(doc.OpenProject((work / "a.hcb").string()));
    EXPECT_NEAR(doc.GetGlobalSettings()->fTemperature, ambient, 1e-9);
    EXPECT_NEAR(doc.GetProjectSettings()->snapStep[0], step, 1e-12);
  }
  CKelviaDoc doc(app);
  ASSERT_TRUE(doc.OpenProject((work / "b.hcb").string()));
  const CGlobalSettings& g = *doc.GetGlobalSettings();
  EXPECT_NEAR(g.fTemperature, ambient, 1e-9);
  EXPECT_EQ(g.bEnableFlow, 1);
  EXPECT_EQ(g.nFlowMode, 0);  // laminar
  EXPECT_EQ(g.bEnableRadiation, 1);
  EXPECT_EQ(g.nRadiationModel, 1);  // advanced
}

// The multigrid pages through the expert keys: the pressure solver's "Use AMG" (its "Fast"), a
// refused tolerance first, then a tolerance and a level count; the saved project holds them, the
// exported "amg.in" writes them in its pressure block, and the built solver runs a pass with it.
TEST_F(Boardwise, MultigridLinesReachTheProjectAndTheSolversAmgFile) {
  // A new project made a wind tunnel with a block: no cyclic sides, which the multigrid solvers
  // do not take.
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("new\ncommand 32867\nchoose 11137 0\npress 1\ncommand 32842\ncommand 32875\npress 11052\nchoose 12320 4\ncheck 11369 1\nfield 11370 2\n"
                   "press 1 refused 445\nfield 11370 0.002\nfield 11371 20\npress 1\nsave p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    const AmgRecord& p = doc.GetSolverSettings()->amg[CSolverSettings::kAmgPressure];
    EXPECT_EQ(p.useAmg, 1);
    EXPECT_DOUBLE_EQ(p.tolerance, 0.002);
    EXPECT_EQ(p.maxLevels, 20);
  }
  const std::string amg = TextOf(work / "out" / "amg.in");
  const std::size_t second = amg.find("#---", 4);
  ASSERT_NE(second, std::string::npos) << amg;
  const std::string pressure = amg.substr(0, second);
  for (const char* line : {"       T               Use AMG\n", "  2.000000000E-03      Tolerance\n", "      20               Max Levels\n"})
    EXPECT_NE(pressure.find(line), std::string::npos) << line << amg;
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

// The enclosure dialog through its command: with the X flag set a larger dX moves the block with
// the low X wall (its position read back from the saved project), the Wind Tunnel's sides are
// stored, and the exported set runs a pass in the built solver.
TEST_F(Boardwise, EnclosureLinesResizeTheBoxAndSetItsSides) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "out");
  double size[3] = {0, 0, 0}, x = 0;
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    doc.GetRoot()->GetEnclosure()->GetSize(size);
    x = project_ranges::FirstSolidBlock(doc.GetRoot())->GetTransform().Trans[0];
  }
  // The fixture's length unit is mm: the new size is the old one plus 50 %.
  const std::string typed = common::FormatDouble(1.5 * size[0] * 1000.0);
  ASSERT_EQ(Script("open box.hcb\ncommand 32867\nfield 10098 " + typed + "\ncheck 10081 1\n"
                   "choose 11137 0\npress 1\nsave p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcb"));
  double after[3] = {0, 0, 0};
  doc.GetRoot()->GetEnclosure()->GetSize(after);
  EXPECT_NEAR(after[0], 1.5 * size[0], 1e-9);
  EXPECT_NEAR(project_ranges::FirstSolidBlock(doc.GetRoot())->GetTransform().Trans[0], x + 0.5 * size[0], 1e-9);
  EXPECT_EQ(doc.GetRoot()->GetEnclosure()->GetSide(4)->GetSideKind(), kPropsEFN);
  EXPECT_EQ(doc.GetRoot()->GetEnclosure()->GetSide(5)->GetSideKind(), kPropsEOP);
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
}

// The block's conductivity given as a table through its dialog's table line: a point below 0 K
// is refused with its message and the dialog stays open; the table taken then reaches the
// elements file, and the built solver follows it: a tenth of the constant conductivity the
// block had makes the rise from its mean to its hottest cell about ten times larger.
TEST_F(Boardwise, ABlocksConductivityTableFromItsDialogReachesTheSolver) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "constant");
  fs::create_directory(work / "table");
  ASSERT_EQ(Script("open box.hcb\nexport constant/set\ncurrent Interior/Hot\nedit\n"
                   "table 11027 -300 10 400 20 refused 1489\ntable 11027 400 10 300 10\npress 1\nexport table/set\n")
                .status,
            0)
      << Log();
  EXPECT_NE(Log().find("Refused: Please specify table function argument >= 0."), std::string::npos) << Log();
  std::ifstream elements(work / "table" / "set.elm");
  std::stringstream text;
  text << elements.rdbuf();
  for (const char* line : {"  1.000000000E+02      lam_SOLID_X\n", "       T               SBL.useTable\n",
                           "       2               SBL.lam.numPoints\n", "  3.000000000E+02      #0: SBL.lam.Temperature\n",
                           "  1.000000000E+01      #1: SBL.lam.Value\n"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line << text.str();
  // The solver's closing summary of the block: its mean and hottest temperature.
  const auto rise = [&](const char* folder) {
    const auto run = Solve(work / folder, "set", false);
    EXPECT_EQ(run.status, 0) << run.out;
    const std::size_t at = run.out.find("Summary: solid mean ");
    double mean = 0, max = 0;
    if (at == std::string::npos ||
        std::sscanf(run.out.c_str() + at, "Summary: solid mean %lf C max %lf C", &mean, &max) != 2) {
      ADD_FAILURE() << run.out;
      return 0.0;
    }
    return max - mean;
  };
  const double constant = rise("constant"), table = rise("table");
  ASSERT_GT(constant, 0);
  EXPECT_GT(table / constant, 6) << constant << " " << table;
  EXPECT_LT(table / constant, 14) << constant << " " << table;
}

// Each heat sink inserted by its command writes its parts' aluminium as one conductivity: an
// isotropic solid record's constant and its (unused) table hold the same value, 225.94 W/(m K)
// for the sink, not the program's default material in the table beside it. (A board's record
// holds its conductivities turned into the element's axes.)
TEST_F(Boardwise, AHeatSinksSolidRecordsCarryOneConductivity) {
  for (const int command : {32949, 32950, 32951}) {
    const std::string base = "sink" + std::to_string(command);
    ASSERT_EQ(Script("new\ncommand " + std::to_string(command) + "\nexport " + base + "\n").status, 0) << Log();
    std::ifstream elements(work / (base + ".elm"));
    ASSERT_TRUE(elements) << base;
    // Record by record: the path two lines after the keyword, then the fields by their names.
    std::string line, path;
    bool solid = false, table = false;
    int after = 0, solids = 0, aluminium = 0;
    double constant[3] = {-1, -2, -3};
    while (std::getline(elements, line)) {
      if (line == "#" || line == "SOLID") {
        solid = line == "SOLID";
        after = 0;
        continue;
      }
      if (!solid) continue;
      if (++after == 2) path = line;
      const double value = std::strtod(line.c_str(), nullptr);
      for (int a = 0; a < 3; ++a)
        if (line.find(std::string("lam_SOLID_") + "XYZ"[a]) != std::string::npos) constant[a] = value;
      if (line.find("SBL.useTable") != std::string::npos) table = line.find(" T ") != std::string::npos;
      if (line.find("#0: SBL.lam.Value") != std::string::npos) {
        const bool isotropic = constant[0] == constant[1] && constant[1] == constant[2];
        solids += isotropic ? 1 : 0;
        if (isotropic && !table) EXPECT_EQ(value, constant[0]) << base << " " << path;
        if (isotropic && constant[0] == 225.94) ++aluminium;
      }
    }
    EXPECT_GT(solids, 1) << base;
    EXPECT_GT(aluminium, 0) << base;
  }
}

// The table dialog's own road through the program: "T Curve" opens it over the block's dialog,
// its grid takes the points, its OK and then the block's hand them to the elements file.
TEST_F(Boardwise, TheTableDialogOpenedByTCurveWritesTheBlocksTableToTheElementsFile) {
  Fixture("steady-block.hcb", "box.hcb");
  fs::create_directory(work / "table");
  ASSERT_EQ(Script("open box.hcb\ncurrent Interior/Hot\nedit\npress 11028\ntable 10267 400 10 300 20 350 15\n"
                   "press 1\npress 1\nexport table/set\n")
                .status,
            0)
      << Log();
  std::ifstream elements(work / "table" / "set.elm");
  std::stringstream text;
  text << elements.rdbuf();
  for (const char* line : {"       T               SBL.useTable\n", "       3               SBL.lam.numPoints\n",
                           "  3.000000000E+02      #0: SBL.lam.Temperature\n", "  2.000000000E+01      #0: SBL.lam.Value\n"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line << text.str();
}

// A heat source inserted by its command and set through its dialog's lines: the Joule kind from
// the power-kind popup, its current refused below 0 A and then taken; "&Transient" is not taken in
// a steady run. The elements file holds the kind and the current.
TEST_F(Boardwise, AHeatSourcesDialogLinesSetItsPowerKindAndJouleCurrent) {
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("new\ncommand 32832\nedit\nmenu 33036\npress 11302\nfield 10448 6.5\nmenu 33066\npress 11302\n"
                   "press 11458\nfield 11428 -1 refused 441\nfield 11428 2.5\npress 1\npress 1\n"
                   "export out/set\n")
                .status,
            0)
      << Log();
  std::ifstream elements(work / "out" / "set.elm");
  std::stringstream text;
  text << elements.rdbuf();
  const std::string elm = text.str();
  const std::size_t at = elm.find("/Interior/Comp-2\n");
  ASSERT_NE(at, std::string::npos) << elm;
  const std::string record = elm.substr(at, 900);
  for (const char* line : {"       6               Type_HSRC\n", "  6.500000000E+00      Const_Power\n",
                           "  2.500000000E+00      Current\n"})
    EXPECT_NE(record.find(line), std::string::npos) << line << record;
  EXPECT_NE(Log().find("Please enter a number greater than or equal to 0."), std::string::npos);
}

// A heat source's power given as a table of T1 - T2 through its dialog's table line: the kind
// becomes the T curve and the elements file holds its points for the solver.
TEST_F(Boardwise, AHeatSourcesPowerTableFromItsDialogReachesTheElementsFile) {
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("new\ncommand 32832\nedit\ntable 10448 20 3 0 1\npress 1\nexport out/set\n").status, 0) << Log();
  std::ifstream elements(work / "out" / "set.elm");
  std::stringstream text;
  text << elements.rdbuf();
  const std::string elm = text.str();
  const std::size_t at = elm.find("/Interior/Comp-2\n");
  ASSERT_NE(at, std::string::npos) << elm;
  const std::string record = elm.substr(at, 1400);
  for (const char* line : {"       4               Type_HSRC\n", "       2               HSRC.power.numPoints\n",
                           "  0.000000000E+00      #0: HSRC.power.temperature\n", "  1.000000000E+00      #0: HSRC.power.value\n",
                           "  2.000000000E+01      #1: HSRC.power.temperature\n", "  3.000000000E+00      #1: HSRC.power.value\n"})
    EXPECT_NE(record.find(line), std::string::npos) << line << record;
  // The solver takes the set (one pass).
  const auto run = Solve(work / "out", "set", true);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Not converged: Max iterations reached") << run.out;
}

// A new project starts with its board. A script builds a model through the command table (a
// block, a cylinder, a plate, a plate-fin sink, a via on the board, a probe), assembles two
// blocks and exports; a grid zone after, and saves: the project read back holds that tree, and
// the exported set runs one pass in the built solver. (The zone, at the origin, reaches one of
// the new project's cyclic sides and not the other: the solver refuses such a grid.)
TEST_F(Boardwise, AScriptedModelThroughTheCommandsRunsInTheSolver) {
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("new\ncommand 32842\ncommand 32842\ncommand 32844\ncommand 32834\ncommand 32949\n"
                   "current Interior/Comp-1\ncommand 32973\ncommand 32922\n"
                   "select Interior/Comp-2\nselect Interior/Comp-3\ncommand 32785\ncurrent Interior/Comp-4\n"
                   "command 32948\nsave drawn.hcb\n")
                .status,
            0)
      << Log();
  RegisterParametricKinds();
  {
    // The array's default pitch stacks its second row above the lid, a conflict that refuses the
    // export; the user closes the rows up until they fit, as here.
    e2e::ProjectFile drawn;
    ASSERT_TRUE(drawn.Read(work / "drawn.hcb"));
    auto* array = dynamic_cast<CObjArrayObj*>(drawn.GetRoot()->GetInterior()->FindChildByName("Comp-4"));
    ASSERT_NE(array, nullptr);
    CObjArrayLayout& rows = *static_cast<CObjArrayLayout*>(array->GetLayout());
    double lid[3], pattern[3];
    drawn.GetRoot()->GetEnclosure()->GetSize(lid);
    rows.GetPatternExtent(pattern);
    TBox3D box;
    array->GetBounds(box, CTransform{});
    ASSERT_GT(box.ymax, lid[1]);
    ASSERT_GT(rows.counts[1], 1);
    rows.pitch[1] = (lid[1] - box.ymin - pattern[1]) / (rows.counts[1] - 1) * 0.99;
    ASSERT_GE(rows.pitch[1], pattern[1]) << "the rows fit without overlapping";
    array->Rebuild();
    array->GetBounds(box, CTransform{});
    ASSERT_LT(box.ymax, lid[1]);
    ASSERT_TRUE(drawn.SaveProject((work / "drawn.hcb").string()));
  }
  const auto run = Script("open drawn.hcb\nexport out/set\ncommand 33008\nsave box.hcb\n");
  ASSERT_EQ(run.status, 0) << Log();

  CAppContext app;
  CKelviaDoc doc(app);
  ASSERT_TRUE(LoadDocumentFromFile(doc, (work / "box.hcb").string()));
  const CGroupObj& interior = *doc.GetRoot()->GetInterior();
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < interior.GetChildCount(); ++i) names.push_back(interior.GetChildAt(i)->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Comp-1", "Comp-4", "Comp-5", "Comp-6", "Comp-7", "Obj-1", "Comp-8"}));
  CNodeObj* board = interior.FindChildByName("Comp-1");
  ASSERT_NE(board->AsNewPcb(), nullptr);
  EXPECT_NE(board->AsGroupObj()->FindChildByName("Thermal Via"), nullptr);
  auto comp = [&](const char* name) { return dynamic_cast<CCompObj*>(interior.FindChildByName(name)); };
  auto geometry = [&](const char* name) { return comp(name) ? comp(name)->GetGeometry()->GetGeomKind() : -1; };
  // The cylinder repeated by an objects array in its place.
  auto* array = dynamic_cast<CObjArrayObj*>(interior.FindChildByName("Comp-4"));
  ASSERT_NE(array, nullptr);
  ASSERT_NE(array->GetPattern(), nullptr);
  EXPECT_EQ(array->GetGeneratedCount(), 4);
  EXPECT_EQ(dynamic_cast<CCompObj*>(array->GetPattern())->GetGeometry()->GetGeomKind(), kGeomCylinder);
  EXPECT_EQ(geometry("Comp-5"), kGeomBaffle);
  double plate[3];
  comp("Comp-5")->GetSize(plate);
  EXPECT_EQ(plate[2], 0.0);
  auto* sink = dynamic_cast<CHeatSinkPinsObj*>(interior.FindChildByName("Comp-6"));
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->Layout()->sinkType, CHeatSinkPinsLayout::kPlateFin);
  EXPECT_EQ(comp("Comp-7")->GetProps()->GetKind(), kPropsMPO);
  CGroupObj* zone = interior.FindChildByName("Comp-8")->AsGroupObj();
  ASSERT_NE(zone, nullptr);
  EXPECT_NE(zone->GetObjectGrid(), nullptr);
  CGroupObj* assembled = interior.FindChildByName("Obj-1")->AsGroupObj();
  ASSERT_NE(assembled, nullptr);
  ASSERT_EQ(assembled->GetChildCount(), 2);
  EXPECT_EQ(assembled->GetChildAt(0)->GetName(), "Comp-2");
  EXPECT_EQ(assembled->GetChildAt(1)->GetName(), "Comp-3");

  // One pass: the task's iteration limit set to 1.
  const auto solved = Solve(work / "out", "set", true);
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
}

// The value of the line labelled `label` in the record of the element named `element` (the
// first record of that name), read from an elements file's text; NaN when there is none.
double ElementItem(const std::string& elm, const std::string& element, const std::string& label) {
  std::istringstream lines(elm);
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (!inside) {
      inside = line == element;
      continue;
    }
    if (line == "#") break;
    const std::size_t at = line.find(label);
    if (at != std::string::npos && at + label.size() == line.size()) return std::stod(line);
  }
  return std::nan("");
}

// Every kind of the insert tables but the data-centre units, inserted into a new project with its
// defaults, gives a set the built solver takes (no input error in a pass); the kinds in the
// enclosure's sides take the project's ambient as their outside temperature, and a new fan blows
// into the box.
TEST_F(Boardwise, EveryInsertableKindWithItsDefaultsRunsInTheSolver) {
  // The data-centre rows wait for their room.
  const std::set<int> waiting = {33037, 33038, 33040, 33042};
  constexpr int kCooler = 32947, kCrossflow = 32993;
  [[maybe_unused]] constexpr int kBlower = 33065;
  std::vector<int> kinds = {32842, 32844, 32845, 32847, 32846, 32843, 33016, 32841, 32832, 32834, 32835,
                            32840, 33089, 32831, 32827, 32826, 32824, 32825, 32823, 32830, 32822, 32848,
                            32829, 32922, 32940, 32947, 32994, 33047, 33068, 33079, 32828, 32993, 33065,
                            32836, 32837, 32839, 32949, 32950, 32951, 32965, 32969, 33022, 33023, 33024,
                            33025, 33046, 33037, 33038, 33040, 33042};
#ifdef SUITE_SANITIZE_ADDRESS
  // Under the sanitizers both programs run several times slower: the kinds whose defaults were
  // mended and one of each other family (the Release pass runs every kind).
  kinds = {32824, 32825, 32826, 32827, kCooler, kBlower, 32842, 32844, 32828, 32949, 33023};
#endif
  auto passes_of = [&](int id) {
#ifndef SUITE_SANITIZE_ADDRESS
    // cap, cylinder, tetrahedron, radial heat sink
    if (id == 32843 || id == 32844 || id == 32847 || id == 32951) return 150;
#endif
    return id == kCooler ? 40 : 1;
  };
  for (const int id : kinds) {
    if (waiting.count(id) != 0) continue;
    const fs::path out = work / ("k" + std::to_string(id));
    fs::create_directory(out);
    const std::string base = out.filename().string();
    fs::remove(work / "Kelvia.log");
    const int status = Script("new\ncommand " + std::to_string(id) + "\ngrid\nexport " + base + "/set\njson " + base +
                              "/p.json\n").status;
    if (status != 0) {
      // A new object is moved clear of the enclosure's sides where it first lands; only the
      // crossflow fan, higher than the new project's channel, fits nowhere: the insertion says
      // so, and the model check refuses the export, before anything is written, and says why.
      const std::string log = Log();
      EXPECT_EQ(id, kCrossflow) << log;
      EXPECT_NE(log.find("no free place was found for it"), std::string::npos) << id << log;
      EXPECT_EQ(status, 1) << id << log;
      EXPECT_NE(log.find("Model check: "), std::string::npos) << id << log;
      EXPECT_NE(log.find("Result: failed - the solver input was not written"), std::string::npos) << id << log;
      EXPECT_FALSE(fs::exists(out / "set.elm")) << id;
      continue;
    }
    // A cooler's drive is settled over its first passes: it runs longer; so do the bodies cut by
    // slanted or curved faces, whose cut cells on the board once drove the run to a negative
    // density within 15 to 116 passes, and the radial sink, whose thin layer of cells above the
    // board once ran away at the opening within 72.
    const auto solved = SolveFor(out, "set", passes_of(id));
    EXPECT_EQ(solved.status, 0) << id << solved.out;
    EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << id << solved.out;
  }

  // The side kinds: outside temperature and, for the fan, the flow into the box.
  common::Json project = common::Json::parse(TextOf(work / "k32824" / "p.json"));
  const double ambient = project["GlobalSettings"]["fTemperature"].get<double>();
  EXPECT_GT(ambient, 200.0);
  // The new project's board is Comp-1: the side's first object takes the next free name.
  const std::string side = "/Enclosure/X min/Comp-2";
  for (const auto& [id, label] : {std::pair{32824, "#0: FAN.AmbTemperature.T"}, std::pair{32826, "#0: EVT.AmbTemperature.T"},
                                  std::pair{32825, "#0: EOP.AmbTemperature.T"}}) {
    const std::string elm = TextOf(work / ("k" + std::to_string(id)) / "set.elm");
    EXPECT_NEAR(ElementItem(elm, side, label), ambient, 1e-6) << id << elm;
  }
  const std::string fan = TextOf(work / "k32824" / "set.elm");
  // On the minimum side of x, into the box is along +x.
  EXPECT_GT(ElementItem(fan, side, "Velocity_FAN") * ElementItem(fan, side, "FlowDir_Norm"), 0.0) << fan;
}

// The scripted run speaks on the terminal: every command and its result, and a failure with its
// reason; a line with an argument no command takes refuses the script before anything runs.
TEST_F(Boardwise, AScriptedRunsLinesAndFailuresGoToTheTerminal) {
  const auto failed = Script("new\nopen missing.hcb\ngrid\n");
  EXPECT_EQ(failed.status, 1) << failed.out;
  for (const char* line : {"Command 1: new\n", "Result: passed\n", "Command 2: open missing.hcb\n",
                           "Result: failed - unable to open missing.hcb: No such file or directory\n"})
    EXPECT_NE(failed.out.find(line), std::string::npos) << line << failed.out;
  EXPECT_EQ(failed.out.find("Command 3"), std::string::npos) << failed.out;

  for (const char* line : {"command abc", "command 12x", "wait soon", "batch list.txt local"}) {
    fs::remove(work / "Kelvia.log");
    const auto refused = Script(std::string("new\n") + line + "\n");
    EXPECT_EQ(refused.status, 2) << line << refused.out;
    EXPECT_NE(refused.out.find("Line 2 is "), std::string::npos) << line << refused.out;
    EXPECT_NE(refused.out.find(line), std::string::npos) << line << refused.out;
    EXPECT_EQ(Log().find("Command 1:"), std::string::npos) << line << Log();  // nothing ran
  }
}

// A run the solver refuses for an input error ends with the solver's lines that explain it (the
// element, its item, the rule), in the log and on the terminal: here an enclosure fan planted
// with an outside gauge pressure below minus the ambient pressure (a pressure the project file
// takes, which the model check does not look at; a negative turbulence planted before is now
// refused by the project itself).
TEST_F(Boardwise, AnInputErrorsMessageHoldsTheSolversExplainingLines) {
  ASSERT_NO_FATAL_FAILURE(PlantFanBelowVacuum());
  // The run the solver refused fails the script at its wait.
  const auto run = Script("open planted.hcb\ngrid\nstart\nwait 60\n");
  EXPECT_EQ(run.status, 1) << Log();
  EXPECT_NE(run.out.find("Result: failed - run ended: other (>>>>> Internal solver error #  39)"), std::string::npos)
      << run.out;
  const std::string message = "Message: Solver Terminated:\nERR 0002 (Sbr get_TableFan):\nFAN #       3  /Enclosure/X min/Comp-2\n"
                              "pOut_FAN must be > 0\n>>>>> Internal solver error #  39";
  EXPECT_NE(Log().find(message), std::string::npos) << Log();
  EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
}

// Script lines that cannot do what they ask fail loudly: the script exits 1 at the line, and the
// reason is one line on standard error, ending with its line break, word for word the log's
// line; nothing of it goes to standard output. The runs share a folder: each run's log starts
// on a line of its own after the last one's failure.
TEST_F(Boardwise, FailingScriptLinesExitWithTheirReasonOnStandardError) {
  ASSERT_NO_FATAL_FAILURE(PlantFanBelowVacuum());
  const std::string fast_fan = "new\ncurrent \"Enclosure/Z min/[Enclosure Fan]\"\nedit\nchoose 10948 0\n";
  struct Case {
    const char* what;
    std::string script, line;
  };
  const Case cases[] = {
      {"a field on a page not shown", "new\ncommand 32875\nfield 11398 3\npress 1\n",
       "Result: failed - the field 11398 is hidden"},
      {"a check box on a page not shown", "new\ncommand 32875\ncheck 11310 1\npress 1\n",
       "Result: failed - the check box 11310 is hidden"},
      {"a field the dialog has not", "new\ncommand 32875\nfield 99999 3\npress 1\n",
       "Result: failed - no field 99999 in the dialog"},
      {"an unknown material", "new\ncommand 32842\nanswer material Unobtainium\nedit\n",
       "Result: failed - no material Unobtainium in the catalogue or the open library"},
      {"a continue without fields", "new\ncontinue\n", "Result: failed - no run continued: the last run left no fields"},
      {"a refused export", fast_fan + "field 10395 100\npress 1\nexport out/set\n",
       "Result: failed - the solver input was not written: Project has conflicts between components."},
      {"a solver input error", "open planted.hcb\ngrid\nstart\nwait 60\n",
       "Result: failed - run ended: other (>>>>> Internal solver error #  39)"},
      {"a diverged run", fast_fan + "field 10395 10\npress 1\nstart\nwait 60\n",
       "Result: failed - run ended: diverged (Divergence due to mass imbalance. Possible setup error: air is forced "
       "into sealed space(s).)"},
  };
  fs::create_directory(work / "out");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t logged = Log().size();
    const auto run = ScriptApart(c.script);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    // The failed line is the last command's result: its reason on one line, the solver's
    // summary (if any) on lines of their own after it.
    const std::size_t at = run.err.find(c.line);
    ASSERT_NE(at, std::string::npos) << run.err;
    const std::size_t end = run.err.find('\n', at);
    ASSERT_NE(end, std::string::npos) << run.err;
    const std::string said = run.err.substr(at, end - at);
    EXPECT_TRUE(said == c.line || said.starts_with(c.line + " on ")) << said;
    EXPECT_EQ(run.err.find("Result: failed", end), std::string::npos) << run.err;
    const std::string log = Log().substr(logged);
    EXPECT_NE(log.find("\t" + said + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Processing command line from file: run.txt"), log.find('\t') + 1) << log;
  }
  EXPECT_FALSE(RunFoldersLeft());
}

// The exported set comes with its run-file list: the folder runs with `solver < BASE.bat` from
// anywhere, the results landing beside the set.
TEST_F(Boardwise, AnExportedSetRunsFromItsRunFileList) {
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("new\ncommand 32842\nexport out/set\n").status, 0) << Log();
  const fs::path list = work / "out" / "set.bat";
  ASSERT_TRUE(fs::exists(list));
  std::vector<std::string> paths;
  std::istringstream lines(TextOf(list));
  for (std::string line; std::getline(lines, line);) paths.push_back(line);
  ASSERT_EQ(paths.size(), 16u) << TextOf(list);
  for (const std::string& p : paths) EXPECT_TRUE(fs::path(p).is_absolute()) << p;
  EXPECT_EQ(paths[0], fs::weakly_canonical(work / "out" / "set.grd").string());
  const std::string task = numkit::testing::PatternReplace(TextOf(work / "out" / "set.tsk"), "\n *[0-9]+( +MIter\n)", "\n       1$1");
  std::ofstream(work / "out" / "set.tsk") << task;
  numkit::testing::ProgramCall call{SOLVER, {}, root, list.string(), {{"OMP_NUM_THREADS", "2"}}};
  const auto solved = numkit::testing::run_program(call);
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
  EXPECT_TRUE(fs::exists(work / "out" / "set.plt"));
}

// Without a display the window programs end at once with one line and status 2; the help needs
// none.
TEST_F(Boardwise, WindowProgramsWithoutADisplayAndTheirHelp) {
  if (std::string(VISTRANE).empty()) GTEST_SKIP() << "a build without windows";
  const std::pair<std::string, std::string> programs[] = {{"boardwise", BOARDWISE}, {"vistrane", VISTRANE}, {"unitra", UNITRA}};
  for (const auto& [name, program] : programs) {
    // No display named, and one that no server holds.
    for (const char* display : {"", ":9971"}) {
      numkit::testing::ProgramCall call{program, {}, work, std::nullopt,
                                        {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"HOME", (root / "home").string()},
                                         {"XDG_CONFIG_HOME", (root / "config").string()}, {"TMPDIR", (root / "tmp").string()}}};
      const auto run = numkit::testing::run_program(call);
      EXPECT_EQ(run.status, 2) << name << display << run.out;
      EXPECT_EQ(run.out, name + ": cannot open display\n") << name << display;
    }
    for (const char* help : {"-h", "--help"}) {
      numkit::testing::ProgramCall call{program, {help}, work, std::nullopt, {{"DISPLAY", ""}}};
      const auto run = numkit::testing::run_program(call);
      EXPECT_EQ(run.status, 0) << name << run.out;
      EXPECT_EQ(run.out.rfind("usage: " + name, 0), 0u) << name << run.out;
    }
  }
}

// Files of other programs through the File rows: the IC package and board layout seeds into the
// project objects, powers out to CSV and to a workbook and back (a cancelled confirmation
// applies nothing).
TEST_F(Boardwise, ImportsAndExportsThroughTheFileRows) {
  const std::string seeds = FUZZ_SEEDS;
  const auto run = Script("new\nanswer file \"" + seeds + "/icp-file/seeds/package.icp\"\ncommand 33080\n"
                          "answer file \"" + seeds + "/pcb-layout/seeds/board.pcbl\"\ncommand 32811\n"
                          "command 32857\ncommand 32832\nanswer file powers.csv\ncommand 33087\nanswer file powers.xlsx\ncommand 33087\n"
                          "answer file powers.csv\nanswer cancel\ncommand 33086\nsave p.hcb\n");
  ASSERT_EQ(run.status, 0) << Log();
  RegisterParametricKinds();
  CAppContext app;
  CKelviaDoc doc(app);
  ASSERT_TRUE(LoadDocumentFromFile(doc, (work / "p.hcb").string()));
  ASSERT_EQ(doc.GetProjectObjects()->GetChildCount(), 2);
  EXPECT_EQ(doc.GetProjectObjects()->GetChildAt(0)->GetName(), "package");
  EXPECT_GT(doc.GetProjectObjects()->GetChildAt(1)->AsGroupObj()->GetChildCount(), 0);
  std::vector<PowerImportRow> csv, workbook;
  ASSERT_TRUE(ReadPowerCsv((work / "powers.csv").string(), DefaultListSeparator(), csv));
  ASSERT_TRUE(ReadPowerWorkbook((work / "powers.xlsx").string(), workbook));
  // The new project's board and the heat source.
  ASSERT_EQ(csv.size(), 2u);
  ASSERT_EQ(workbook.size(), 2u);
  EXPECT_EQ(csv[1].name, "/Interior/Comp-2");
  EXPECT_EQ(workbook[1].name, csv[1].name);
  EXPECT_NE(Log().find("Imported Data: apply the powers of 2 rows?"), std::string::npos) << Log();

  // Another program reads the workbook (openpyxl where Debian's package is there, else our own
  // reader stands in) and writes one back with the heat source at 12.5 W: cancelled, the import
  // applies nothing; confirmed, the power is the workbook's.
  std::string changed = "changed.csv";
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0) {
    std::ofstream(work / "rewrite.py")
        << "import sys, openpyxl\n"
           "wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active\n"
           "with open(sys.argv[2], 'w') as out:\n"
           "    for r in range(1, ws.max_row + 1):\n"
           "        out.write('%s\\t%r\\n' % (ws.cell(r, 1).value, float(ws.cell(r, 2).value)))\n"
           "ws.cell(2, 2).value = 12.5\n"
           "wb.save(sys.argv[3])\n";
    ASSERT_EQ(std::system(("cd '" + work.string() + "' && /usr/bin/python3 rewrite.py powers.xlsx seen.txt changed.xlsx").c_str()), 0);
    std::istringstream seen(TextOf(work / "seen.txt"));
    std::string line;
    for (const PowerImportRow& row : csv) {
      ASSERT_TRUE(std::getline(seen, line));
      EXPECT_EQ(line.substr(0, line.find('\t')), row.name);
      EXPECT_DOUBLE_EQ(std::stod(line.substr(line.find('\t') + 1)), row.value.GetIndependentValue()) << row.name;
    }
    changed = "changed.xlsx";
  } else {
    std::vector<PowerEntry> entries;
    for (const PowerImportRow& row : workbook) entries.push_back({row.name, row.value});
    entries[1].power = CDependentPropImpl(12.5);
    ASSERT_TRUE(WritePowerCsv((work / changed).string(), entries, DefaultListSeparator()));
  }
  const auto again = Script("open p.hcb\nanswer file " + changed + "\nanswer cancel\ncommand 33086\nsave cancelled.hcb\n"
                            "answer file " + changed + "\nanswer ok\ncommand 33086\nsave applied.hcb\n");
  ASSERT_EQ(again.status, 0) << Log();
  const auto power_of_source = [&](const char* project) {
    CKelviaDoc read(app);
    EXPECT_TRUE(LoadDocumentFromFile(read, (work / project).string()));
    const std::vector<PowerEntry> entries = CollectPowerEntries(read, false);
    EXPECT_EQ(entries.size(), 2u);
    return entries.size() == 2 ? entries[1].power.GetIndependentValue() : -1.0;
  };
  EXPECT_DOUBLE_EQ(power_of_source("cancelled.hcb"), csv[1].value.GetIndependentValue());
  EXPECT_NE(csv[1].value.GetIndependentValue(), 12.5);
  EXPECT_DOUBLE_EQ(power_of_source("applied.hcb"), 12.5);
}

// IDF export through File > Export: the new project's board, given a resistor model, arrives in
// the chosen folder as "<board>.brd" and "<board>.lib", which the IDF module's own loader reads:
// the board's name and thickness, the one placement, the part's power.
TEST_F(Boardwise, IdfExportOfTheProjectsBoardIsReadByTheIdfLoader) {
  ASSERT_EQ(Script("new\nsave p.hcb\n").status, 0) << Log();
  {
    CAppContext app;
    CKelviaDoc doc(app);
    ASSERT_TRUE(LoadDocumentFromFile(doc, (work / "p.hcb").string()));
    CNodeObj* board = doc.GetRoot()->GetInterior()->FindChildByName("Comp-1");
    ASSERT_TRUE(board != nullptr && board->AsNewPcb() != nullptr);
    Ref<CCompObj> r(CreateCompObj(kPropsRES, kGeomBox));
    r->Release();
    r->SetName("U1");
    const double size[3] = {0.01, 0.02, 0.003};
    r->SetSize(size);
    CDependentPropImpl* power = nullptr;
    ASSERT_TRUE(r->GetProps()->GetPower(power));
    power->SetValue(1.5);
    board->AsGroupObj()->AddChild(r.get());
    ASSERT_TRUE(StoreDocumentToFile(doc, (work / "p.hcb").string()));
  }
  fs::create_directory(work / "idf");
  const auto run = Script("open p.hcb\nanswer file idf\ncommand 33015\nanswer file idf/missing\ncommand 33015\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("Please select a directory where IDF board and components files will be placed."), std::string::npos);
  EXPECT_NE(Log().find("idf/missing/Comp-1.brd"), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(work / "idf/missing"));

  const auto wide = [](const fs::path& p) { return com::Bstr(com::BstrFromUtf16(com::DecodeNarrowText(p.string()))); };
  const auto narrow = [](BSTR text) {
    std::string out;
    for (const char16_t* c = text; c != nullptr && *c != 0; ++c) out += static_cast<char>(*c);
    return out;
  };
  IIdfModelLoader* loader = nullptr;
  ASSERT_EQ(crestle::CModelLoader::Create(nullptr, IID_IIdfModelLoader, reinterpret_cast<void**>(&loader)), S_OK);
  IIdfBoard* read = nullptr;
  com::Bstr brd = wide(work / "idf/Comp-1.brd");
  ASSERT_EQ(loader->LoadBoardFile(brd.Get(), nullptr, &read), S_OK);
  com::Bstr name;
  read->GetName(name.Put());
  EXPECT_EQ(narrow(name.Get()), "Comp-1");
  IEnumIdfInstance* instances = nullptr;
  ASSERT_EQ(read->GetInstances(&instances), S_OK);
  std::uint32_t count = 0, fetched = 0;
  instances->GetCount(&count);
  ASSERT_EQ(count, 1u);
  IIdfCompRef* placed = nullptr;
  ASSERT_EQ(instances->Next(1, &placed, &fetched), S_OK);
  com::Bstr designator;
  placed->GetRefDesignator(designator.Put());
  EXPECT_EQ(narrow(designator.Get()), "U1");
  placed->Release();
  instances->Release();
  read->Release();

  IIdfLibrary* library = nullptr;
  com::Bstr lib = wide(work / "idf/Comp-1.lib");
  ASSERT_EQ(loader->LoadLibraryFile(lib.Get(), nullptr, &library), S_OK);
  IEnumIdfComponent* parts = nullptr;
  ASSERT_EQ(library->GetComponents(&parts), S_OK);
  parts->GetCount(&count);
  ASSERT_EQ(count, 1u);
  IIdfComponent* part = nullptr;
  ASSERT_EQ(parts->Next(1, &part, &fetched), S_OK);
  double max_power = 0;
  part->GetMaximalPower(&max_power);
  EXPECT_NEAR(max_power / 1e6, 1.5, 1e-9);  // the loader hands microwatts on
  part->Release();
  parts->Release();
  library->Release();
  loader->Release();
}

// The board components library through its file commands: a library opened and saved under a
// new name, which the next start opens again from the profile; damaged by then, it is told.
TEST_F(Boardwise, ABoardComponentsLibraryIsOpenedSavedAndReopenedAtTheNextStart) {
  const std::string seed = std::string(FUZZ_SEEDS) + "/library-files/seeds/small.pcblib";
  const auto run = Script("answer file \"" + seed + "\"\ncommand 33300\nanswer file copy.pcblib\ncommand 33304\n");
  ASSERT_EQ(run.status, 0) << Log();
  CPcbLib copy, original;
  ASSERT_TRUE(copy.Load((work / "copy.pcblib").string()));
  ASSERT_TRUE(original.Load(seed));
  ASSERT_NE(copy.GetContent(), nullptr);
  EXPECT_EQ(copy.GetContent()->GetCount(), original.GetContent()->GetCount());
  const char* const kUnreadable = "Unable to open PCB components library file";
  ASSERT_EQ(Script("log started\n").status, 0);
  EXPECT_EQ(Log().find(kUnreadable), std::string::npos) << Log();
  std::ofstream(work / "copy.pcblib") << "damaged";
  ASSERT_EQ(Script("log started again\n").status, 0);
  EXPECT_NE(Log().find(kUnreadable), std::string::npos) << Log();
}

// The support package of a saved project's runs: the project copy, "output.dat" and the
// numbered outputs of two restarts, the log growing over program runs, kept in the profile's
// folder until the Support command puts it beside the project; the user's own "<title>.log"
// beside the project is left alone.
TEST_F(Boardwise, TheSupportPackageOfRestartedRuns) {
  Fixture("steady-block.hcb", "box.hcb");
  std::ofstream(work / "box.log") << "my notes\n";
  const std::string script = "open box.hcb\nstart\nwait 60\nrestart box.fld\nwait 60\nrestart box.fld\nwait 60\n";
  ASSERT_EQ(Script(script).status, 0) << Log();
  // The runs keep the package in the profile's folder: nothing of it beside the project yet.
  const std::string package = (work / "box-support.zip").string();
  EXPECT_FALSE(fs::exists(package));

  // A later program run that only opens the project, then the Support command: the package
  // beside the project, with the lines of both runs.
  ASSERT_EQ(Script("open box.hcb\nlog second run\ncommand 33049\n").status, 0) << Log();
  EXPECT_NE(Log().find("please email the file box-support.zip (" + package + ") to "), std::string::npos) << Log();
  const auto entries = platform::zip::ListEntries(package);
  ASSERT_TRUE(entries);
  for (const char* e : {"box.Solver.hcb", "output.dat", "output-2.dat", "output-3.dat", "box.log", "support.csi"})
    EXPECT_EQ(std::count(entries->begin(), entries->end(), e), 1) << e;
  EXPECT_EQ(entries->size(), 6u);
  // The system report unscrambles to its text.
  ASSERT_TRUE(platform::zip::ExtractEntry(package, "support.csi", (root / "support.csi").string()));
  std::string report = TextOf(root / "support.csi");
  ScrambleReportText(report);
  EXPECT_EQ(report.rfind("VEDOZE21\n\n---------------------\nIPCONFIG INFORMATION\n", 0), 0u) << report.substr(0, 40);
  EXPECT_NE(report.find("Pre-processor version:\t21.36.0001\r\nSolver version:\t21.36.0001\r\n"), std::string::npos)
      << report;
  EXPECT_EQ(TextOf(work / "box.log"), "my notes\n");
  ASSERT_TRUE(platform::zip::ExtractEntry(package, "output-3.dat", (root / "out3.dat").string()));
  EXPECT_NE(TextOf(root / "out3.dat").find(">>>>>  Case converged"), std::string::npos);
  ASSERT_TRUE(platform::zip::ExtractEntry(package, "box.log", (root / "box.log").string()));
  const std::string log = TextOf(root / "box.log");
  std::size_t runs = 0;
  for (std::size_t at = log.find("Processing command line from file: run.txt"); at != std::string::npos;
       at = log.find("Processing command line from file: run.txt", at + 1))
    ++runs;
  EXPECT_EQ(runs, 2u) << log;
  EXPECT_NE(log.find("\tsecond run\n"), std::string::npos) << log;
  EXPECT_EQ(TextOf(work / "box.log"), "my notes\n");
}

// The names and the bytes of every file in a folder.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    files[fs::relative(e.path(), folder).string()] = e.is_regular_file() ? TextOf(e.path()) : "<folder>";
  return files;
}

// A project that is only opened leaves its folder as it was, byte for byte: opened and closed,
// left for a new project, exported elsewhere. A batch run writes its results beside the project
// and no support package.
TEST_F(Boardwise, OpeningAProjectWritesNothingBesideIt) {
  fs::create_directory(work / "project");
  Fixture("steady-block.hcb", "project/box.hcb");
  std::ofstream(work / "project" / "notes.txt") << "mine\n";
  const auto before = FolderContents(work / "project");
  for (const char* script : {"open project/box.hcb\n", "open project/box.hcb\nnew\n",
                             "open project/box.hcb\nexport out/set\n", "open project/box.hcb\ngrid\nopen project/box.hcb\n"}) {
    fs::create_directories(work / "out");
    ASSERT_EQ(Script(script).status, 0) << script << Log();
    EXPECT_EQ(FolderContents(work / "project"), before) << script;
  }
  EXPECT_TRUE(fs::exists(work / "out" / "set.elm"));

  CBatchList list;
  auto item = std::make_unique<CBatchItem>();
  item->modelFile = (work / "project" / "box.hcb").string();
  list.InsertItem(0, std::move(item));
  ASSERT_TRUE(list.WriteFile((work / "q.bqf").string()));
  ASSERT_EQ(Script("batch q.bqf\n").status, 0) << Log();
  ASSERT_NE(Log().find("Batch item 1: completed"), std::string::npos) << Log();
  for (const auto& [name, bytes] : FolderContents(work / "project"))
    EXPECT_TRUE(name.find("-support.zip") == std::string::npos && name.find(".qvl") == std::string::npos) << name;
  EXPECT_EQ(FolderContents(work / "project")["notes.txt"], "mine\n");
}

// A failed expectation ends the run with 1 and kills the solver it started; a line that is no
// command ends it with 2 before anything runs.
TEST_F(Boardwise, FailuresEndTheRunAndLeaveNoSolver) {
  Fixture("transient-block.hcb", "slow.hcb");
  auto run = Script("open slow.hcb\nstart\nexpect outcome converged\nlog never\n");
  EXPECT_EQ(run.status, 1);
  const std::string log = Log();
  const std::vector<std::string> m = numkit::testing::PatternSearch(log, "solver started, pid (\\d+)");
  ASSERT_FALSE(m.empty()) << log;
  const pid_t pid = std::stoi(m[1]);
  EXPECT_NE(::kill(pid, 0), 0);  // reaped, not left running
  EXPECT_NE(log.find("Solver aborted at the end of the script, pid " + m[1]), std::string::npos);
  EXPECT_EQ(log.find("never"), std::string::npos);
  EXPECT_FALSE(RunFoldersLeft());

  run = Script("new\nrun fast\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(Log().find("Line 2 is no command: run fast"), std::string::npos);
}

// Ended from outside while it waits for a solver: the solver is killed and reaped and the run
// folder removed before the program ends.
TEST_F(Boardwise, ATerminationRequestLeavesNoSolverAndNoRunFolder) {
  Fixture("transient-block.hcb", "slow.hcb");
  const pid_t child = StartScript("open slow.hcb\nstart\nwait 600\nlog never\n");
  ASSERT_GE(child, 0);
  std::vector<std::string> m;
  std::string log;
  for (int k = 0; k < 600 && (m = numkit::testing::PatternSearch(log, "solver started, pid (\\d+)")).empty(); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    log = Log();
  }
  ASSERT_FALSE(m.empty()) << log;
  const pid_t solver = std::stoi(m[1]);
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(::kill(solver, 0), 0);
  EXPECT_FALSE(RunFoldersLeft());
  EXPECT_EQ(Log().find("never"), std::string::npos);
}

// A scripted run that crashes leaves its report in the data folder and a copy beside the open
// project; the next run logs where it went, once, and puts the project's support package beside
// it.
TEST_F(Boardwise, ACrashLeavesItsReportBesideTheProjectAndTheNextRunLogsWhere) {
  Fixture("transient-block.hcb", "box.hcb");
  // The program waits for its long run: it is there to be crashed.
  const pid_t child = StartScript("open box.hcb\nstart\nwait 600\nlog never\n", true);
  ASSERT_GE(child, 0);
  std::vector<std::string> m;
  std::string log;
  for (int k = 0; k < 1500 && (m = numkit::testing::PatternSearch(log, "solver started, pid (\\d+)")).empty(); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    log = Log();
  }
  ASSERT_FALSE(m.empty()) << log;
  const pid_t solver = std::stoi(m[1]);
  ::kill(child, SIGSEGV);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  ::kill(solver, SIGKILL);  // its modeller is gone
  std::vector<std::string> reports;
  for (const auto& e : fs::directory_iterator(root / "data" / "Kelvia" / "reports"))
    if (e.path().extension() == ".txt") reports.push_back(e.path().filename().string());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("Kelvia_error_report_", 0), 0u) << reports[0];
  const std::string report = TextOf(root / "data" / "Kelvia" / "reports" / reports[0]);
  EXPECT_NE(report.find("Program: Boardwise"), std::string::npos) << report;
  EXPECT_NE(report.find("Signal: 11 SIGSEGV"), std::string::npos) << report;
  ASSERT_TRUE(fs::exists(work / reports[0]));
  EXPECT_EQ(TextOf(work / reports[0]), report);
  EXPECT_FALSE(fs::exists(work / "box-support.zip"));  // kept in the profile's folder while it ran

  // The next run tells where the report went and puts the project's support package beside it.
  ASSERT_EQ(Script("log next\n").status, 0);
  const auto entries = platform::zip::ListEntries((work / "box-support.zip").string());
  ASSERT_TRUE(entries);
  EXPECT_NE(std::find(entries->begin(), entries->end(), "box.Solver.hcb"), entries->end());
  const std::string told = "Message: Kelvia ran into a problem and needs to restart. We collected error information "
                           "from the memory into a crush dump file, " + reports[0] +
                           ", which was saved to your current project folder (" + work.string() + ").";
  EXPECT_NE(Log().find(told), std::string::npos) << Log();
  ASSERT_EQ(Script("log again\n").status, 0);
  EXPECT_EQ(Log().find(told), Log().rfind(told)) << "told once";
}

// Three projects, the middle one restarting from a file that is not there: completed, failed,
// completed, and the batch's end told.
TEST_F(Boardwise, ABatchOfThree) {
  CBatchList list;
  for (const char* name : {"one.hcb", "two.hcb", "three.hcb"}) {
    Fixture("steady-block.hcb", name);
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = (work / name).string();
    list.InsertItem(list.Count(), std::move(item));
  }
  list.Item(1).restart = 1;
  list.Item(1).SetRestartFile((work / "gone.fld").string());
  ASSERT_TRUE(list.WriteFile((work / "q.bqf").string()));

  const auto run = Script("batch q.bqf\n");
  ASSERT_EQ(run.status, 0) << Log();
  const std::string log = Log();
  const std::size_t first = log.find("Batch item 1: completed");
  const std::size_t second = log.find("Batch item 2: failed " + (work / "two.hcb").string() + " (Unable to start project");
  const std::size_t third = log.find("Batch item 3: completed");
  const std::size_t told = log.find("Message: Batch job has been completed");
  ASSERT_NE(first, std::string::npos) << log;
  ASSERT_NE(second, std::string::npos) << log;
  ASSERT_NE(third, std::string::npos) << log;
  ASSERT_NE(told, std::string::npos) << log;
  EXPECT_LT(told, first);  // told at the end of the batch, before the script lists the items
  for (const char* name : {"one.plt", "three.plt"}) EXPECT_TRUE(fs::exists(work / name)) << name;
  EXPECT_FALSE(fs::exists(work / "two.plt"));
  EXPECT_FALSE(RunFoldersLeft());
}

// The batch queue's form in a scripted run: two projects added in one choice land in reverse
// order, the queue saved as a file, started (both solved by the built solver, their plot files
// read back), saved again with the states and closed; the file read back holds the run.
TEST_F(Boardwise, ABatchQueueEditedSavedAndRunFromItsForm) {
  for (const char* name : {"one.hcb", "two.hcb"}) Fixture("steady-block.hcb", name);
  const std::string one = (work / "one.hcb").string(), two = (work / "two.hcb").string();
  // The choosers' answers are queued before the window opens (another line would close it).
  const auto run = Script("answer files \"" + two + "\" \"" + one + "\"\nanswer file q.bqf\ncommand 32770\n"
                          "press 10018\npress 32775\npress 32776\npress 32774\npress 2\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("Message: Batch job has been completed"), std::string::npos) << Log();
  CBatchList read;
  ASSERT_TRUE(read.ReadFile((work / "q.bqf").string()));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Item(0).modelFile, one);
  EXPECT_EQ(read.Item(1).modelFile, two);
  for (std::int32_t k = 0; k < 2; ++k) EXPECT_EQ(read.Item(k).state, CBatchItem::kCompleted) << k;
  for (const char* name : {"one.plt", "two.plt"}) {
    viewer::CPlot3DDoc plot;
    EXPECT_EQ(viewer::LoadPlotFile(plot, (work / name).string()), 0) << name;
  }
  EXPECT_FALSE(RunFoldersLeft());
}

// Stop's answers on a queue of two, given as the first item runs: "Skip" stops the first
// project's solver and goes on with the second, "Stop batch processing" stops the first and
// leaves the second waiting; the saved queue holds the states.
TEST_F(Boardwise, StopOnABatchOfTwoSkipsOrEndsAfterTheFirstItem) {
  for (const char* name : {"one.hcb", "two.hcb"}) Fixture("steady-block.hcb", name);
  const std::string one = (work / "one.hcb").string(), two = (work / "two.hcb").string();
  struct Case {
    const char* answer;
    std::int32_t second;
  };
  for (const Case& c : {Case{"2", CBatchItem::kCompleted}, Case{"3", CBatchItem::kWaiting}}) {
    const auto run = Script("answer files \"" + two + "\" \"" + one + "\"\nanswer file q.bqf\ncommand 32770\n"
                            "press 10018\nchoose 179 " + c.answer + "\npress 32776\npress 32775\npress 2\n");
    ASSERT_EQ(run.status, 0) << Log();
    CBatchList read;
    ASSERT_TRUE(read.ReadFile((work / "q.bqf").string())) << c.answer;
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Item(0).state, CBatchItem::kFailed) << c.answer;  // its solver stopped
    EXPECT_EQ(read.Item(1).state, c.second) << c.answer;
    EXPECT_FALSE(RunFoldersLeft());
  }
}

// A parametric study on a one-block box, two rows (the block's power 1, 2 and 3 W; its x size two
// values): six case projects, each with its values; the batch file read by the batch list with
// six items restarting from ".fld"; the page parsed by Python with a header and six rows. Then
// the batch runs all six in the built solver, and the block gets hotter with its power.
TEST_F(Boardwise, AParametricStudyWritesItsCasesAndTheBatchRunsThem) {
  Fixture("steady-block.hcb", "ex.hcb");
  double dx = 0;
  std::string sizes;
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "ex.hcb"));
    CNodeObj* block = doc.GetRoot()->GetInterior()->GetChildAt(0);
    ASSERT_NE(block, nullptr);
    block->SetName("Chip");
    ASSERT_EQ(block->GetParam(param_ids::kSizeX, dx), 1);
    ASSERT_TRUE(StoreDocumentToFile(doc, (work / "ex.hcb").string()));
    // The values in the current length unit, as a user types them.
    for (double f : {0.8, 1.0}) sizes += " " + common::FormatDouble(doc.app.Units().FromSICurrent(9, f * dx, false));
  }
  fs::create_directory(work / "out");
  const auto run = Script("open ex.hcb\nstudy parametrize row Interior/Chip Power 1 2 3\n"
                          "study parametrize row Interior/Chip \"dx Size\"" + sizes +
                          "\nstudy parametrize save out/ex-batch.bqf\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("6 of 6 case projects written"), std::string::npos) << Log();
  const fs::path out = fs::canonical(work / "out");
  for (int k = 0; k < 6; ++k) {
    CAppContext app;
    CKelviaDoc doc(app);
    ASSERT_TRUE(doc.OpenProject((out / ("ex-" + std::to_string(k + 1) + ".hcb")).string())) << k;
    CNodeObj* chip = FindNodeByPath(doc.GetRoot()->GetInterior(), "/Chip");
    ASSERT_NE(chip, nullptr);
    double power = 0, size = 0;
    chip->GetParam(param_ids::kPower, power);
    chip->GetParam(param_ids::kSizeX, size);
    EXPECT_EQ(power, 1.0 + k / 2) << k;
    EXPECT_NEAR(size, (k % 2 == 0 ? 0.8 : 1.0) * dx, 1e-9 * dx) << k;
  }
  CBatchList list;
  ASSERT_TRUE(list.ReadFile((out / "ex-batch.bqf").string()));
  ASSERT_EQ(list.Count(), 6);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(list.Item(k).modelFile, (out / ("ex-" + std::to_string(k + 1) + ".hcb")).string());
    EXPECT_EQ(list.Item(k).state, CBatchItem::kWaiting);
    EXPECT_EQ(list.Item(k).restart, 0);
    EXPECT_EQ(list.Item(k).restartFile, ".fld");
  }
  std::ofstream(work / "rows.py") << "import html.parser, sys\n"
                                     "class P(html.parser.HTMLParser):\n"
                                     "  rows = []\n"
                                     "  def handle_starttag(self, tag, a):\n"
                                     "    if tag == 'tr': self.rows.append([])\n"
                                     "    if tag == 'td': self.rows[-1].append('')\n"
                                     "  def handle_data(self, d):\n"
                                     "    if self.rows and self.rows[-1]: self.rows[-1][-1] += d.strip()\n"
                                     "p = P()\n"
                                     "p.feed(open(sys.argv[1]).read())\n"
                                     "for r in p.rows: print('|'.join(r))\n";
  ASSERT_EQ(std::system(("cd '" + work.string() + "' && /usr/bin/python3 rows.py out/ex-map.htm > rows.txt").c_str()), 0);
  std::istringstream rows(TextOf(work / "rows.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(rows, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 7u) << TextOf(work / "rows.txt");
  EXPECT_EQ(lines[0].rfind("File Name|ChipPower(", 0), 0u) << lines[0];
  EXPECT_EQ(lines[6], "ex-6.hcb|3|" + sizes.substr(sizes.rfind(' ') + 1));

  const auto batch = Script("batch out/ex-batch.bqf\n");
  ASSERT_EQ(batch.status, 0) << Log();
  std::vector<double> hottest;
  for (int k = 0; k < 6; ++k) {
    EXPECT_NE(Log().find("Batch item " + std::to_string(k + 1) + ": completed"), std::string::npos) << Log();
    viewer::CPlot3DDoc plot;
    ASSERT_EQ(viewer::LoadPlotFile(plot, (out / ("ex-" + std::to_string(k + 1) + ".plt")).string()), 0) << k;
    const auto* t = plot.FindScalarByName("T");
    ASSERT_NE(t, nullptr);
    double max = -1;
    for (const auto& c : plot.components)
      if (c->name() == "/Interior/Chip") max = c->FindExtremes(t).max;
    ASSERT_GT(max, 0) << k;
    hottest.push_back(max);
  }
  for (int k = 0; k + 2 < 6; ++k) EXPECT_GT(hottest[static_cast<std::size_t>(k + 2)], hottest[static_cast<std::size_t>(k)]) << k;
  EXPECT_FALSE(RunFoldersLeft());
}

// The optimisation centre's parametric study on the one-block box: three values of the block's
// power make three cases, each run by the built solver; the solver answers each case's request
// for the block's maximum temperature, and the result folder holds every case's project (with
// its power), fields and plot (read by the viewer's reader). A user's file in that folder stays,
// and the model's power is back as before once the study has ended.
TEST_F(Boardwise, AStudyOfThreeCasesRunsEachInTheSolver) {
  Fixture("steady-block.hcb", "ex.hcb");
  double before = 0;
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "ex.hcb"));
    CNodeObj* block = doc.GetRoot()->GetInterior()->GetChildAt(0);
    ASSERT_NE(block, nullptr);
    block->SetName("Chip");
    ASSERT_EQ(block->GetParam(param_ids::kPower, before), 1);
    ASSERT_TRUE(StoreDocumentToFile(doc, (work / "ex.hcb").string()));
  }
  const fs::path folder = work / "ex-Optimization";
  fs::create_directory(folder);
  std::ofstream(folder / "notes.txt") << "mine";
  std::ofstream(folder / "Case-7.plt") << "an old case's";
  const auto run = Script("open ex.hcb\nstudy row Interior/Chip Power 1 2 3\n"
                          "study objective Interior/Chip \"Max Temperature\" min\n"
                          "study map\nstudy start\nstudy wait 600\n"
                          "study expect case 1 solved\nstudy expect case 2 solved\nstudy expect case 3 solved\n"
                          "save after.hcb\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("Kept in the result folder: notes.txt"), std::string::npos) << Log();
  EXPECT_EQ(TextOf(folder / "notes.txt"), "mine");
  EXPECT_FALSE(fs::exists(folder / "Case-7.plt"));  // the study's own file of an older map
  std::vector<double> answered;
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "Case-" + std::to_string(k);
    CAppContext app;
    CKelviaDoc doc(app);
    ASSERT_TRUE(doc.OpenProject((folder / (name + ".hcb")).string())) << name;
    double power = 0;
    FindNodeByPath(doc.GetRoot()->GetInterior(), "/Chip")->GetParam(param_ids::kPower, power);
    EXPECT_EQ(power, static_cast<double>(k));
    EXPECT_TRUE(fs::is_regular_file(folder / (name + ".fld"))) << name;
    viewer::CPlot3DDoc plot;
    ASSERT_EQ(viewer::LoadPlotFile(plot, (folder / (name + ".plt")).string()), 0) << name;
    const auto* t = plot.FindScalarByName("T");
    ASSERT_NE(t, nullptr);
    double hottest = -1;
    for (const auto& c : plot.components)
      if (c->name() == "/Interior/Chip") hottest = c->FindExtremes(t).max;
    // The line the study logs for the case: its state and the solver's answer in the project's
    // temperature unit, with the digits of the single-precision answer and no more.
    const std::string line = "Study case " + name + ": solved, Max Temperature ";
    const std::size_t at = Log().find(line);
    ASSERT_NE(at, std::string::npos) << Log();
    const std::string said = Log().substr(at + line.size(), Log().find('\n', at) - at - line.size());
    const common::CUnitsTable& units = app.Units();
    const std::string unit = units.Category(unit_categories::kTemperature).CurrentUnit().name;
    ASSERT_FALSE(unit.empty());
    ASSERT_GT(said.size(), unit.size() + 1) << said;
    EXPECT_EQ(said.substr(said.size() - unit.size() - 1), " " + unit) << said;
    const std::string number = said.substr(0, said.size() - unit.size() - 1);
    EXPECT_LE(number.size(), 10u) << said;  // "435.96600341796875" no more
    const double value = units.ToSICurrent(unit_categories::kTemperature, std::stod(number), false);
    EXPECT_NEAR(value, hottest, 0.02 * (hottest - 273.15)) << name;
    answered.push_back(value);
  }
  EXPECT_NE(Log().find("Message: Parametric study completed"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Optimization completed"), std::string::npos) << Log();
  EXPECT_GT(answered[1], answered[0]);
  EXPECT_GT(answered[2], answered[1]);
  e2e::ProjectFile after;
  ASSERT_TRUE(after.Read(work / "after.hcb"));
  double power = 0;
  FindNodeByPath(after.GetRoot()->GetInterior(), "/Chip")->GetParam(param_ids::kPower, power);
  EXPECT_EQ(power, before);
  ASSERT_EQ(GetOptCenter(after).CaseCount(), 3);
  EXPECT_EQ(GetOptCenter(after).GetCase(2).state, kCaseSolved);
  EXPECT_NEAR(GetOptCenter(after).GetCase(2).objectives[0]->value, answered[2], 1e-4 * answered[2]);
  EXPECT_FALSE(RunFoldersLeft());
}

// An optimisation of the block's conductivity between 1 and 50 W/(m K), its maximum
// temperature minimised and its minimum temperature held above 0 K, runs the map and the
// search's cases in the built solver: the best case lies inside the bounds, is feasible and no
// worse than any case of the start sample, read back from the saved project. A bound the model
// refuses (a negative conductivity) stops the map with "Incorrect bounds".
TEST_F(Boardwise, AnOptimisationFindsItsBestCaseThroughTheSolver) {
  Fixture("steady-block.hcb", "ex.hcb");
  const auto run = Script("open ex.hcb\nstudy type optimisation\nstudy set cases 2\nstudy set precision 0.5\n"
                          "study row Interior/Hot \"Thermal Conductivity, x\" 1 50\n"
                          "study objective Interior/Hot \"Max Temperature\" min\n"
                          "study constraint Interior/Hot \"Min Temperature\" >= 0\n"
                          "study map\nstudy start\nstudy wait 600\nsave after.hcb\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("Building global map of 2 cases"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Optimization completed"), std::string::npos) << Log();
  e2e::ProjectFile after;
  ASSERT_TRUE(after.Read(work / "after.hcb"));
  const COptCenter& center = GetOptCenter(after);
  ASSERT_GT(center.CaseCount(), 2);
  ASSERT_GE(center.bestCase, 0);
  const COptCenterCase& best = center.GetCase(center.bestCase);
  EXPECT_EQ(best.state, kCaseSolved);
  EXPECT_EQ(best.penalty, 0.0);
  EXPECT_GE(best.params[0]->value, 1.0);
  EXPECT_LE(best.params[0]->value, 50.0);
  EXPECT_GT(best.constraints[0]->value, 0.0);
  EXPECT_GT(best.objectives[0]->value, 293.0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(center.GetCase(k).mapMember, 1);
    EXPECT_LE(best.total, center.GetCase(k).total) << k;
  }
  // The conductivity the model had before the study.
  double k_after = 0, k_before = 0;
  FindNodeByPath(after.GetRoot()->GetInterior(), "/Hot")->GetParam(param_ids::kConductivityX, k_after);
  {
    e2e::ProjectFile original;
    ASSERT_TRUE(original.Read(work / "ex.hcb"));
    FindNodeByPath(original.GetRoot()->GetInterior(), "/Hot")->GetParam(param_ids::kConductivityX, k_before);
  }
  EXPECT_EQ(k_after, k_before);
  EXPECT_FALSE(RunFoldersLeft());

  const auto refused = Script("open ex.hcb\nstudy type optimisation\nstudy row Interior/Hot \"Thermal Conductivity, x\" -1 10\n"
                              "study objective Interior/Hot \"Max Temperature\" min\nstudy map\n");
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(Log().find("Wrong Bound {Hot:Thermal Conductivity, x--1;}"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Incorrect bounds"), std::string::npos) << Log();
}

namespace boardwise_e2e_test {

// The bundled fan-cooled box on the generator's coarse preset, saved in `work` as "box.hcb".
void CoarseFanBox(const fs::path& work) {
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(fs::path(SOURCE_ROOT) / "examples" / "fan-box-project" / "fan-box.hcb"));
  doc.GetRoot()->GetObjectGrid()->GetSettings()->SetGridType(0);
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  ASSERT_TRUE(StoreDocumentToFile(doc, (work / "box.hcb").string()));
}

}  // namespace boardwise_e2e_test

// The fan's flow between 5 and 15 l/s, the hottest package's maximum temperature minimised and
// the fan's pressure held below a bound the upper flows exceed: the search ends on a feasible
// flow inside the bounds that is no worse than any case of the start sample, solving no flow
// twice, and the best case is read back from the saved project. A bound the fan refuses (a
// flow beyond any the fan may be given) stops the map with "Incorrect bounds".
TEST_F(Boardwise, AFansFlowIsOptimisedUnderAPressureBoundThroughTheSolver) {
  boardwise_e2e_test::CoarseFanBox(work);
  // The fan's pressure on this grid: about 0.37 Pa at 5 l/s, 1.3 at 10 and 3.2 at 15.
  constexpr double kLower = 0.005, kUpper = 0.015, kBound = 2.0;
#ifdef SUITE_SANITIZE_ADDRESS
  const std::string precision = "0.2";  // a coarser end: fewer of the slower runs
#else
  const std::string precision = "0.05";
#endif
  const auto run = Script("open box.hcb\nstudy type optimisation\nstudy set cases 2\nstudy set precision " + precision +
                          "\nstudy row \"Enclosure/X min/Fan\" \"Flow Rate\" 0.005 0.015\n"
                          "study objective Interior/U1 \"Max Temperature\" min\n"
                          "study constraint \"Enclosure/X min/Fan\" \"Max Pressure\" <= 2\n"
                          "study map\nstudy start\nstudy wait 600\nsave after.hcb\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("Optimization completed"), std::string::npos) << Log();
  e2e::ProjectFile after;
  ASSERT_TRUE(after.Read(work / "after.hcb"));
  const COptCenter& center = GetOptCenter(after);
  ASSERT_GT(center.CaseCount(), 2);
  ASSERT_GE(center.bestCase, 0);
  const COptCenterCase& best = center.GetCase(center.bestCase);
  const double flow = best.params[0]->value;
  EXPECT_EQ(best.state, kCaseSolved);
  EXPECT_GE(flow, kLower);
  EXPECT_LE(flow, kUpper);
  EXPECT_EQ(best.penalty, 0.0);
  EXPECT_LE(best.constraints[0]->value, kBound);
  EXPECT_GT(best.constraints[0]->value, 0.0);
  // The upper flow breaks the bound; the best is feasible and cooler than every feasible case
  // of the start sample.
  int feasible_in_sample = 0;
  for (int k = 0; k < 2; ++k) {
    const COptCenterCase& c = center.GetCase(k);
    EXPECT_EQ(c.mapMember, 1);
    EXPECT_EQ(c.state, kCaseSolved) << k;
    if (c.constraints[0]->value > kBound) continue;
    ++feasible_in_sample;
    EXPECT_LE(best.total, c.total) << k;
    EXPECT_LE(best.objectives[0]->value, c.objectives[0]->value) << k;
  }
  EXPECT_EQ(feasible_in_sample, 1);
  EXPECT_GT(center.GetCase(1).constraints[0]->value, kBound) << "the bound binds inside the range";
  // Each case was solved once, at a flow of its own.
  std::vector<double> flows;
  for (int k = 0; k < center.CaseCount(); ++k) flows.push_back(center.GetCase(k).params[0]->value);
  std::sort(flows.begin(), flows.end());
  for (std::size_t k = 1; k < flows.size(); ++k) EXPECT_GT(flows[k] - flows[k - 1], 1e-5 * flows[k]) << flows[k];
  std::size_t starts = 0;
  for (std::size_t at = Log().find(" starts\n"); at != std::string::npos; at = Log().find(" starts\n", at + 1)) ++starts;
  EXPECT_EQ(starts, flows.size()) << Log();
  // The model's flow is back as it was.
  double restored = 0;
  ASSERT_EQ(FindNodeByPath(after.GetRoot()->GetEnclosure(), "/X min/Fan")->GetParam(param_ids::kFlowRate, restored), 1);
  EXPECT_EQ(restored, 0.01);
  EXPECT_FALSE(RunFoldersLeft());

  const auto refused = Script("open box.hcb\nstudy type optimisation\nstudy row \"Enclosure/X min/Fan\" \"Flow Rate\" 0.005 20000\n"
                              "study objective Interior/U1 \"Max Temperature\" min\nstudy map\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(Log().find("Wrong Bound {Fan:Flow Rate-20000;}"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Incorrect bounds"), std::string::npos) << Log();
}

// A stop asked while the optimisation's first case runs stops its solver and ends the study with
// that case's end (solved, restartable from its fields, or failed when stopped before any were
// written); the rest stay pending, no search was started and no solver is left running.
TEST_F(Boardwise, AStoppedOptimisationEndsWithItsRunningCase) {
  Fixture("steady-block.hcb", "ex.hcb");
  const auto run = Script("open ex.hcb\nstudy type optimisation\nstudy set cases 3\n"
                          "study row Interior/Hot \"Thermal Conductivity, x\" 1 50\n"
                          "study objective Interior/Hot \"Max Temperature\" min\n"
                          "study map\nstudy start\nstudy stop\nstudy wait 600\n"
                          "study expect case 2 pending\nstudy expect case 3 pending\n");
  ASSERT_EQ(run.status, 0) << Log();
  bool ended = false;
  for (const char* state : {"solved", "restartable", "failed"})
    ended = ended || Log().find(std::string("Study case Case-1: ") + state) != std::string::npos;
  EXPECT_TRUE(ended) << Log();
  EXPECT_NE(Log().find("Message: Optimization completed"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Study case Case-2 starts"), std::string::npos) << Log();
  EXPECT_FALSE(RunFoldersLeft());
}

// A map of 200,000 combinations is refused with its count before anything is built.
TEST_F(Boardwise, AStudyMapBeyondTheLimitIsRefused) {
  Fixture("steady-block.hcb", "ex.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "ex.hcb"));
    doc.GetRoot()->GetInterior()->GetChildAt(0)->SetName("Chip");
    ASSERT_TRUE(StoreDocumentToFile(doc, (work / "ex.hcb").string()));
  }
  std::string powers, sizes;
  for (int i = 1; i <= 500; ++i) powers += " " + std::to_string(i);
  for (int i = 1; i <= 400; ++i) sizes += " " + std::to_string(i);
  const auto run = Script("open ex.hcb\nstudy row Interior/Chip Power" + powers + "\nstudy row Interior/Chip \"dx Size\"" +
                          sizes + "\nstudy map\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(Log().find("The case map would hold 200000 cases; at most 100000 are allowed."), std::string::npos) << Log();
  for (const auto& entry : fs::directory_iterator(work / "ex-Optimization"))
    ADD_FAILURE() << "built: " << entry.path();
}

// On the network the items wait for solver servers of other computers, which the suite does
// not have: the user is told, nothing runs, the run fails.
TEST_F(Boardwise, ANetworkBatchFindsNoServer) {
  CBatchList list;
  Fixture("steady-block.hcb", "one.hcb");
  auto item = std::make_unique<CBatchItem>();
  item->modelFile = (work / "one.hcb").string();
  list.InsertItem(0, std::move(item));
  ASSERT_TRUE(list.WriteFile((work / "q.bqf").string()));
  const auto run = Script("batch q.bqf network\n");
  EXPECT_EQ(run.status, 1) << Log();
  EXPECT_NE(Log().find("Could not find available servers"), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(work / "one.plt"));
  // No such mode: the script is refused before anything runs.
  EXPECT_EQ(Script("batch q.bqf somewhere\n").status, 2);
  EXPECT_FALSE(RunFoldersLeft());
}

// The elements file's SOLID records of one owner: their count and the volume of their cells on
// the grid file's lines.
struct Solids {
  std::size_t count = 0;
  double volume = 0;
};
Solids SolidsOf(const fs::path& elm, const fs::path& grd, const std::string& owner) {
  std::vector<double> lines[3];
  {
    std::ifstream in(grd);
    std::string line;
    int axis = -1;
    while (std::getline(in, line)) {
      if (line.rfind("#-", 0) == 0) {
        axis = line[2] == 'X' ? 0 : line[2] == 'Y' ? 1 : line[2] == 'Z' ? 2 : -1;
        if (axis < 0) break;
        std::getline(in, line);
        const int cells = std::stoi(line);
        for (int i = 0; i <= cells && std::getline(in, line); ++i) lines[axis].push_back(std::stod(line));
      }
    }
  }
  Solids out;
  std::ifstream in(elm);
  std::string line;
  while (std::getline(in, line)) {
    if (line != "SOLID") continue;
    std::string id, path, skip;
    std::getline(in, id);
    std::getline(in, path);
    std::getline(in, skip);
    if (path.find(owner) == std::string::npos) continue;
    ++out.count;
    double v = 1;
    for (int a = 0; a < 3; ++a) {
      std::getline(in, line);
      std::istringstream range(line);
      std::size_t b = 0, e = 0;
      range >> b >> e;
      if (b < 1 || e >= lines[a].size()) return {};
      v *= lines[a][e] - lines[a][b - 1];
    }
    out.volume += v;
  }
  return out;
}

// The fixed run imports "cube.stl" of its folder (10 mm at 5 mm, millimetres): a solid block of
// 1 cm at 5 mm beside "Comp1", its SOLID record in the set, which runs; a missing or cut file,
// or a body its saved project could not hold, adds nothing and the run still passes.
TEST_F(Boardwise, TheFixedRunImportsTheCubeOfItsFolder) {
  using namespace stl_testing;
  const std::string cube = BinaryStl(Box({5, 5, 5}, {15, 15, 15}));
  StlFacetArray far = Box({5, 5, 5}, {15, 15, 15});
  far[1].c.z = 1e35;
  const struct {
    const char* name;
    std::optional<std::string> bytes;
    bool imported;
  } cases[] = {{"no file", std::nullopt, false},
               {"cut file", cube.substr(0, cube.size() - 20), false},
               {"a corner at 1e35 mm", BinaryStl(far), false},
               {"cube", cube, true}};
  for (const auto& c : cases) {
    fs::remove(work / "cube.stl");
    if (c.bytes) WriteFile((work / "cube.stl").string(), *c.bytes);
    std::ofstream(work / "run.txt").close();
    const auto run = Run({"c", "run.txt"});
    ASSERT_EQ(run.status, 0) << c.name << run.out;
    const std::string json = TextOf(work / "tmp.json");
    EXPECT_NE(json.find("\"Comp1\""), std::string::npos) << c.name;
    EXPECT_EQ(json.find("\"cube\"") != std::string::npos, c.imported) << c.name;
    if (c.bytes == BinaryStl(far))
      EXPECT_NE(Log().find("The body cannot be imported: cube.stl, facet 2: Coordinate 1e+32"), std::string::npos)
          << Log();
    CAppContext app;
    CKelviaDoc doc(app);
    ASSERT_TRUE(doc.OpenProject((work / "tmp.hcc").string())) << c.name;
    CNodeObj* block = doc.GetRoot()->GetInterior()->FindChildByName("cube");
    const Solids solids = SolidsOf(work / "a.elm", work / "a.grd", "/Interior/cube");
    if (!c.imported) {
      EXPECT_EQ(block, nullptr) << c.name;
      EXPECT_EQ(solids.count, 0u) << c.name;
      continue;
    }
    ASSERT_NE(block, nullptr);
    CCompObj* comp = block->AsCompObj();
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetProps()->GetKind(), 0);  // a solid block
    double size[3];
    comp->GetSize(size);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(size[a], 0.01, 1e-9);
      EXPECT_NEAR(comp->GetTransform().Trans[static_cast<std::size_t>(a)], 0.005, 1e-9);
    }
    EXPECT_EQ(solids.count, 1u);
    EXPECT_NEAR(solids.volume, 1e-6, 1e-12);
    const auto solved = Solve(work, "a", true);
    EXPECT_EQ(solved.status, 0) << solved.out;
    EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
  }
}

// A detailed sphere (radius 10 mm, millimetres, blocks from 1 mm) imported by a script: its blocks are SOLID
// records whose cells hold the mesh's volume within 3 %, the set runs one pass, and the saved
// project opens with the same boxes and lines.
TEST_F(Boardwise, AScriptedSphereBecomesSolidsThatHoldItsVolume) {
  using namespace stl_testing;
  const StlFacetArray sphere = Icosphere(3, 10, {20, 15, 20});
  WriteFile((work / "sphere.stl").string(), BinaryStl(sphere));
  const double meshVolume = EnclosedVolume(sphere) * 1e-9;
  const auto run = Script("new\nimport stl sphere.stl unit mm kind 0 step 0.001\ngrid\nexport set\nsave p.hcb\n");
  ASSERT_EQ(run.status, 0) << Log();
  const Solids solids = SolidsOf(work / "set.elm", work / "set.grd", "/Assembly Object/sphere");
  ASSERT_GT(solids.count, 10u);
  EXPECT_NEAR(solids.volume / meshVolume, 1.0, 0.03);
  const auto solved = Solve(work, "set", true);
  EXPECT_EQ(solved.status, 0) << solved.out;

  auto layoutOf = [&](const char* file) {
    CAppContext app;
    CKelviaDoc doc(app);
    EXPECT_TRUE(doc.OpenProject((work / file).string())) << file;
    auto* group = dynamic_cast<CGroupObj*>(doc.GetRoot()->GetInterior()->FindChildByName("Assembly Object"));
    std::vector<double> flat;
    if (group == nullptr) return flat;
    auto* body = dynamic_cast<CImportObj*>(group->FindChildByName("sphere"));
    if (body == nullptr) return flat;
    for (const ApproxBox& b : body->Layout()->boxes) flat.insert(flat.end(), {b.lo[0], b.lo[1], b.lo[2], b.hi[0], b.hi[1], b.hi[2]});
    for (const auto& l : body->Layout()->gridLines) flat.insert(flat.end(), l.begin(), l.end());
    return flat;
  };
  const std::vector<double> saved = layoutOf("p.hcb");
  ASSERT_FALSE(saved.empty());
  ASSERT_EQ(Script("open p.hcb\nsave q.hcb\n").status, 0) << Log();
  EXPECT_EQ(layoutOf("q.hcb"), saved);
  // A file that is not there fails the line and is logged.
  EXPECT_EQ(Script("new\nimport stl missing.stl\n").status, 1);
  EXPECT_NE(Log().find("The STL file could not be read: missing.stl"), std::string::npos);
}

// "import dxf": a drawing's layer of a flat face and a layer of a sloping line become the group
// named after the file with a plate and a solid block at their extents, saved with the project
// and run by the solver; an unknown kind or a missing file fails the line.
TEST_F(Boardwise, AScriptedDrawingBecomesAPlateAndABlock) {
  std::ofstream(work / "outline.dxf")
      << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\nPLATE\n62\n1\n0\nLAYER\n2\nBLOCK\n"
         "62\n3\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
         "0\n3DFACE\n8\nPLATE\n10\n0.01\n20\n0.01\n30\n0.01\n11\n0.05\n21\n0.01\n31\n0.01\n"
         "12\n0.05\n22\n0.04\n32\n0.01\n13\n0.01\n23\n0.04\n33\n0.01\n"
         "0\nLINE\n8\nBLOCK\n10\n0.02\n20\n0.02\n30\n0.02\n11\n0.04\n21\n0.03\n31\n0.03\n0\nENDSEC\n0\nEOF\n";
  const auto run = Script("new\nimport dxf outline.dxf layers\ngrid\nexport set\nsave p.hcb\n");
  ASSERT_EQ(run.status, 0) << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcb"));
  CGroupObj* group = nullptr;
  CContainerObj* objects = doc.GetProjectObjects();
  for (std::int32_t i = 0; i < objects->GetChildCount(); ++i)
    if (objects->GetChildAt(i)->GetName() == "outline.dxf") group = objects->GetChildAt(i)->AsGroupObj();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetChildCount(), 2);
  struct Expected {
    const char* name;
    std::int32_t kind;
    std::array<double, 3> at, size;
  };
  for (const Expected& e : {Expected{"PLATE", kPropsPLT, {0.01, 0.01, 0.01}, {0.04, 0.03, 0}},
                            Expected{"BLOCK", kPropsSBL, {0.02, 0.02, 0.02}, {0.02, 0.01, 0.01}}}) {
    CCompObj* c = group->FindChildByName(e.name) ? group->FindChildByName(e.name)->AsCompObj() : nullptr;
    ASSERT_NE(c, nullptr) << e.name;
    EXPECT_EQ(c->GetProps()->GetKind(), e.kind) << e.name;
    double size[3];
    c->GetSize(size);
    for (int a = 0; a < 3; ++a) {
      // Placed in the group, which stands at the drawing's lowest corner.
      const std::size_t i = static_cast<std::size_t>(a);
      EXPECT_NEAR(group->GetTransform().Trans[i] + c->GetTransform().Trans[i], e.at[i], 1e-12) << e.name;
      EXPECT_NEAR(size[a], e.size[i], 1e-12) << e.name;
    }
  }
  const auto solved = Solve(work, "set", true);
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(Script("new\nimport dxf outline.dxf layers solid 3\n").status, 1);  // a plate is no volume
  EXPECT_EQ(Script("new\nimport dxf missing.dxf colours\n").status, 1);
}

// A round board 0.1 m across written through the STEP session in metres and imported from that
// file in metres: the module's mesh of it is round enough to be taken for a cylinder of the
// board's size (a fixed chord height made it a hexagon, which stayed an imported body).
TEST_F(Boardwise, ARoundBoardInMetresComesBackFromStepAsACylinder) {
  {
    std::string error;
    auto module = com::LoadedModule::Open(MESHFORD, &error);
    ASSERT_TRUE(module) << error;
    const auto begin = module->Function<ExportMeshfordBeginFn>("ExportMeshfordBegin");
    const auto object = module->Function<ExportMeshfordProcessObjectFn>("ExportMeshfordProcessObject");
    const auto end = module->Function<ExportMeshfordEndFn>("ExportMeshfordEnd");
    ASSERT_TRUE(begin && object && end);
    ASSERT_EQ(begin("disc"), 0);
    // Kind 3: the cylinder inscribed in the box, along z.
    ASSERT_EQ(object(0, 0, 3, "Disc", 0x808080, -0.05, -0.05, 0, 0.05, 0.05, 0.0016, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2),
              0);
    ASSERT_EQ(end((work / "disc.step").string().c_str(), "test", "test", "disc"), 0);
  }
  ASSERT_EQ(Script("new\nimport step disc.step unit m\nsave d.hcb\n").status, 0) << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "d.hcb"));
  auto* group = dynamic_cast<CGroupObj*>(doc.GetRoot()->GetInterior()->FindChildByName("Assembly Object"));
  ASSERT_NE(group, nullptr);
  CNodeObj* part = group->FindChildByName("Disc");
  ASSERT_NE(part, nullptr);
  CCompObj* disc = part->AsCompObj();
  ASSERT_NE(disc, nullptr);
  EXPECT_EQ(disc->GetGeometry()->GetGeomKind(), kGeomCylinder);
  double size[3];
  disc->GetSize(size);
  // The extent of the inscribed mesh: within 0.2 % of the diameter, so the area within 0.4 %.
  EXPECT_NEAR(size[0], 0.1, 2e-4);
  EXPECT_NEAR(size[1], 0.1, 2e-4);
  EXPECT_NEAR(size[2], 0.0016, 1e-6);
}

// The new project's board made round ("Cylindrical" in its dialog), 100 mm across and 1.6 mm
// thick, and exported by File > Export > STL and STEP: the STL file read by the STL import's
// reader holds its volume, so its disc's area, within 0.2 % (a 16-sided outline held 97.5 % of
// it); the STEP file carries its outline exactly, and the module's reader, meshing it again,
// gives the volume back within 0.5 %.
TEST_F(Boardwise, ARoundBoardExportsToStlAndStepWithItsDiscsArea) {
  const auto run = Script("new\ncurrent Interior/Comp-1\nedit\nchoose 11424 1\npress 1\nsize Interior/Comp-1 100 100 1.6\n"
                          "answer file r.stl\ncommand 32978\nanswer file r.step\ncommand 33014\n");
  ASSERT_EQ(run.status, 0) << Log();
  const double disc = std::numbers::pi * 50 * 50 * 1.6;  // mm^3, the new project's unit
  CStlImportData stl;
  ASSERT_TRUE(stl.ReadFile((work / "rComp-1-Board-Board.stl").string())) << Log();
  EXPECT_NEAR(EnclosedVolume(stl.facets) / disc, 1.0, 0.002);

  const std::vector<double> volumes = e2e::StepBodyVolumes(work / "r.step", work / "part.stl");
  EXPECT_NE(TextOf(work / "r.step").find("ELLIPSE('',#"), std::string::npos);
  EXPECT_NE(TextOf(work / "r.step").find(",50.,50.)"), std::string::npos);
  const auto board = std::find_if(volumes.begin(), volumes.end(), [&](double v) { return std::fabs(v / disc - 1) < 0.005; });
  EXPECT_NE(board, volumes.end()) << "volumes read back: " << ::testing::PrintToString(volumes);
}

// "import step": three boxes written through the STEP session become the parts "B0" to "B2",
// named after their products, each a Solid Block; a text file named ".step", or a broken STEP
// file, fails the line with the refusal and its reason in the log.
TEST_F(Boardwise, AScriptedStepFileBecomesItsParts) {
  {
    std::string error;
    auto module = com::LoadedModule::Open(MESHFORD, &error);
    ASSERT_TRUE(module) << error;
    const auto begin = module->Function<ExportMeshfordBeginFn>("ExportMeshfordBegin");
    const auto object = module->Function<ExportMeshfordProcessObjectFn>("ExportMeshfordProcessObject");
    const auto end = module->Function<ExportMeshfordEndFn>("ExportMeshfordEnd");
    ASSERT_TRUE(begin && object && end);
    ASSERT_EQ(begin("three"), 0);
    for (int i = 0; i < 3; ++i) {
      const double x = 0.03 * i;
      ASSERT_EQ(object(0, 0, 0, ("B" + std::to_string(i)).c_str(), 0x808080, x, 0.002, 0.002, x + 0.01, 0.012, 0.022, 0,
                       0, 0, 0, 0, 0, 0, 0, 0, 0, 2),
                0);
    }
    ASSERT_EQ(end((work / "three.step").string().c_str(), "test", "test", "three"), 0);
  }
  // The session takes metres and the module's parts keep those numbers: read in metres.
  ASSERT_EQ(Script("new\nimport step three.step unit m\nsave t.hcb\n").status, 0) << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "t.hcb"));
  auto* group = dynamic_cast<CGroupObj*>(doc.GetRoot()->GetInterior()->FindChildByName("Assembly Object"));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetChildCount(), 3);
  std::vector<double> xs;
  for (int i = 0; i < 3; ++i) {
    CNodeObj* part = group->FindChildByName("B" + std::to_string(i));
    ASSERT_NE(part, nullptr) << i;
    CCompObj* block = part->AsCompObj();
    ASSERT_NE(block, nullptr) << i;
    EXPECT_EQ(block->GetProps()->GetKind(), 0) << i;
    double size[3];
    block->GetSize(size);
    EXPECT_NEAR(size[0], 0.01, 1e-6) << i;
    EXPECT_NEAR(size[1], 0.01, 1e-6) << i;
    EXPECT_NEAR(size[2], 0.02, 1e-6) << i;
    xs.push_back(block->GetTransform().Trans[0]);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 0.0, 1e-6);
  EXPECT_NEAR(xs[2], 0.06, 1e-6);

  std::ofstream(work / ".step") << "not a STEP file\n";
  EXPECT_EQ(Script("new\nimport step .step\n").status, 1);
  EXPECT_NE(Log().find("Unable to import STEP file .step. Line 1: not a STEP exchange file"), std::string::npos)
      << Log();
  // A file whose translation meets a reference of the wrong kind (it crashed the program) fails
  // the line and the program ends normally.
  fs::copy_file(fs::path(FUZZ_SEEDS) / "step-import" / "repro" / "step-null-vector-1.step", work / "broken.step");
  const auto broken = Script("new\nimport step broken.step\n");
  EXPECT_EQ(broken.status, 1) << broken.out;
  EXPECT_NE(Log().find("Command 2: import step broken.step"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Result: failed"), std::string::npos) << Log();
}

// An STL file turned into STEP by the module (its faceted form) and that STEP file imported by a
// script give the body the STL file itself gives: the same boxes and grid lines in the saved
// projects. A faceted file whose loop names a point that is not there fails the line.
TEST_F(Boardwise, AnStlFileConvertedToStepImportsAsTheSameBody) {
  using namespace stl_testing;
  WriteFile((work / "sphere.stl").string(), BinaryStl(Icosphere(2, 10, {20, 15, 20})));
  {
    std::string error;
    auto module = com::LoadedModule::Open(MESHFORD, &error);
    ASSERT_TRUE(module) << error;
    const auto convert = module->Function<StlToMeshfordFn>("StlToMeshford");
    ASSERT_TRUE(convert);
    ASSERT_EQ(convert((work / "sphere.stl").string().c_str(), (work / "sphere.step").string().c_str()), 0);
  }
  EXPECT_NE(TextOf(work / "sphere.step").find("POLY_LOOP"), std::string::npos);
  ASSERT_EQ(Script("new\nimport stl sphere.stl unit mm step 0.001\nsave from-stl.hcb\n").status, 0) << Log();
  ASSERT_EQ(Script("new\nimport step sphere.step unit mm step 0.001\nsave from-step.hcb\n").status, 0) << Log();
  const auto layoutOf = [&](const char* file, const char* name) {
    CAppContext app;
    CKelviaDoc doc(app);
    EXPECT_TRUE(doc.OpenProject((work / file).string())) << file;
    auto* group = dynamic_cast<CGroupObj*>(doc.GetRoot()->GetInterior()->FindChildByName("Assembly Object"));
    std::vector<double> flat;
    if (group == nullptr || group->GetChildCount() != 1) return flat;
    auto* body = dynamic_cast<CImportObj*>(group->FindChildByName(name));
    if (body == nullptr) return flat;
    for (const ApproxBox& b : body->Layout()->boxes) flat.insert(flat.end(), {b.lo[0], b.lo[1], b.lo[2], b.hi[0], b.hi[1], b.hi[2]});
    for (const auto& l : body->Layout()->gridLines) flat.insert(flat.end(), l.begin(), l.end());
    return flat;
  };
  const std::vector<double> fromStl = layoutOf("from-stl.hcb", "sphere");
  ASSERT_GT(fromStl.size(), 60u);
  EXPECT_EQ(layoutOf("from-step.hcb", "sphere.step-0"), fromStl);

  std::string broken = TextOf(work / "sphere.step");
  const std::size_t loop = broken.find("POLY_LOOP('',(#");
  ASSERT_NE(loop, std::string::npos);
  broken.insert(loop + 15, "99999999,#");
  WriteFile((work / "broken.step").string(), broken);
  EXPECT_EQ(Script("new\nimport step broken.step\n").status, 1);
  EXPECT_NE(Log().find("Unable to import STEP file broken.step. Line "), std::string::npos) << Log();
  EXPECT_NE(Log().find("#99999999 is no record of the file."), std::string::npos) << Log();
}

// Clone Object through its row and the dialog's lines: three copies of a new heat source block along x, a
// second Apply replacing the first's copies, then the copies of another block gathered into a
// group; the saved project read back holds that tree.
TEST_F(Boardwise, ClonedBlocksReachTheSavedProject) {
  ASSERT_EQ(Script("new\ncommand 32832\ncommand 32786\nfield 10060 5\npress 10017\nfield 10060 3\nfield 10065 0\n"
                   "field 10067 0\npress 1\nsave c.hcb\n")
                .status,
            0)
      << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "c.hcb"));
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  const std::int32_t n = interior->GetChildCount();
  ASSERT_GE(n, 4);
  // The new block is the project's second component: its copies take the next free numbers.
  EXPECT_EQ(interior->GetChildAt(n - 4)->GetName(), "Comp-2");
  double size[3];
  interior->GetChildAt(n - 4)->GetSize(size);
  const auto x0 = interior->GetChildAt(n - 4)->GetTransform().Trans;
  for (int k = 1; k <= 3; ++k) {
    const CNodeObj* copy = interior->GetChildAt(n - 4 + k);
    EXPECT_EQ(copy->GetName(), "Comp-" + std::to_string(k + 2));
    EXPECT_NEAR(copy->GetTransform().Trans[0], x0[0] + k * size[0], 1e-9);
    EXPECT_EQ(copy->GetTransform().Trans[1], x0[1]);
    EXPECT_EQ(copy->GetTransform().Trans[2], x0[2]);
  }
  // Assembled: the group "Obj-1" where the block was, holding it first.
  ASSERT_EQ(Script("open c.hcb\ncurrent Interior/Comp-5\ncommand 32786\nfield 10060 2\ncheck 10752 1\npress 1\n"
                   "save d.hcb\n")
                .status,
            0)
      << Log();
  e2e::ProjectFile assembled;
  ASSERT_TRUE(assembled.Read(work / "d.hcb"));
  CNodeObj* group = FindNodeByPath(assembled.GetRoot()->GetInterior(), "/Obj-1");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->AsGroupObj()->GetChildCount(), 3);
  EXPECT_EQ(group->AsGroupObj()->GetChildAt(0)->GetName(), "Comp-5");
  EXPECT_EQ(group->AsGroupObj()->GetChildAt(2)->GetName(), "Comp-7");
  EXPECT_EQ(assembled.GetRoot()->GetInterior()->GetChildAt(n - 1), group);
}

// Rotate through its row and dialog lines: a quarter turn about z leaves the new block a box of
// swapped sizes at its origin, 30 degrees about x an imported body of twelve triangles under its
// name; the saved project read back holds both.
TEST_F(Boardwise, RotatedBlocksReachTheSavedProject) {
  ASSERT_EQ(Script("new\ncommand 32842\nsize Interior/Comp-2 10 20 30\ncommand 33083\ncheck 11545 1\nfield 11546 90\npress 1\n"
                   "command 32842\ncommand 33083\nfield 11542 30\npress 1\nsave r.hcb\n")
                .status,
            0)
      << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "r.hcb"));
  CNodeObj* box = FindNodeByPath(doc.GetRoot()->GetInterior(), "/Comp-2");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->AsCompObj(), nullptr);
  double size[3];
  box->GetSize(size);
  // 10 by 20 by 30 in the script's unit, turned: 20 by 10 by 30.
  EXPECT_GT(size[1], 0);
  EXPECT_NEAR(size[0] / size[1], 2.0, 1e-9);
  EXPECT_NEAR(size[2] / size[1], 3.0, 1e-9);
  auto* body = dynamic_cast<CImportObj*>(FindNodeByPath(doc.GetRoot()->GetInterior(), "/Comp-3"));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Layout()->faces.size(), 12u);
}

// Transform Local Triad through its row and dialog lines: the block's axes cycled to (z, x, y),
// its size with them, the space it occupies the same in the saved project as before.
TEST_F(Boardwise, ALocalTriadCycledKeepsTheBlocksSpaceInTheSavedProject) {
  ASSERT_EQ(Script("new\ncommand 32842\nsize Interior/Comp-2 10 20 30\nsave a.hcb\ncommand 33051\ncheck 11362 1\npress 1\n"
                   "save t.hcb\n")
                .status,
            0)
      << Log();
  CAppContext app;
  CKelviaDoc before(app), after(app);
  ASSERT_TRUE(before.OpenProject((work / "a.hcb").string()));
  ASSERT_TRUE(after.OpenProject((work / "t.hcb").string()));
  CNodeObj* was = FindNodeByPath(before.GetRoot()->GetInterior(), "/Comp-2");
  CNodeObj* is = FindNodeByPath(after.GetRoot()->GetInterior(), "/Comp-2");
  ASSERT_NE(was, nullptr);
  ASSERT_NE(is, nullptr);
  double size[3];
  is->GetSize(size);
  EXPECT_NEAR(size[1] / size[2], 0.5, 1e-9);
  EXPECT_NEAR(size[0] / size[2], 1.5, 1e-9);
  TBox3D a, b;
  was->GetBounds(a, CTransform{});
  is->GetBounds(b, CTransform{});
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(a.min(k), b.min(k), 1e-12) << k;
    EXPECT_NEAR(a.max(k), b.max(k), 1e-12) << k;
  }
  EXPECT_FALSE(was->GetTransform() == is->GetTransform());
}

// Convert to Resistor Model through its row and dialog lines on an assembled group of a powered
// block and a passive one: JEDEC resistances from the built package-resistance program, the
// block "<group>-2Resistor" before the kept, disabled group, in the saved project; Custom stores
// the typed values.
TEST_F(Boardwise, AGroupConvertedToAResistorModelReachesTheSavedProject) {
  const std::string group = "new\ncommand 32842\nparam Interior/Comp-2 Power 3\ncommand 32842\nsize Interior/Comp-3 10 20 5\n"
                            "select Interior/Comp-2\nselect Interior/Comp-3\ncommand 32785\ncommand 33029\n";
  ASSERT_EQ(Script(group + "check 11298 1\npress 1\nsave j.hcb\n").status, 0) << Log();
  ASSERT_EQ(Script(group + "check 11299 1\nfield 11290 3\nfield 11289 4\npress 1\nsave c.hcb\n").status, 0) << Log();
  for (const char* file : {"j.hcb", "c.hcb"}) {
    SCOPED_TRACE(file);
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / file));
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    CNodeObj* block = FindNodeByPath(interior, "/Obj-1-2Resistor");
    CNodeObj* kept = FindNodeByPath(interior, "/Obj-1");
    ASSERT_NE(block, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(interior->IndexOfChild(block) + 1, interior->IndexOfChild(kept));
    EXPECT_TRUE(kept->HasFlags(node_flags::kDisabled));
    auto* set = dynamic_cast<CProps_RES*>(block->AsCompObj()->GetProps());
    ASSERT_NE(set, nullptr);
    if (std::string(file) == "c.hcb") {
      EXPECT_DOUBLE_EQ(set->rJunctionBoard, 3);
      EXPECT_DOUBLE_EQ(set->rJunctionCase, 4);
    } else {
      // The program's answer, not the values a new resistor set starts with.
      EXPECT_GT(set->rJunctionBoard, 0);
      EXPECT_GT(set->rJunctionCase, 0);
      EXPECT_NE(set->rJunctionBoard, 5.0);
      EXPECT_NE(set->rJunctionCase, set->rJunctionBoard);
    }
  }
}

}  // namespace
}  // namespace modeller
