// The scripted run without a solver: which lines are commands, the exit status of a run, the
// log appended to and the fixed self-test's files read back by the project's own readers.
#include "modeller/app/script_run.hpp"

#include <gtest/gtest.h>

#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/solid_block.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/model-base/json_access.hpp"
#include "common/testing/temp_folder.hpp"
#include "modeller/checks/model_checks.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

TEST(ScriptLine, CommandsAndTheirArguments) {
  struct Case {
    std::string line;
    bool command;
    std::string name;
    std::vector<std::string> args;
    bool error;
  };
  const Case cases[] = {
      {"  # a comment", false, "", {}, false},
      {"   ", false, "", {}, false},
      {"open \"my dir/p \\\"1\\\".hcb\"", true, "open", {"my dir/p \"1\".hcb"}, false},
      {"OPEN p.hcb", true, "open", {"p.hcb"}, false},
      {"wait 120", true, "wait", {"120"}, false},
      {"expect outcome Converged", true, "expect", {"outcome", "Converged"}, false},
      {"expect file \"a b.tsk\"", true, "expect", {"file", "a b.tsk"}, false},
      {"log a \"free\" text", true, "log", {}, false},
      {"expect outcome finished", false, "", {}, true},
      {"expect colour red", false, "", {}, true},
      {"open", false, "", {}, true},
      {"open a b", false, "", {}, true},
      {"open \"unclosed", false, "", {}, true},
      {"grid now", false, "", {}, true},
      {"launch", false, "", {}, true},
      {"current Interior/Comp-1", true, "current", {"Interior/Comp-1"}, false},
      {"select \"Interior/A b\"", true, "select", {"Interior/A b"}, false},
      {"command 32842", true, "command", {"32842"}, false},
      {"answer Yes", true, "answer", {"Yes"}, false},
      {"answer file \"a b.csv\"", true, "answer", {"file", "a b.csv"}, false},
      {"answer files a.stl \"b c.stl\"", true, "answer", {"files", "a.stl", "b c.stl"}, false},
      {"answer files", false, "", {}, true},
      {"answer file a.stl b.stl", false, "", {}, true},
      {"answer material \"Ethylene glycol\"", true, "answer", {"material", "Ethylene glycol"}, false},
      {"answer material", false, "", {}, true},
      {"answer colour #1A2b3C", true, "answer", {"colour", "#1A2b3C"}, false},
      {"answer colour 1A2B3C", false, "", {}, true},
      {"answer colour #1A2B3G", false, "", {}, true},
      {"answer colour #1A2B3", false, "", {}, true},
      {"importwindow select 0 2", true, "importwindow", {"select", "0", "2"}, false},
      {"answer maybe", false, "", {}, true},
      {"answer yes no", false, "", {}, true},
      {"clipboard racks.txt", true, "clipboard", {"racks.txt"}, false},
      {"param Interior/U1 \"Thermal Conductivity, x\" 20",
       true,
       "param",
       {"Interior/U1", "Thermal Conductivity, x", "20"},
       false},
      {"param Interior/U1 Power", true, "param", {"Interior/U1", "Power"}, false},
      {"param Interior/U1", false, "", {}, true},
      {"size \"Interior/PCB 1\" 250 300 1.6", true, "size", {"Interior/PCB 1", "250", "300", "1.6"}, false},
      {"size Interior/PCB 250 300", false, "", {}, true},
      {"size Interior/PCB 250 wide 1.6", false, "", {}, true},
      {"size Interior/PCB 250 inf 1.6", false, "", {}, true},
      {"size Interior/PCB -250 300 1.6", false, "", {}, true},
      {"place Interior/U1 -40 1.6 6.5e1", true, "place", {"Interior/U1", "-40", "1.6", "6.5e1"}, false},
      {"place Interior/U1 40 1.6", false, "", {}, true},
      {"place Interior/U1 40 low 65", false, "", {}, true},
      {"place Interior/U1 40 nan 65", false, "", {}, true},
      {"rename Interior/Comp-2 \"U 1\"", true, "rename", {"Interior/Comp-2", "U 1"}, false},
      {"rename Interior/Comp-2", false, "", {}, true},
      {"press 1 refused 447", true, "press", {"1", "refused", "447"}, false},
      {"field 10471 \"1 2\"", true, "field", {"10471", "1 2"}, false},
      {"field 10471 1e9 refused 445", true, "field", {"10471", "1e9", "refused", "445"}, false},
      {"field 10471 1e9 refused", false, "", {}, true},
      {"field 10471 1e9 445", false, "", {}, true},
      {"press OK", false, "", {}, true},
      {"press 1 refused", false, "", {}, true},
      {"check 10753 2", false, "", {}, true},
      {"choose 10491 first", false, "", {}, true},
      {"table 11027", true, "table", {"11027"}, false},
      {"table 11027 20 150 80 120 refused 1489",
       true,
       "table",
       {"11027", "20", "150", "80", "120", "refused", "1489"},
       false},
      {"table 11027 20 150 80", false, "", {}, true},
      {"table 11027 20 nan", false, "", {}, true},
      {"table 11027 20 150 refused", false, "", {}, true},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto parsed = ParseScriptLine(c.line, 7, error);
    EXPECT_EQ(parsed.has_value(), c.command) << c.line;
    EXPECT_EQ(!error.empty(), c.error) << c.line;
    if (!parsed) continue;
    EXPECT_EQ(parsed->name, c.name) << c.line;
    EXPECT_EQ(parsed->args, c.args) << c.line;
    EXPECT_EQ(parsed->line, 7);
  }
}

