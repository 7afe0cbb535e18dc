#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/studies/case_map_list.hpp"
#include "modeller/forms/studies/opt_center_form.hpp"
#include "modeller/forms/studies/opt_center_ids.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/studies/cmd_parameter.hpp"
#include "modeller/studies/opt_center.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/study_kinds.hpp"

namespace modeller {
namespace opt_center_form_test {

using doc_testing::DocFixture;
namespace oc = opt_center_controls;
constexpr int kMethodPage = COptCenterDlgForm::kMethodPage, kTaskPage = COptCenterDlgForm::kTaskPage;

// A new project with its study, and a sheet over it opened on a chosen page.
struct World {
  World() {
    RegisterStudyKinds();  // the project's parameter library, also when this file runs alone
    f.app.Preferences().undoDepth = 10;
    f.doc.InitNewDocument();
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
  }
  std::unique_ptr<COptCenterDlgForm> Open(int page = kMethodPage) {
    f.app.Dialogs().KeepPage(COptCenterDlgForm::kMemoryName, page);
    SheetHost host{.doc = &f.doc, .units = &f.app.Units(), .prompt = &prompt};
    auto form = std::make_unique<COptCenterDlgForm>(f.doc, center, host, runs, [this] { return chosen; });
    form->Open();
    return form;
  }
  // Cases "Case-1".."Case-n" of the study, waiting.
  void AddCases(int n) {
    for (int i = 0; i < n; ++i) {
      auto c = std::make_unique<COptCenterCase>();
      c->name = DefaultCaseName(i);
      c->state = 1;
      center.AddCase(std::move(c));
    }
    center.settingsChanged = 0;
  }
  // A block "Chip" in the model, for the entry pages.
  CNodeObj* AddChip() { return doc_testing::AddComp(f.doc, kPropsSBL, kGeomBox, "Chip"); }
  DocFixture f;
  COptCenter center;
  OptCenterRuns runs;
  std::vector<CNodeObj*> chosen;
  common::ScriptedPrompt prompt;
};

// A temporary folder, gone with the test.
struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "optcentre-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// Each refused value keeps the sheet open with its message at its field, and nothing of the
// page reaches the study or the settings.
TEST(OptCenterForm, StudyTypeRefusesValuesOutsideTheirLimitsInOrder) {
  struct Case {
    int field;
    const char* text;
    int message;
  };
  const Case cases[] = {
      {oc::kIterations, "0", 443},       {oc::kConvergence, "-0.1", 441}, {oc::kConvergence, "x", 515},
      {oc::kThreshold, "0.2", 445},      {oc::kThreshold, "1e-8", 441},   {oc::kCasesPerParameter, "-1", 441},
      {oc::kOptPrecision, "0", 443},     {oc::kOptPrecision, "1.5", 445}, {oc::kIterations, "2.5", 0},  // the integer conversion's own text
  };
  for (const Case& c : cases) {
    World w;
    w.center.studyType = 1;
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(c.field, c.text));
    ASSERT_TRUE(form->SetText(oc::kCasesPerParameter == c.field ? oc::kIterations : oc::kCasesPerParameter,
                              oc::kCasesPerParameter == c.field ? "77" : "9"));
    const PressOutcome out = form->Press(oc::kClose);
    ASSERT_TRUE(out.refusal.has_value()) << c.text;
    EXPECT_EQ(out.refusal->message, c.message) << c.text;
    EXPECT_EQ(out.refusal->control, c.field) << c.text;
    EXPECT_FALSE(form->Closed());
    EXPECT_EQ(w.center.casesPerParameter, 5) << c.text;
    EXPECT_EQ(w.f.doc.GetSolverSettings()->maxIterations, 500) << c.text;
  }
}

// The threshold's limits are inside; the close writes each value where the study and the
// solver read it, in one undo step.
TEST(OptCenterForm, CloseStoresEveryValueAtItsOwnerAndUndoesInOneStep) {
  for (const char* threshold : {"1e-7", "0.1"}) {
    World w;
    w.center.studyType = 1;
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(oc::kIterations, "120"));
    ASSERT_TRUE(form->SetText(oc::kConvergence, "0.002"));
    ASSERT_TRUE(form->SetText(oc::kUnconverged, "0.05"));
    ASSERT_TRUE(form->SetText(oc::kThreshold, threshold));
    ASSERT_TRUE(form->SetText(oc::kCasesPerParameter, "7"));
    ASSERT_TRUE(form->SetText(oc::kOptPrecision, "0.5"));
    ASSERT_FALSE(form->SetCheck(oc::kFixAutomatically, false));
    const std::int32_t before = w.f.doc.UndoPosition();
    const PressOutcome out = form->Press(oc::kClose);
    ASSERT_FALSE(out.refusal.has_value()) << out.refusal->text;
    EXPECT_TRUE(form->Closed());
    EXPECT_EQ(w.f.doc.GetSolverSettings()->maxIterations, 120);
    EXPECT_DOUBLE_EQ(w.f.doc.GetSolverSettings()->convergencePrecision, 0.002);
    EXPECT_DOUBLE_EQ(w.f.doc.GetProjectSettings()->closeSpacingThreshold, std::stod(threshold));
    EXPECT_DOUBLE_EQ(w.center.unconvergedPrecision, 0.05);
    EXPECT_EQ(w.center.casesPerParameter, 7);
    EXPECT_DOUBLE_EQ(w.center.optimisationPrecision, 0.5);
    EXPECT_EQ(w.center.fixAutomatically, 0);
    EXPECT_TRUE(w.f.doc.IsModified());
    EXPECT_EQ(w.f.doc.UndoPosition(), before + 1);
    ASSERT_TRUE(w.f.doc.Undo(false));
    EXPECT_EQ(w.f.doc.GetSolverSettings()->maxIterations, 500);
  }
}

