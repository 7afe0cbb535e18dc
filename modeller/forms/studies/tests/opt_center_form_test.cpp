#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/studies/case_map_list.hpp"
#include "modeller/forms/studies/opt_center_form.hpp"
#include "modeller/forms/studies/opt_center_ids.hpp"
#include "modeller/studies/opt_center.hpp"

namespace modeller {
namespace opt_center_form_test {

using doc_testing::DocFixture;
namespace oc = opt_center_controls;
constexpr int kMethodPage = 0, kTaskPage = 1;

// A new project with its study, and a sheet over it opened on a chosen page.
struct World {
  World() {
    f.app.Preferences().undoDepth = 10;
    f.doc.InitNewDocument();
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
    COptCenterDlgForm::LastActivePage() = 0;
  }
  ~World() { COptCenterDlgForm::LastActivePage() = 0; }
  std::unique_ptr<COptCenterDlgForm> Open(int page = kMethodPage) {
    COptCenterDlgForm::LastActivePage() = page;
    SheetHost host{.doc = &f.doc, .units = &f.app.Units(), .prompt = &prompt};
    auto form = std::make_unique<COptCenterDlgForm>(f.doc, center, host, runs);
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
  DocFixture f;
  COptCenter center;
  OptCenterRuns runs;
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
  EXPECT_EQ(COptCenterDlgForm::LastActivePage(), kTaskPage);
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
  auto form = w.Open(kTaskPage);
  EXPECT_EQ(form->Control(oc::kDetails)->text, "<< Details");
  ASSERT_FALSE(form->SetCheck(oc::kDetails, false));
  EXPECT_EQ(w.center.showDetails, 0);
  EXPECT_EQ(form->Control(oc::kDetails)->text, "Details >>");
  EXPECT_FALSE(form->Control(oc::kDetailsBox)->shown);
  ASSERT_FALSE(form->SetCheck(oc::kNetwork, true));
  EXPECT_EQ(w.center.runOnNetwork, 1);
}

}  // namespace opt_center_form_test
}  // namespace modeller