std::string TextOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A run in a folder of its own, as the program runs it there.
struct ScriptFolder : ::testing::Test {
  ScriptFolder() : old(fs::current_path()) { fs::current_path(dir); }
  ~ScriptFolder() override { fs::current_path(old); }
  ScriptExit Run(const std::string& script_text, const char* name = "run.txt") {
    std::ofstream(name) << script_text;
    CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"));
    run_folder = app.RunFolderPath();
    app.runCommand = runCommand;
    const ScriptExit exit = RunScriptedTest(app, name);
    clipboard = app.clipboardText;
    return exit;
  }
  common::testing::TempFolder folder{"script-run-test-"};
  fs::path dir{folder.path()}, old;
  std::string run_folder, clipboard;
  std::function<ScriptCommandOutcome(int)> runCommand;
};

TEST_F(ScriptFolder, TheFixedSelfTestWritesItsFilesAndAppendsToTheLog) {
  ASSERT_EQ(Run(""), kScriptPassed);
  for (const char* f : {"a.tsk", "a.grd", "a.elm", "a.jex", "tmp.hcc", "tmp.json"}) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_FALSE(fs::exists("a.pcx"));
  EXPECT_FALSE(fs::exists(run_folder));
  const std::string json = TextOf("tmp.json");
  EXPECT_NE(json.find("\n    \""), std::string::npos);  // indented by 4
  EXPECT_NE(json.find("\"Comp1\""), std::string::npos);
  // The saved project reads back to the same JSON form.
  CAppContext other;
  CKelviaDoc back(other);
  ASSERT_TRUE(back.OpenProject("tmp.hcc"));
  common::Json again;
  back.ToJson(again);
  EXPECT_EQ(again.dump(4) + "\n", json);

  ASSERT_EQ(Run(""), kScriptPassed);
  const std::string log = TextOf("Kelvia.log");
  EXPECT_EQ(Count(log, "\tProcessing command line from file: run.txt\n"), 2u) << log;
}