// Looking through the pages and closing changes nothing: no undo step, the project unmodified;
// one value changed is stored and marks it.
TEST(OptCenterForm, AnUnchangedCloseLeavesTheProjectUnmodified) {
  World w;
  {
    auto form = w.Open();
    ASSERT_FALSE(form->Choose(sheet_controls::kTabs, COptCenterDlgForm::kObjectivePage));  // leaving Study Type
    ASSERT_FALSE(form->Choose(sheet_controls::kTabs, kMethodPage));
    const std::int32_t before = w.f.doc.UndoPosition();
    ASSERT_FALSE(form->Press(oc::kClose).refusal.has_value());
    EXPECT_TRUE(form->Closed());
    EXPECT_FALSE(w.f.doc.IsModified());
    EXPECT_EQ(w.f.doc.UndoPosition(), before);
  }
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(oc::kIterations, "321"));
  ASSERT_FALSE(form->Press(oc::kClose).refusal.has_value());
  EXPECT_EQ(w.f.doc.GetSolverSettings()->maxIterations, 321);
  EXPECT_TRUE(w.f.doc.IsModified());
}

// A study type click takes the page first: with the iterations at 0 it is refused (443 with 0)
// and the type stays; with good values the type reaches the study at once and the optimisation
// options follow it.
TEST(OptCenterForm, StudyTypeClickGoesToTheStudyOnlyWhenThePageIsAccepted) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Control(oc::kCasesPerParameter)->enabled);
  ASSERT_TRUE(form->SetText(oc::kIterations, "0"));
  const Check refused = form->SetCheck(oc::kOptimisation, true);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->message, 443);
  EXPECT_NE(refused->text.find('0'), std::string::npos);
  EXPECT_EQ(w.center.studyType, 0);
  EXPECT_EQ(form->Control(oc::kParametric)->value, 1);
  EXPECT_EQ(form->Control(oc::kOptimisation)->value, 0);
  ASSERT_TRUE(form->SetText(oc::kIterations, "50"));
  ASSERT_FALSE(form->SetCheck(oc::kOptimisation, true));
  EXPECT_EQ(w.center.studyType, 1);
  EXPECT_EQ(form->Control(oc::kParametric)->value, 0);
  EXPECT_TRUE(form->Control(oc::kCasesPerParameter)->enabled);
  EXPECT_TRUE(form->Control(oc::kOptPrecision)->enabled);
}

// Only switching the cases per parameter on or off changes the map the study would build.
TEST(OptCenterForm, CasesPerParameterMarksTheMapOutOfDateOnlyAcrossZero) {
  struct Case {
    std::int32_t from;
    const char* to;
    bool current;
  };
  for (const Case& c : {Case{5, "6", true}, Case{5, "0", false}, Case{0, "5", false}}) {
    World w;
    w.center.casesPerParameter = c.from;
    w.center.studyType = 1;
    w.center.settingsChanged = 0;
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(oc::kCasesPerParameter, c.to));
    ASSERT_FALSE(form->Press(oc::kClose).refusal.has_value());
    EXPECT_EQ(w.center.IsCaseMapCurrent(), c.current) << c.from << " to " << c.to;
  }
}

// Leaving the Study Type page commits it: the Case Map page builds with the values typed.
TEST(OptCenterForm, LeavingStudyTypeCommitsItForTheOtherPages) {
  World w;
  w.center.studyType = 1;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(oc::kCasesPerParameter, "3"));
  ASSERT_TRUE(form->SelectPage(kTaskPage));
  EXPECT_EQ(w.center.casesPerParameter, 3);
  ASSERT_TRUE(form->SelectPage(kMethodPage));
  ASSERT_TRUE(form->SetText(oc::kIterations, "0"));
  EXPECT_FALSE(form->SelectPage(kTaskPage));
  EXPECT_EQ(form->ActivePage(), kMethodPage);
}

// While a study runs the sheet stays open (649) and the Case Map page cannot be left; the end
// of the run gives back Start and Network, and the close then goes through.
TEST(OptCenterForm, ARunningStudyKeepsTheSheetOpenUntilItsEnd) {
  World w;
  w.AddCases(2);
  // Each case's run starts and runs until the test ends the study.
  struct Host : IStudyRunHost {
    bool StartCaseRun(const std::string&) override { return true; }
    void SetStudyRunning(bool, const std::string&) override {}
    void Tell(const std::string&) override {}
  } host;
  int stops = 0;
  w.runs.start = [&w, &host](std::string&) { return w.center.StartStudy(w.f.doc, host); };
  w.runs.stop = [&stops] { ++stops; };
  auto form = w.Open(kTaskPage);
  EXPECT_EQ(form->ActivePage(), kTaskPage);
  EXPECT_TRUE(form->Control(oc::kStart)->enabled);
  EXPECT_FALSE(form->Control(oc::kStop)->enabled);
  ASSERT_FALSE(form->Press(oc::kStart).refusal.has_value());
  ASSERT_TRUE(w.center.IsStudyRunning());
  EXPECT_FALSE(form->Control(oc::kStart)->enabled);
  EXPECT_FALSE(form->Control(oc::kNetwork)->enabled);
  EXPECT_TRUE(form->Control(oc::kStop)->enabled);
  PressOutcome out = form->Press(oc::kClose);
  ASSERT_TRUE(out.refusal.has_value());
  EXPECT_EQ(out.refusal->message, 649);
  EXPECT_EQ(out.refusal->text, "You should stop optimization processing first.");
  EXPECT_FALSE(form->Closed());
  EXPECT_FALSE(form->SelectPage(kMethodPage));
  // Build Map while running stops, as Stop does.
  ASSERT_FALSE(form->Press(oc::kBuildMap).refusal.has_value());
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(w.center.stopped, 1);
  w.center.StopStudy();
  form->ShowCaseProgress(0, -1);
  EXPECT_TRUE(form->Control(oc::kStart)->enabled);
  EXPECT_TRUE(form->Control(oc::kNetwork)->enabled);
  EXPECT_FALSE(form->Control(oc::kStop)->enabled);
  out = form->Press(oc::kClose);
  EXPECT_FALSE(out.refusal.has_value());
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(w.f.app.Dialogs().Page(COptCenterDlgForm::kMemoryName), kTaskPage);
}