TEST_F(ScriptFolder, ExitStatusesAndTheFirstFailureEndsTheRun) {
  EXPECT_EQ(Run("new\nlog before\nexpect file nowhere.txt\nlog after\n"), kScriptCommandFailed);
  std::string log = TextOf("Kelvia.log");
  EXPECT_NE(log.find("\tbefore\n"), std::string::npos);
  EXPECT_NE(log.find("Result: failed - no file nowhere.txt"), std::string::npos);
  EXPECT_EQ(log.find("\tafter\n"), std::string::npos);

  fs::remove("Kelvia.log");
  EXPECT_EQ(Run("new\n\n# fine\nlog x\nfly away\n"), kScriptUnreadable);
  log = TextOf("Kelvia.log");
  EXPECT_NE(log.find("Line 5 is no command: fly away"), std::string::npos) << log;
  EXPECT_EQ(log.find("Command 1"), std::string::npos);  // nothing ran

  CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"));
  EXPECT_EQ(RunScriptedTest(app, "missing.txt"), kScriptUnreadable);
  EXPECT_EQ(RunScriptedTest(app, dir.string()), kScriptUnreadable);

  fs::remove("Kelvia.log");
  EXPECT_EQ(Run("new\nsave \"p q.hcb\"\njson p.json\nexpect file \"p q.hcb\"\nstart\n"), kScriptCommandFailed);
  log = TextOf("Kelvia.log");
  EXPECT_NE(log.find("Command 5: start\n"), std::string::npos);
  EXPECT_NE(log.find("Result: failed - the solver did not start"), std::string::npos) << log;
}

// Numbered commands go through the program's table: unknown and disabled ones fail naming the
// number; answers wait for questions, and one left at the end fails the run; a file becomes the
// clipboard's text whole.
TEST_F(ScriptFolder, CommandsByNumberAnswersAndTheClipboard) {
  std::vector<int> ran;
  runCommand = [&ran](int id) {
    if (id == 1) return ScriptCommandOutcome::kDisabled;
    if (id != 32842) return ScriptCommandOutcome::kUnknown;
    ran.push_back(id);
    return ScriptCommandOutcome::kRan;
  };
  EXPECT_EQ(Run("command 32842\ncommand 1\ncommand 32842\n"), kScriptCommandFailed);
  EXPECT_EQ(ran, std::vector<int>{32842});
  EXPECT_NE(TextOf("Kelvia.log").find("Result: failed - the command 1 is disabled"), std::string::npos);
  EXPECT_EQ(Run("command 77\n"), kScriptCommandFailed);
  EXPECT_NE(TextOf("Kelvia.log").find("Result: failed - no command 77"), std::string::npos);

  fs::remove("Kelvia.log");
  EXPECT_EQ(Run("new\nanswer yes\n"), kScriptCommandFailed);
  EXPECT_NE(TextOf("Kelvia.log").find("1 answers left unused"), std::string::npos);
  EXPECT_EQ(Run("new\nanswer file p.hcb\n"), kScriptCommandFailed);

  const std::string table = "Rack\t1\t2\r\nlast\tcell";
  std::ofstream("racks.txt", std::ios::binary) << table;
  EXPECT_EQ(Run("clipboard racks.txt\n"), kScriptPassed);
  EXPECT_EQ(clipboard, table);
  EXPECT_EQ(Run("clipboard missing.txt\n"), kScriptCommandFailed);
}

// The current object and the selection by the path below the active container.
TEST_F(ScriptFolder, CurrentAndSelectByPath) {
  EXPECT_EQ(Run("new\ncurrent Interior\nselect Interior\n"), kScriptPassed) << TextOf("Kelvia.log");
  EXPECT_EQ(Run("new\ncurrent Interior/Nothing\n"), kScriptCommandFailed);
  EXPECT_NE(TextOf("Kelvia.log").find("Result: failed - no object Interior/Nothing"), std::string::npos);
}

// The parametric study's lines: each wrong one fails with its reason; a map above the limit is
// refused with its count and writes nothing.
TEST_F(ScriptFolder, StudyLinesRefuseWhatTheyCannotDo) {
  const std::pair<const char*, const char*> rows[] = {
      {"study parametrize row Interior/None Power 1", "no object Interior/None"},
      {"study parametrize row Interior/Comp1 Weight 1", "no property Weight"},
      {"study parametrize row Interior/Comp1 Power 1 x", "not a number: x"},
      {"study parametrize row Interior/Comp1 Power", "a row needs an object, a property and at least one value"},
      {"study parametrize save", "unknown study command"},
      {"study optimise now", "unknown study command"},
      {"study parametrize save s.bqf", "the study has no case"},
  };
  for (const auto& [line, why] : rows) {
    EXPECT_EQ(Run(std::string("selftest\nopen tmp.hcc\n") + line + "\n"), kScriptCommandFailed) << line;
    EXPECT_NE(TextOf("Kelvia.log").find(std::string("Result: failed - ") + why), std::string::npos) << line;
  }
  std::string many = "selftest\nopen tmp.hcc\n";
  for (int row = 0; row < 3; ++row) {
    many += "study parametrize row Interior/Comp1 Power";
    for (int v = 1; v <= (row == 0 ? 200 : 1000); ++v) many += " " + std::to_string(row == 2 ? v / 1000.0 + 1 : v);
    many += "\n";
  }
  EXPECT_EQ(Run(many + "study parametrize save s.bqf\n"), kScriptCommandFailed);
  EXPECT_NE(TextOf("Kelvia.log").find("The case map would hold 200000000 cases; at most 100000 are allowed."),
            std::string::npos);
  EXPECT_FALSE(fs::exists("s.bqf"));
  EXPECT_FALSE(fs::exists("tmp-1.hcb"));
}

// A property-set parameter by its listed name: read and set in the current unit, saved, and read
// back from the project by its own reader; names, values and parameters not offered fail.
TEST_F(ScriptFolder, ParametersByNameAreReadAndSet) {
  ASSERT_EQ(Run("selftest\nopen tmp.hcc\nparam Interior/Comp1 power 7.5\n"
                "param Interior/Comp1 \"Thermal Conductivity, x\" 20\nparam Interior/Comp1 Power\nsave p.hcc\n"),
            kScriptPassed)
      << TextOf("Kelvia.log");
  const std::string log = TextOf("Kelvia.log");
  EXPECT_NE(log.find("7.5 W"), std::string::npos) << log;
  CAppContext other;
  CKelviaDoc back(other);
  ASSERT_TRUE(back.OpenProject("p.hcc"));
  auto* comp = FindNodeByPath(back.GetRoot()->GetInterior(), "/Comp1")->AsCompObj();
  ASSERT_NE(comp, nullptr);
  double power = 0, k = 0;
  EXPECT_EQ(comp->GetParam(param_ids::kPower, power), 1);
  EXPECT_EQ(power, 7.5);
  EXPECT_EQ(comp->GetParam(param_ids::kConductivityX, k), 1);
  EXPECT_EQ(k, 20.0);

  const struct {
    const char* line;
    const char* why;
  } failures[] = {
      {"param Interior/Comp1 Colour 3", "has no parameter \"Colour\""},
      {"param Interior/Comp1 Power lots", "not a number: lots"},
      {"param Interior/Nothing Power 1", "no component Interior/Nothing"},
  };
  for (const auto& f : failures) {
    EXPECT_EQ(Run(std::string("selftest\nopen tmp.hcc\n") + f.line + "\n"), kScriptCommandFailed) << f.line;
    EXPECT_NE(TextOf("Kelvia.log").find(f.why), std::string::npos) << f.line;
  }
}