// A study that ended under the sheet without its notice (a scripted run's wait) ends the page's
// run at the next button: the close goes through.
TEST(OptCenterForm, AStudyThatEndedUnseenLetsTheSheetClose) {
  World w;
  w.AddCases(1);
  w.runs.start = [](std::string&) { return true; };  // started, and over before the next look
  auto form = w.Open(kTaskPage);
  ASSERT_FALSE(form->Press(oc::kStart).refusal.has_value());
  EXPECT_TRUE(form->TaskPage().IsRunning());
  EXPECT_FALSE(form->Press(oc::kClose).refusal.has_value());
  EXPECT_TRUE(form->Closed());
}

// A parametric study with nothing waiting or restartable starts nothing.
TEST(OptCenterForm, StartWithoutWaitingCasesDoesNothing) {
  World w;
  w.AddCases(2);
  for (int i = 0; i < 2; ++i) w.center.GetCase(i).state = 2;
  int starts = 0;
  w.runs.start = [&starts](std::string&) { return ++starts > 0; };
  auto form = w.Open(kTaskPage);
  ASSERT_FALSE(form->Press(oc::kStart).refusal.has_value());
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(form->Control(oc::kStart)->enabled);
  EXPECT_FALSE(form->TaskPage().IsRunning());
}

// View Case used to start the program through the shell with the path quoted into one command
// text: a path holding a quote and a command ran that command. The program now gets the path as
// one argument of its own; a stand-in program records what it was given.
TEST(OptCenterForm, ViewCaseHandsTheCasePathOverAsOneArgument) {
  TempFolder tmp;
  const std::filesystem::path folder = tmp.path / "it's \"odd\" $(touch pwned); x";
  const std::string project = (folder / "study.hcb").string();
  std::filesystem::create_directories(OptResultFolderOf(project));
  const std::string case_project = OptResultFolderOf(project) + "Case-2.hcb";
  std::ofstream(case_project) << "x";
  const std::string record = (tmp.path / "argument.txt").string();
  const std::string program = (tmp.path / "boardwise").string();
  std::ofstream(program) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record << "'\n";
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);

  World w;
  w.AddCases(2);
  w.runs.projectPath = project;
  w.runs.programFile = program;
  platform::ChildProcess child;
  std::string error;
  w.runs.launch = [&child, &error](const platform::LaunchOptions& launch) { return child.Launch(launch, error); };
  auto form = w.Open(kTaskPage);
  EXPECT_FALSE(form->Control(oc::kViewCase)->enabled);
  ASSERT_FALSE(form->Choose(oc::kCaseList, 0));  // Case-1 has no project
  EXPECT_FALSE(form->Control(oc::kViewCase)->enabled);
  ASSERT_FALSE(form->Choose(oc::kCaseList, 1));
  EXPECT_TRUE(form->Control(oc::kViewCase)->enabled);
  ASSERT_FALSE(form->Press(oc::kViewCase).refusal.has_value());
  ASSERT_TRUE(child.Started()) << error;
  ASSERT_TRUE(child.Reap().has_value());
  std::ifstream in(record);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1|" + case_project);
  EXPECT_FALSE(std::filesystem::exists(tmp.path / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

// View Plot asks the viewer for the case's results only when there is a viewer and a file.
TEST(OptCenterForm, ViewPlotOpensTheCasesResultsInTheViewer) {
  TempFolder tmp;
  const std::string project = (tmp.path / "box.hcb").string();
  std::filesystem::create_directories(OptResultFolderOf(project));
  std::ofstream(OptResultFolderOf(project) + "Case-1.plt") << "x";
  for (const char* viewer : {"", "/opt/vistrane"}) {
    World w;
    w.AddCases(1);
    w.runs.projectPath = project;
    w.runs.viewer = viewer;
    std::vector<std::string> opened;
    w.runs.openInViewer = [&opened](const std::string& file) {
      opened.push_back(file);
      return true;
    };
    auto form = w.Open(kTaskPage);
    ASSERT_FALSE(form->Choose(oc::kCaseList, 0));
    EXPECT_EQ(form->Control(oc::kViewPlot)->enabled, *viewer != '\0');
    ASSERT_FALSE(form->Press(oc::kViewPlot).refusal.has_value());
    EXPECT_EQ(opened, *viewer != '\0' ? std::vector<std::string>{OptResultFolderOf(project) + "Case-1.plt"}
                                      : std::vector<std::string>{});
  }
}

// Copy puts the header and one line a case on the clipboard and says so; a solved case's row
// takes its values from the centre's notice.
TEST(OptCenterForm, CopyPutsTheListOnTheClipboardAndTells) {
  World w;
  w.AddCases(2);
  std::string clipboard = "untouched";
  w.runs.setClipboardText = [&clipboard](const std::string& text) { clipboard = text; };
  auto form = w.Open(kTaskPage);
  w.center.GetCase(1).state = 2;
  form->ShowCaseProgress(2, 1);
  form->ShowCaseProgress(4, 7);  // no such row: nothing
  ASSERT_FALSE(form->Press(oc::kCopy).refusal.has_value());
  EXPECT_EQ(clipboard,
            "Status/File\tRuns\r\n"
            "Waiting( File : Case-1)\tLocally\r\n"
            "Successfully Solved( File : Case-2)\tLocally\r\n");
  ASSERT_EQ(w.prompt.shown().size(), 1u);
  EXPECT_EQ(w.prompt.shown()[0], kMsgCaseMapCopied);
}

// Details and Network are the study's own switches; the details caption tells its state.
TEST(OptCenterForm, DetailsAndNetworkSwitchesGoToTheStudy) {
  World w;
  int monitor_closed = 0;
  w.runs.closeMonitor = [&monitor_closed] { ++monitor_closed; };
  auto form = w.Open(kTaskPage);
  EXPECT_EQ(form->Control(oc::kDetails)->text, "<< Details");
  ASSERT_FALSE(form->SetCheck(oc::kDetails, false));
  EXPECT_EQ(w.center.showDetails, 0);
  EXPECT_EQ(form->Control(oc::kDetails)->text, "Details >>");
  EXPECT_FALSE(form->Control(oc::kDetailsBox)->shown);
  ASSERT_FALSE(form->SetCheck(oc::kNetwork, true));
  EXPECT_EQ(w.center.runOnNetwork, 1);
  EXPECT_EQ(monitor_closed, 1);  // the runs are elsewhere: the monitor goes
  ASSERT_FALSE(form->SetCheck(oc::kNetwork, false));
  EXPECT_EQ(w.center.runOnNetwork, 0);
  EXPECT_EQ(monitor_closed, 1);
}


constexpr int kObjectivePage = COptCenterDlgForm::kObjectivePage;
constexpr int kConstraintPage = COptCenterDlgForm::kConstraintPage;
constexpr int kParameterPage = COptCenterDlgForm::kParameterPage;

// An object added on Objective Function is a row the study cannot use until its function is
// chosen (the status line says why); the function list holds what the object supports; the
// kind and a typed weight reach the entry, a weight that is no number is dropped.
TEST(OptCenterEntries, AnObjectiveRowIsCompletedThroughItsEditors) {
  World w;
  w.chosen = {w.AddChip()};
  auto form = w.Open(kObjectivePage);
  const auto& ids = form->EntriesPage(OptEntryKind::kObjective).ControlIds();
  ASSERT_FALSE(form->Press(ids.add).refusal.has_value());
  ASSERT_EQ(w.center.GetObjFuncInstanceCount(), 1);
  const auto& page = form->EntriesPage(OptEntryKind::kObjective);
  EXPECT_EQ(page.Rows()[0], (std::vector<std::string>{"Chip", "", "Minimize", "1.00"}));
  EXPECT_TRUE(page.Invalid()[0]);
  EXPECT_EQ(form->Control(10926)->text, "Objective Function not selected");
  EXPECT_TRUE(w.f.doc.IsModified());
  const std::vector<std::string> offered = form->Control(ids.column1)->items;
  ASSERT_FALSE(offered.empty());
  for (const std::string& name : offered) {
    std::int32_t id = 0;
    while (id < kObjFuncKindCount && GetObjFuncKindName(id) != name) ++id;
    ASSERT_LT(id, kObjFuncKindCount) << name;
    EXPECT_TRUE(w.chosen[0]->IsObjFuncSupported(id)) << name;
  }
  ASSERT_FALSE(form->Choose(ids.column1, 0));
  EXPECT_EQ(page.Rows()[0][1], offered[0]);
  EXPECT_FALSE(page.Invalid()[0]);
  EXPECT_EQ(form->Control(10926)->text, "");
  ASSERT_FALSE(form->Choose(ids.column2, 1));
  EXPECT_EQ(w.center.GetObjFuncInstance(0).kind, 1u);
  ASSERT_TRUE(form->SetText(ids.value, "2.5"));
  EXPECT_DOUBLE_EQ(w.center.GetObjFuncInstance(0).weight, 2.5);
  EXPECT_EQ(page.Rows()[0][3], "2.50");
  ASSERT_TRUE(form->SetText(ids.value, "heavy"));
  EXPECT_DOUBLE_EQ(w.center.GetObjFuncInstance(0).weight, 2.5);
}

// Without selected rows Remove takes the current row's entry only (a row without an object
// stays); Remove All asks first and No keeps everything.
TEST(OptCenterEntries, RemoveTakesTheCurrentEntryAndRemoveAllAsksFirst) {
  World w;
  CNodeObj* chip = w.AddChip();
  for (int i = 0; i < 3; ++i) w.center.InsertObjFuncInstance(-1, nullptr).object.reset(i == 2 ? nullptr : chip);
  w.center.GetObjFuncInstance(1).weight = 7;
  w.center.InsertParamInstance(-1, nullptr).object.reset(chip);
  auto form = w.Open(kObjectivePage);
  const auto& ids = form->EntriesPage(OptEntryKind::kObjective).ControlIds();
  ASSERT_FALSE(form->Choose(ids.grid, 1));
  EXPECT_EQ(form->Control(ids.value)->text, "7.00");
  ASSERT_FALSE(form->Press(ids.remove).refusal.has_value());
  ASSERT_EQ(w.center.GetObjFuncInstanceCount(), 2);
  EXPECT_DOUBLE_EQ(w.center.GetObjFuncInstance(0).weight, 1.0);
  EXPECT_EQ(w.center.GetParamInstanceCount(), 1);
  ASSERT_FALSE(form->Choose(ids.grid, 1));  // the row without an object
  ASSERT_FALSE(form->Press(ids.remove).refusal.has_value());
  EXPECT_EQ(w.center.GetObjFuncInstanceCount(), 2);
  w.prompt.Then(common::PromptAnswer::No).Then(common::PromptAnswer::Yes);
  ASSERT_FALSE(form->Press(ids.removeAll).refusal.has_value());
  EXPECT_EQ(w.center.GetObjFuncInstanceCount(), 2);
  ASSERT_FALSE(form->Press(ids.removeAll).refusal.has_value());
  EXPECT_EQ(w.center.GetObjFuncInstanceCount(), 0);
  EXPECT_EQ(w.center.GetParamInstanceCount(), 1);
  ASSERT_EQ(w.prompt.shown().size(), 2u);
  EXPECT_EQ(w.prompt.shown()[0], kMsgRemoveAllItems);
}

// Constraints bound an optimisation only; a bound is typed in the current unit and kept in SI;
// a relation changed on a built map reaches the cases' parts.
TEST(OptCenterEntries, ConstraintsTakeTheirBoundInTheShownUnitAndUpdateTheMap) {
  World w;
  CNodeObj* chip = w.AddChip();
  CConstraintInstance& entry = w.center.InsertConstraintInstance(-1, nullptr);
  entry.object.reset(chip);
  std::int32_t kind = 0;
  while (kind < kConstraintKindCount && !chip->IsConstraintSupported(kind)) ++kind;
  ASSERT_LT(kind, kConstraintKindCount);
  entry.constraint = kind;
  auto c = std::make_unique<COptCenterCase>();
  auto part = std::make_unique<COptCenterConstraintPart>();
  part->object.reset(chip);
  part->constraint = kind;
  c->constraints.push_back(std::move(part));
  w.center.AddCase(std::move(c));
  {
    auto form = w.Open(kConstraintPage);
    EXPECT_FALSE(form->Control(form->EntriesPage(OptEntryKind::kConstraint).ControlIds().add)->enabled);
  }
  w.center.studyType = 1;
  const std::int32_t category = GetConstraintKindType(kind);
  common::CUnitsCategory& units = w.f.app.Units().Category(category);
  units.current = static_cast<std::int32_t>(units.units.size()) - 1;
  auto form = w.Open(kConstraintPage);
  const auto& ids = form->EntriesPage(OptEntryKind::kConstraint).ControlIds();
  EXPECT_TRUE(form->Control(ids.add)->enabled);
  ASSERT_TRUE(form->SetText(ids.value, "40"));
  EXPECT_DOUBLE_EQ(entry.bound, w.f.app.Units().ToSICurrent(category, 40.0, false));
  EXPECT_EQ(form->EntriesPage(OptEntryKind::kConstraint).Rows()[0][4], units.CurrentUnit().name);
  ASSERT_FALSE(form->Choose(ids.column2, 2));
  EXPECT_EQ(entry.relation, 2u);
  EXPECT_EQ(w.center.GetCase(0).constraints[0]->relation, 2u);
}

// The parameter list offers the library's parameters of the property's unit category only, and
// choosing one leaves the map as it is.
TEST(OptCenterEntries, AParameterIsChosenAmongThoseOfThePropertysCategory) {
  World w;
  CNodeObj* chip = w.AddChip();
  CCmdParametersLib& lib = GetCmdParametersLib(w.f.doc);
  const std::int32_t power = GetParamPropertyType(param_ids::kPower);
  const std::int32_t other = GetParamPropertyType(param_ids::kPositionX);
  ASSERT_NE(power, other);
  for (auto [name, type] : {std::pair{"Heat", power}, std::pair{"Left", other}, std::pair{"More", power}}) {
    auto* p = new CCmdParameter;
    p->SetName(name);
    p->SetType(type);
    lib.Add(p);
  }
  COptCaseInstance& entry = w.center.InsertParamInstance(-1, nullptr);
  entry.object.reset(chip);
  entry.property = param_ids::kPower;
  w.center.settingsChanged = 0;
  auto form = w.Open(kParameterPage);
  const auto& ids = form->EntriesPage(OptEntryKind::kParameter).ControlIds();
  EXPECT_EQ(form->EntriesPage(OptEntryKind::kParameter).Rows()[0][2], "(undefined)");
  EXPECT_EQ(form->Control(10926)->text, "Parameter not selected");
  EXPECT_EQ(form->Control(ids.column2)->items, (std::vector<std::string>{kNewParameterItem, "Heat", "More"}));
  ASSERT_FALSE(form->Choose(ids.column2, 2));
  ASSERT_TRUE(entry.parameter);
  EXPECT_EQ(entry.parameter->GetName(), "More");
  EXPECT_EQ(form->EntriesPage(OptEntryKind::kParameter).Rows()[0][2], "More");
  EXPECT_TRUE(w.center.IsCaseMapCurrent());
}
// The "..." button: several objects for the second row give it the first and add a row after it
// for each further one, with the row's property and parameter; one object that does not support
// the row's property empties it.
TEST(OptCenterEntries, TheObjectButtonsChoiceFillsTheRowAndAddsRowsAfterIt) {
  World w;
  CNodeObj* chip = w.AddChip();
  CNodeObj* other = w.AddChip();
  CNodeObj* third = w.AddChip();
  auto* heat = new CCmdParameter;
  heat->SetName("Heat");
  heat->SetType(GetParamPropertyType(param_ids::kPower));
  GetCmdParametersLib(w.f.doc).Add(heat);
  w.center.InsertParamInstance(-1, nullptr).object.reset(chip);
  COptCaseInstance& second = w.center.InsertParamInstance(-1, nullptr);
  second.object.reset(chip);
  second.property = param_ids::kPower;
  second.parameter.reset(heat);
  w.center.InsertParamInstance(-1, nullptr).object.reset(third);
  auto form = w.Open(kParameterPage);
  auto& page = form->EntriesPage(OptEntryKind::kParameter);
  ASSERT_FALSE(form->Choose(page.ControlIds().grid, 1));
  page.SetObjects(*form, {other, third, chip});
  ASSERT_EQ(w.center.GetParamInstanceCount(), 5);
  for (int row : {1, 2, 3}) {
    EXPECT_EQ(w.center.GetParamInstance(row).property, param_ids::kPower) << row;
    EXPECT_EQ(w.center.GetParamInstance(row).parameter.get(), heat) << row;
  }
  EXPECT_EQ(w.center.GetParamInstance(1).object.get(), other);
  EXPECT_EQ(w.center.GetParamInstance(2).object.get(), third);
  EXPECT_EQ(w.center.GetParamInstance(3).object.get(), chip);
  EXPECT_EQ(w.center.GetParamInstance(4).object.get(), third);  // the old third row, after them
  EXPECT_EQ(w.center.GetParamInstance(4).property, -1);
  EXPECT_TRUE(w.f.doc.IsModified());

  // A plain group has no power: the row keeps the group and loses the property.
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Assembly");
  w.f.doc.GetRoot()->GetInterior()->AddChild(group.get());
  ASSERT_FALSE(group->IsParamSupported(param_ids::kPower));
  page.SetObjects(*form, {group.get()});
  EXPECT_EQ(w.center.GetParamInstance(1).object.get(), group.get());
  EXPECT_EQ(w.center.GetParamInstance(1).property, -1);
  EXPECT_EQ(page.Rows()[1][0], "Assembly");
  EXPECT_EQ(page.Rows()[1][1], "");
  EXPECT_EQ(form->Control(10926)->text, "Property not selected");
}

// Insert appends an empty row only when the last one is usable, Delete takes the current row;
// neither marks the project modified.
TEST(OptCenterEntries, InsertAndDeleteKeysLeaveTheProjectUnmodified) {
  World w;
  CNodeObj* chip = w.AddChip();
  w.center.studyType = 1;
  auto form = w.Open(kConstraintPage);
  auto& page = form->EntriesPage(OptEntryKind::kConstraint);
  page.InsertKey(*form);
  ASSERT_EQ(w.center.GetConstraintInstanceCount(), 1);
  EXPECT_EQ(form->Control(10926)->text, "Object not selected");
  page.InsertKey(*form);  // the last row has no object yet
  EXPECT_EQ(w.center.GetConstraintInstanceCount(), 1);
  page.SetObjects(*form, {chip});
  ASSERT_FALSE(form->Choose(page.ControlIds().column1, 0));
  ASSERT_TRUE(page.Rows()[0][1] != "");
  w.f.doc.SetModifiedFlag(false);
  page.InsertKey(*form);
  ASSERT_EQ(w.center.GetConstraintInstanceCount(), 2);
  EXPECT_EQ(form->Control(page.ControlIds().grid)->value, 1);
  page.DeleteKey(*form);  // a row without an object stays
  EXPECT_EQ(w.center.GetConstraintInstanceCount(), 2);
  ASSERT_FALSE(form->Choose(page.ControlIds().grid, 0));
  page.DeleteKey(*form);
  ASSERT_EQ(w.center.GetConstraintInstanceCount(), 1);
  EXPECT_EQ(w.center.GetConstraintInstance(0).object.get(), nullptr);
  EXPECT_FALSE(w.f.doc.IsModified());
}
// A centre of three solved cases of "Chip", one power each and one objective of values 30, 10
// and 20; the second is the best.
void AddSolvedCases(World& w, CNodeObj* chip) {
  const double values[] = {30, 10, 20};
  for (int i = 0; i < 3; ++i) {
    auto c = std::make_unique<COptCenterCase>();
    c->name = DefaultCaseName(i);
    c->state = kCaseSolved;
    auto part = std::make_unique<COptCenterCasePart>();
    part->object.reset(chip);
    part->property = param_ids::kPower;
    part->value = i + 1;
    c->params.push_back(std::move(part));
    auto objective = std::make_unique<COptCenterFuncPart>();
    objective->object.reset(chip);
    objective->function = 0;
    objective->value = values[i];
    c->objectives.push_back(std::move(objective));
    w.center.AddCase(std::move(c));
  }
  w.center.settingsChanged = 0;
  w.center.bestCase = 1;
}

// The objective's column sorts the rows by its value, again the other way; the rows keep their
// cases (the best row, a row's notice, the icon click); the case column puts them back; the
// other columns do not sort.
TEST(OptCenterForm, SortingByAnObjectiveKeepsEachRowWithItsCase) {
  World w;
  AddSolvedCases(w, w.AddChip());
  auto form = w.Open(kTaskPage);
  COptCenterTaskPageForm& page = form->TaskPage();
  const auto names = [&] {
    std::vector<std::string> got;
    for (const auto& row : page.Rows()) got.push_back(row[0]);
    return got;
  };
  EXPECT_EQ(page.BestRow(), 1);
  struct Case {
    int column;
    bool sorts;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {1, false, {"Case-1", "Case-2", "Case-3"}},  // "Runs"
      {2, false, {"Case-1", "Case-2", "Case-3"}},  // the power
      {3, true, {"Case-2", "Case-3", "Case-1"}},
      {3, true, {"Case-1", "Case-3", "Case-2"}},
      {0, true, {"Case-1", "Case-2", "Case-3"}},
      {0, true, {"Case-3", "Case-2", "Case-1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page.SortBy(*form, c.column), c.sorts) << c.column;
    EXPECT_EQ(names(), c.order) << c.column;
  }
  ASSERT_TRUE(page.SortBy(*form, 3));
  ASSERT_EQ(names(), (std::vector<std::string>{"Case-2", "Case-3", "Case-1"}));
  EXPECT_EQ(page.SortColumn(), 3);
  EXPECT_TRUE(page.SortAscending());
  EXPECT_EQ(page.BestRow(), 0);
  // The icon of the first row (Case-2) makes its case wait; the others keep their state.
  page.ClickIcon(0);
  EXPECT_EQ(w.center.GetCase(1).state, kCasePending);
  EXPECT_EQ(page.States(), (std::vector<std::int32_t>{kCasePending, kCaseSolved, kCaseSolved}));
  // Waiting without a fields file to go on from: not started.
  page.ClickIcon(0);
  EXPECT_EQ(w.center.GetCase(1).state, kCaseInvalid);
  EXPECT_FALSE(w.f.doc.IsModified());
  // A case's notice reaches its own row.
  w.center.GetCase(2).serverName = "node-7";
  page.UpdateCaseRow(*form, kCaseRunning, 2);
  EXPECT_EQ(page.Rows()[1][1], "node-7");
  EXPECT_EQ(page.States()[1], kCaseRunning);
}
// "New Parameter..." opens the parameters dialog for the property's unit category and the row
// takes the parameter it returns; none returned changes nothing. "Parameter..." opens it to
// manage, without marking the project.
TEST(OptCenterEntries, NewParameterTakesWhatTheParametersDialogReturns) {
  World w;
  CNodeObj* chip = w.AddChip();
  COptCaseInstance& entry = w.center.InsertParamInstance(-1, nullptr);
  entry.object.reset(chip);
  entry.property = param_ids::kPower;
  auto form = w.Open(kParameterPage);
  auto& page = form->EntriesPage(OptEntryKind::kParameter);
  std::vector<std::int32_t> asked;
  std::string answer;
  int managed = 0;
  page.SetParameterDialogs({[&](std::int32_t category) {
                              asked.push_back(category);
                              if (!answer.empty()) {
                                auto* p = new CCmdParameter;
                                p->SetName(answer);
                                p->SetType(category);
                                GetCmdParametersLib(w.f.doc).Add(p);
                              }
                              return answer;
                            },
                            [&] { ++managed; }});
  const auto& ids = page.ControlIds();
  ASSERT_EQ(form->Control(ids.column2)->items, (std::vector<std::string>{kNewParameterItem}));
  ASSERT_FALSE(form->Choose(ids.column2, 0));  // the dialog cancelled
  EXPECT_FALSE(entry.parameter);
  EXPECT_EQ(page.Rows()[0][2], "(undefined)");
  answer = "Watts";
  ASSERT_FALSE(form->Choose(ids.column2, 0));
  EXPECT_EQ(asked, (std::vector<std::int32_t>{GetParamPropertyType(param_ids::kPower), GetParamPropertyType(param_ids::kPower)}));
  ASSERT_TRUE(entry.parameter);
  EXPECT_EQ(entry.parameter->GetName(), "Watts");
  EXPECT_EQ(page.Rows()[0][2], "Watts");
  EXPECT_EQ(form->Control(ids.column2)->items, (std::vector<std::string>{kNewParameterItem, "Watts"}));
  EXPECT_EQ(form->Control(ids.column2)->value, 1);
  w.f.doc.SetModifiedFlag(false);
  ASSERT_FALSE(form->Press(kParametersButton).refusal.has_value());
  EXPECT_EQ(managed, 1);
  EXPECT_FALSE(w.f.doc.IsModified());
}
// The grid's tip names a row's object by its path through the groups above it.
TEST(OptCenterEntries, ARowsPathNamesItsObjectThroughItsGroups) {
  World w;
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Assembly");
  w.f.doc.GetRoot()->GetInterior()->AddChild(group.get());
  Ref<CCompObj> chip(CreateCompObj(kPropsSBL, kGeomBox));
  chip->Release();
  chip->SetName("Chip");
  group->AddChild(chip.get());
  w.center.InsertObjFuncInstance(-1, nullptr).object.reset(chip.get());
  w.center.InsertObjFuncInstance(-1, nullptr);
  auto form = w.Open(kObjectivePage);
  const auto& page = form->EntriesPage(OptEntryKind::kObjective);
  const std::string path = page.PathOf(0);
  ASSERT_GE(path.size(), std::string("Assembly/Chip").size());
  EXPECT_EQ(path.substr(path.size() - std::string("/Assembly/Chip").size()), "/Assembly/Chip") << path;
  EXPECT_EQ(page.PathOf(1), "");
  EXPECT_EQ(page.PathOf(2), "");
}
// The "Units" cell offers its category's units; another one shows every bound in it with
// "%.8f", keeps the stored SI values and tells the program.
TEST(OptCenterEntries, AnotherUnitShowsEveryBoundInItAndKeepsTheStoredValues) {
  World w;
  CNodeObj* chip = w.AddChip();
  std::int32_t kind = 0;
  while (kind < kConstraintKindCount && (!chip->IsConstraintSupported(kind) || GetConstraintKindType(kind) < 0)) ++kind;
  ASSERT_LT(kind, kConstraintKindCount);
  const std::int32_t category = GetConstraintKindType(kind);
  common::CUnitsCategory& units = w.f.app.Units().Category(category);
  ASSERT_GE(units.units.size(), 2u);
  units.current = 0;
  for (double bound : {350.0, 400.0}) {
    CConstraintInstance& e = w.center.InsertConstraintInstance(-1, nullptr);
    e.object.reset(chip);
    e.constraint = kind;
    e.bound = bound;
  }
  w.center.studyType = 1;
  int told = 0;
  w.f.app.Dialogs().KeepPage(COptCenterDlgForm::kMemoryName, kConstraintPage);
  SheetHost host{.doc = &w.f.doc, .units = &w.f.app.Units(), .prompt = &w.prompt, .unitsChanged = [&told] { ++told; }};
  COptCenterDlgForm form(w.f.doc, w.center, host, w.runs);
  form.Open();
  auto& page = form.EntriesPage(OptEntryKind::kConstraint);
  int current = -1;
  const std::vector<std::string> offered = page.UnitChoices(form, 1, current);
  ASSERT_EQ(offered.size(), units.units.size());
  EXPECT_EQ(current, 0);
  EXPECT_EQ(page.EditorOf(1, 4), COptCenterEntriesPageForm::CellEditor::kUnits);
  page.ChooseUnit(form, 1, 1);
  EXPECT_EQ(units.current, 1);
  EXPECT_EQ(told, 1);
  for (int row : {0, 1}) {
    const double si = w.center.GetConstraintInstance(row).bound;
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.8f", w.f.app.Units().FromSICurrent(category, si, false));
    EXPECT_EQ(page.Rows()[static_cast<std::size_t>(row)][3], shown) << row;
    EXPECT_EQ(page.Rows()[static_cast<std::size_t>(row)][4], units.units[1].name) << row;
  }
  EXPECT_DOUBLE_EQ(w.center.GetConstraintInstance(0).bound, 350.0);
  EXPECT_DOUBLE_EQ(w.center.GetConstraintInstance(1).bound, 400.0);
  page.ChooseUnit(form, 1, 1);  // the current one: nothing to tell
  EXPECT_EQ(told, 1);
}

// Remove and Delete take every selected row, from the last up, each row's own entry; a row
// without an object stays; rows outside the grid are no selection; a choice of the grid's row
// forgets the selection. Four objective rows of weights 1..4, the third without an object.
TEST(OptCenterEntries, RemoveAndDeleteTakeEverySelectedRow) {
  struct Case {
    const char* what;
    std::vector<int> selected;
    int current;
    bool chooseAfterSelecting;
    bool byKey;
    std::vector<double> left;  // the weights that stay, in order
  };
  const Case cases[] = {
      {"a block over the empty row", {1, 2, 3}, 1, false, false, {1, 3}},
      {"the block, not the current row", {0, 1}, 3, false, false, {3, 4}},
      {"rows given out of order and twice", {3, 0, 3}, 1, false, true, {2, 3}},
      {"rows past the end dropped", {3, 9, -1}, 0, false, false, {1, 2, 3}},
      {"no selection: the current row", {}, 1, false, true, {1, 3, 4}},
      {"a later choice of a row forgets the block", {0, 1}, 3, true, false, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    World w;
    CNodeObj* chip = w.AddChip();
    for (int i = 0; i < 4; ++i) {
      CObjFuncInstance& e = w.center.InsertObjFuncInstance(-1, nullptr);
      e.object.reset(i == 2 ? nullptr : chip);
      e.weight = i + 1;
    }
    auto form = w.Open(kObjectivePage);
    auto& page = form->EntriesPage(OptEntryKind::kObjective);
    const int grid = page.ControlIds().grid;
    if (!c.chooseAfterSelecting) ASSERT_FALSE(form->Choose(grid, c.current)) << c.what;
    page.SelectRows(c.selected);
    if (c.chooseAfterSelecting) ASSERT_FALSE(form->Choose(grid, c.current)) << c.what;
    w.f.doc.SetModifiedFlag(false);
    if (c.byKey) {
      page.DeleteKey(*form);
    } else {
      ASSERT_FALSE(form->Press(page.ControlIds().remove).refusal.has_value()) << c.what;
    }
    std::vector<double> left;
    for (int i = 0; i < w.center.GetObjFuncInstanceCount(); ++i) left.push_back(w.center.GetObjFuncInstance(i).weight);
    EXPECT_EQ(left, c.left) << c.what;
    EXPECT_EQ(page.Rows().size(), c.left.size()) << c.what;
    EXPECT_TRUE(page.SelectedRows().empty()) << c.what;
    // Remove marks the project modified, the Delete key does not.
    EXPECT_EQ(w.f.doc.IsModified(), !c.byKey && c.left.size() < 4) << c.what;
  }
}

// A constraint of another unit category takes the bound as its row showed it, read in the new
// category's current unit, not the stored SI value shown in another unit.
TEST(OptCenterEntries, AConstraintOfAnotherCategoryReadsTheShownBoundInItsUnit) {
  World w;
  CNodeObj* chip = w.AddChip();
  std::int32_t temperature = -1, pressure = -1;
  for (std::int32_t kind = 0; kind < kConstraintKindCount; ++kind) {
    if (!chip->IsConstraintSupported(kind)) continue;
    if (GetConstraintKindType(kind) == unit_categories::kTemperature && temperature < 0) temperature = kind;
    if (GetConstraintKindType(kind) == unit_categories::kPressure && pressure < 0) pressure = kind;
  }
  ASSERT_GE(temperature, 0);
  ASSERT_GE(pressure, 0);
  common::CUnitsTable& units = w.f.app.Units();
  // Shown in a unit that is not SI, so that a bound kept in SI would show another number.
  for (std::int32_t category : {unit_categories::kTemperature, unit_categories::kPressure}) {
    common::CUnitsCategory& c = units.Category(category);
    ASSERT_GE(c.units.size(), 2u);
    c.current = static_cast<std::int32_t>(c.units.size()) - 1;
  }
  CConstraintInstance& entry = w.center.InsertConstraintInstance(-1, nullptr);
  entry.object.reset(chip);
  entry.constraint = temperature;
  entry.bound = units.ToSICurrent(unit_categories::kTemperature, 40.0, false);
  auto c = std::make_unique<COptCenterCase>();
  auto part = std::make_unique<COptCenterConstraintPart>();
  part->object.reset(chip);
  part->constraint = temperature;
  part->bound = entry.bound;
  c->constraints.push_back(std::move(part));
  w.center.AddCase(std::move(c));
  w.center.studyType = 1;
  auto form = w.Open(kConstraintPage);
  auto& page = form->EntriesPage(OptEntryKind::kConstraint);
  ASSERT_EQ(page.Rows()[0][3], "40.00000000");
  const std::vector<std::string>& offered = form->Control(page.ControlIds().column1)->items;
  const auto at = std::find(offered.begin(), offered.end(), GetConstraintKindName(pressure));
  ASSERT_NE(at, offered.end());
  ASSERT_FALSE(form->Choose(page.ControlIds().column1, static_cast<int>(at - offered.begin())));
  EXPECT_EQ(entry.constraint, pressure);
  EXPECT_DOUBLE_EQ(entry.bound, units.ToSICurrent(unit_categories::kPressure, 40.0, false));
  EXPECT_EQ(page.Rows()[0][3], "40.00000000");
  EXPECT_EQ(page.Rows()[0][4], units.Category(unit_categories::kPressure).CurrentUnit().name);
  // The map's part is the old constraint's: it keeps its bound, the map is out of date.
  EXPECT_DOUBLE_EQ(w.center.GetCase(0).constraints[0]->bound, units.ToSICurrent(unit_categories::kTemperature, 40.0, false));
  EXPECT_FALSE(w.center.IsCaseMapCurrent());
  // Back to the temperature: the shown 40 is read in its unit again.
  const std::vector<std::string>& again = form->Control(page.ControlIds().column1)->items;
  const auto back = std::find(again.begin(), again.end(), GetConstraintKindName(temperature));
  ASSERT_NE(back, again.end());
  ASSERT_FALSE(form->Choose(page.ControlIds().column1, static_cast<int>(back - again.begin())));
  EXPECT_DOUBLE_EQ(entry.bound, units.ToSICurrent(unit_categories::kTemperature, 40.0, false));
  EXPECT_EQ(page.Rows()[0][3], "40.00000000");
}
}  // namespace opt_center_form_test
}  // namespace modeller