// A parameter outside its field's range is refused as the dialog refuses it, the limit in the
// unit shown (the power in kW); the run goes on, nothing of it is stored, and it ends with 2.
TEST_F(ScriptFolder, AParameterOutsideItsFieldsRangeIsRefusedWithTheLimit) {
  const struct {
    const char* line;
    const char* why;
  } refusals[] = {
      {"param Interior/Comp1 \"Thermal Conductivity, x\" -1", "Please enter a number greater than or equal to 0."},
      {"param Interior/Comp1 \"Thermal Conductivity, x\" 1e9", "Please enter a number less than or equal to 1e+07."},
      {"param Interior/Comp1 Power 1e15", "Please enter a number less than or equal to 1e+09."},
  };
  for (const auto& r : refusals) {
    EXPECT_EQ(Run(std::string("selftest\nopen tmp.hcc\n") + r.line + "\nsave p.hcc\n"), kScriptValueRefused) << r.line;
    const std::string log = TextOf("Kelvia.log");
    EXPECT_NE(log.find("Result: refused - "), std::string::npos) << log;
    EXPECT_NE(log.find(r.why), std::string::npos) << r.line << log;
    CAppContext other;
    CKelviaDoc back(other);
    ASSERT_TRUE(back.OpenProject("p.hcc")) << r.line;  // saved after the refusal, and it opens
    double k = 0;
    EXPECT_EQ(
        FindNodeByPath(back.GetRoot()->GetInterior(), "/Comp1")->AsCompObj()->GetParam(param_ids::kConductivityX, k),
        1);
    EXPECT_GE(k, 0);
    EXPECT_LE(k, 1e7);
  }
}

// The mode bar's position and name: placed in the current length unit (mm) relative to the
// container and renamed, as the saved project reads back; a line that cannot be done fails
// naming why.
TEST_F(ScriptFolder, PlaceAndRenameReachTheSavedProject) {
  ASSERT_EQ(Run("selftest\nopen tmp.hcc\nplace Interior/Comp1 10 -20 30\nrename Interior/Comp1 U7\nsave p.hcc\n"),
            kScriptPassed)
      << TextOf("Kelvia.log");
  CAppContext other;
  CKelviaDoc after(other);
  ASSERT_TRUE(after.OpenProject("p.hcc"));
  EXPECT_EQ(FindNodeByPath(after.GetRoot()->GetInterior(), "/Comp1"), nullptr);
  CNodeObj* moved = FindNodeByPath(after.GetRoot()->GetInterior(), "/U7");
  ASSERT_NE(moved, nullptr);
  const auto at = moved->Transform().Trans;
  EXPECT_NEAR(at[0], 0.010, 1e-12);
  EXPECT_NEAR(at[1], -0.020, 1e-12);
  EXPECT_NEAR(at[2], 0.030, 1e-12);

  const struct {
    const char* line;
    const char* why;
  } failures[] = {
      {"place Interior/Nothing 1 2 3", "Result: failed - no object Interior/Nothing"},
      {"rename Interior/Comp1 \"a/b\"", "Invalid name format"},
      {"rename Interior/Comp1 \" \"", "Result: failed - Interior/Comp1 cannot be named"},
  };
  for (const auto& f : failures) {
    EXPECT_EQ(Run(std::string("selftest\nopen tmp.hcc\n") + f.line + "\n"), kScriptCommandFailed) << f.line;
    EXPECT_NE(TextOf("Kelvia.log").find(f.why), std::string::npos) << f.line << TextOf("Kelvia.log");
  }
}

// A run of scripted edits is checked once: the places run no check, the export's check before
// it makes the findings of the model as it stands, and one more edit is checked when the script
// ends.
TEST_F(ScriptFolder, ARunOfEditsIsCheckedWhenItsFindingsAreReadOrTheScriptEnds) {
  std::ofstream("edits.txt") << "selftest\nopen tmp.hcc\nsize Interior/Comp1 5 5 5\nplace Interior/Comp1 10 2 10\n"
                                "place Interior/Comp1 12 2 10\nexport run/case\nplace Interior/Comp1 14 2 10\n";
  fs::create_directories("run");
  CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"));
  struct After {
    std::int64_t runs;
    bool waiting;
  };
  std::vector<After> after;
  ASSERT_EQ(RunScriptedTest(app, "edits.txt",
                            [&] {
                              CModelChecks& checks = app.Session().Checks();
                              after.push_back({checks.Runs(), checks.RunWaiting()});
                            }),
            kScriptPassed)
      << TextOf("Kelvia.log");
  ASSERT_EQ(after.size(), 7u);
  for (std::size_t line = 2; line < 5; ++line) {
    EXPECT_EQ(after[line].runs, after[1].runs) << line;
    EXPECT_TRUE(after[line].waiting) << line;
  }
  EXPECT_GT(after[5].runs, after[4].runs);
  EXPECT_FALSE(after[5].waiting);
  EXPECT_EQ(after[6].runs, after[5].runs);
  EXPECT_TRUE(after[6].waiting);
  EXPECT_FALSE(app.Session().Checks().RunWaiting());
  EXPECT_EQ(app.Session().Checks().Runs(), after[6].runs + 1);
}

// The block's dialog without a window: typed values stored in SI through one commit, read back
// from the saved project; a refused value fails its line with the message, or passes when the
// line expects it.
TEST_F(ScriptFolder, ThePropertyDialogOfABlockIsFilledAndPressed) {
  ASSERT_EQ(Run("selftest\nopen tmp.hcc\ncurrent Interior/Comp1\nedit\nfield 10471 20\nfield 11347 400\n"
                "press 10017\nfield 11347 500\npress 2\nsave p.hcc\n"),
            kScriptPassed)
      << TextOf("Kelvia.log");
  CAppContext other;
  CKelviaDoc back(other);
  ASSERT_TRUE(back.OpenProject("p.hcc"));
  auto* comp = FindNodeByPath(back.GetRoot()->GetInterior(), "/Comp1")->AsCompObj();
  ASSERT_NE(comp, nullptr);
  auto* block = dynamic_cast<CProps_SBL*>(comp->GetProps());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->conductivity[1], 20.0);  // isotropic: y follows x
  EXPECT_EQ(block->maxTemperature, 400.0);  // applied; the value typed after it was cancelled

  // Outside the field's range: refused where it is typed, the text before it kept.
  EXPECT_EQ(Run("selftest\nopen tmp.hcc\ncurrent Interior/Comp1\nedit\nfield 10471 -1 refused 441\npress 1\n"
                "edit\nfield 10471 1e9 refused 445\nfield 10471 3\npress 1\n"),
            kScriptPassed)
      << TextOf("Kelvia.log");
  EXPECT_EQ(Run("selftest\nopen tmp.hcc\ncurrent Interior/Comp1\nedit\nfield 10471 -1\npress 1\nsave p.hcc\n"),
            kScriptValueRefused);
  const std::string log = TextOf("Kelvia.log");
  EXPECT_NE(
      log.find("Result: refused - refused with 441 \"Please enter a number greater than or equal to 0.\" at 10471"),
      std::string::npos)
      << log;
  const std::size_t save = log.find("Command 7: save p.hcc");  // the run went on
  ASSERT_NE(save, std::string::npos) << log;
  EXPECT_EQ(log.find("Result: ", save), log.find("Result: passed", save)) << log;
  // A text that is no number is left to OK, as the window leaves it.
  EXPECT_EQ(Run("selftest\nopen tmp.hcc\ncurrent Interior/Comp1\nedit\nfield 10471 lots\npress 1 refused 515\n"),
            kScriptPassed)
      << TextOf("Kelvia.log");
  EXPECT_EQ(Run("selftest\nopen tmp.hcc\ncurrent Interior/Comp1\nedit\nfield 10471 3 refused 445\n"),
            kScriptCommandFailed);
  EXPECT_NE(TextOf("Kelvia.log").find("not refused"), std::string::npos);
  EXPECT_EQ(Run("selftest\nopen tmp.hcc\nfield 10471 1\n"), kScriptCommandFailed);  // no dialog open
  EXPECT_NE(TextOf("Kelvia.log").find("no dialog is open"), std::string::npos);
}

// Stored values that fail their check at the opening are logged by a scripted `edit`, as the
// window says them; the dialog stays open on them.
TEST_F(ScriptFolder, AnEditWhoseStoredValuesFailLogsTheirMessage) {
  {
    CAppContext context;
    CKelviaDoc doc(context);
    doc.InitNewDocument();
    Ref<CCompObj> region(CreateCompObj(kPropsRGN, kGeomBox));
    region->Release();
    region->SetName("Region");
    dynamic_cast<CProps_RGN*>(region->GetProps())->initialTemperature = 0;
    doc.GetRoot()->GetInterior()->AddChild(region.get());
    ASSERT_TRUE(doc.SaveProject((dir / "region.hcb").string()));
  }
  ASSERT_EQ(Run("open region.hcb\ncurrent Interior/Region\nedit\npress 2\n"), kScriptPassed) << TextOf("Kelvia.log");
  EXPECT_NE(TextOf("Kelvia.log").find("Refused at opening: Please enter a number greater than 0."), std::string::npos)
      << TextOf("Kelvia.log");
  // A block whose values pass adds nothing of the kind to the log.
  const auto said = [] {
    const std::string log = TextOf("Kelvia.log");
    std::size_t n = 0;
    for (std::size_t at = log.find("Refused at opening"); at != std::string::npos; at = log.find("Refused at opening", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(said(), 1u);
  ASSERT_EQ(Run("selftest\nopen tmp.hcc\ncurrent Interior/Comp1\nedit\npress 2\n"), kScriptPassed);
  EXPECT_EQ(said(), 1u);
}

// The table dialog as a dialog of its own: "T Curve" (11028) opens it, its lines fill the grid
// (10267), its OK refuses a point below 0 K and then hands the table to the block's dialog; a
// second opening through "Edit Table..." (41027) emptied and cancelled changes nothing.
TEST_F(ScriptFolder, TheTableDialogOpensFromTCurveAndItsOkReachesTheSavedBlock) {
  ASSERT_EQ(Run("selftest\nopen tmp.hcc\ncurrent Interior/Comp1\nedit\npress 11028\ntable 10267 -5 10 300 20\n"
                "press 1 refused 1489\ntable 10267 400 10 300 20\npress 1\npress 41027\npress 10266\npress 2\n"
                "press 1\nsave p.hcc\n"),
            kScriptPassed)
      << TextOf("Kelvia.log");
  CAppContext other;
  CKelviaDoc back(other);
  ASSERT_TRUE(back.OpenProject("p.hcc"));
  auto* comp = FindNodeByPath(back.GetRoot()->GetInterior(), "/Comp1")->AsCompObj();
  ASSERT_NE(comp, nullptr);
  auto* block = dynamic_cast<CProps_SBL*>(comp->GetProps());
  ASSERT_NE(block, nullptr);
  ASSERT_TRUE(block->conductivityCurve.IsDependent());
  const CPieceLinearFunc& k = *block->conductivityCurve.GetFunction();
  ASSERT_EQ(k.GetCount(), 2);
  EXPECT_EQ(k.At(0), (TPlfPoint{300, 20}));
  EXPECT_EQ(k.At(1), (TPlfPoint{400, 10}));
}

// The block's power kinds through its dialog's lines: Joule Heating from the popup, its current
// through the Joule dialog; the saved block's heat source holds both.
TEST_F(ScriptFolder, ABlocksPowerKindAndJouleCurrentFromItsDialogAreSaved) {
  ASSERT_EQ(Run("selftest\nopen tmp.hcc\ncurrent Interior/Comp1\nedit\nmenu 33066\npress 11302\npress 11458\n"
                "field 11428 2.5\npress 1\npress 1\nsave p.hcc\n"),
            kScriptPassed)
      << TextOf("Kelvia.log");
  CAppContext other;
  CKelviaDoc back(other);
  ASSERT_TRUE(back.OpenProject("p.hcc"));
  auto* block = dynamic_cast<CProps_SBL*>(FindNodeByPath(back.GetRoot()->GetInterior(), "/Comp1")->AsCompObj()->GetProps());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->heatSource->powerMode, CProps_HSx::kJoule);
  EXPECT_EQ(block->heatSource->current, 2.5);
}

}  // namespace
}  // namespace modeller
