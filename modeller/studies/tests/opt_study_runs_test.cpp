// The optimisation centre's parametric map (linked and formula parameters, equal cases, the
// refused values, the case projects) and its case runs against a host that stands for the
// program: the objective request, the answers taken or refused, the states, the model put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "modeller/checks/model_checks.hpp"
#include "modeller/checks/model_error.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/document/settings/monitor_data.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/tests/study_kinds_environment.hpp"
#include "common/testing/temp_folder.hpp"

namespace modeller::opt_study_runs_test {

namespace fs = std::filesystem;

namespace {

std::string TextOf(const fs::path& path) { return common::testing::ReadAll(path.string()); }

// Stands for the program: records each start and answers as told.
struct FakeHost : IStudyRunHost {
  bool StartCaseRun(const std::string& restart_fields) override {
    starts.push_back(restart_fields);
    return refuse_start.count(static_cast<int>(starts.size())) == 0;
  }
  void SetStudyRunning(bool on, const std::string& case_name) override {
    running = on;
    if (on && !case_name.empty()) names.push_back(case_name);
  }
  void Tell(const std::string& message) override { told.push_back(message); }
  void Detail(const std::string& line) override { details.push_back(line); }
  std::vector<std::string> starts, names, told, details;
  std::set<int> refuse_start;  // 1-based start numbers the host refuses
  bool running = false;
};

struct RunFixture : doc_testing::DocFixture {
  RunFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.2, 0.1, 0.05};
    doc.ResizeModel(size, nullptr, false);
    block = grid_testing::AddBlock(doc.GetRoot()->GetInterior(), {0.05, 0.02, 0.01, 0.08, 0.05, 0.02}, "Chip");
    folder = fs::temp_directory_path() / ("opt-runs-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    doc.SetPathName((folder / "Board.hcb").string());
  }
  ~RunFixture() { fs::remove_all(folder); }
  COptCenter& Center() { return GetOptCenter(doc); }
  CCmdParameter* Param(const char* name, std::int32_t kind, std::int32_t unit, std::initializer_list<double> values) {
    auto* p = new CCmdParameter;
    p->SetName(name);
    p->SetKind(kind);
    p->SetType(unit);
    for (double v : values) p->AddValue(v);
    GetCmdParametersLib(doc).Add(p);
    return p;
  }
  void Entry(std::int32_t property, CCmdParameter* p) {
    COptCaseInstance& e = Center().InsertParamInstance(-1, nullptr);
    e.object.reset(block);
    e.property = property;
    e.parameter.reset(p);
  }
  std::vector<std::string> Map() {
    std::vector<std::string> log;
    Center().BuildCaseMap(doc, [&log](const std::string& line) { log.push_back(line); });
    return log;
  }
  double Power() {
    double v = 0;
    block->GetParam(param_ids::kPower, v);
    return v;
  }
  CCompObj* block = nullptr;
  fs::path folder;
};

void Link(CCmdParameter* dependent, CCmdParameter* argument) {
  dependent->AddArgument(argument);
  argument->AddDependent(dependent);
}

int CountLines(const std::vector<std::string>& log, const std::string& start) {
  int n = 0;
  for (const std::string& line : log) n += line.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

}  // namespace

// Three and four values with a linked parameter of three values tied to the first give twelve
// cases; with two linked values the third value of the first has no partner: four lines, eight
// cases.
TEST(OptStudyMap, LinkedParametersPairByIndex) {
  struct Row {
    std::initializer_list<double> linked;
    int cases, undefined;
  };
  const Row rows[] = {{{10, 20, 30}, 12, 0}, {{10, 20}, 8, 4}};
  for (const Row& row : rows) {
    RunFixture f;
    CCmdParameter* a = f.Param("a", kParamIndependent, unit_categories::kPower, {1, 2, 3});
    CCmdParameter* b = f.Param("b", kParamIndependent, unit_categories::kLength, {0.01, 0.02, 0.03, 0.04});
    CCmdParameter* l = f.Param("l", kParamLinked, unit_categories::kLength, row.linked);
    Link(l, a);
    f.Entry(param_ids::kPower, a);
    f.Entry(param_ids::kSizeY, l);  // linked first in the entries: still enumerated after the independents
    f.Entry(param_ids::kSizeX, b);
    const auto log = f.Map();
    ASSERT_EQ(f.Center().CaseCount(), row.cases) << ::testing::PrintToString(log);
    EXPECT_EQ(CountLines(log, "Linked parameter l undefined when parameter a =    3.000 W; case removed"), row.undefined)
        << ::testing::PrintToString(log);
    const COptCenterCase& c = f.Center().GetCase(5);  // a = 2, b = 0.02 in odometer order
    ASSERT_EQ(c.params.size(), 3u);
    EXPECT_EQ(c.params[0]->value, 2.0);
    EXPECT_EQ(c.params[1]->value, 0.02);
    EXPECT_EQ(c.params[2]->value, 20.0);  // the linked value of a's index
    EXPECT_EQ(f.Center().GetCase(5).name, "Case-6");
    EXPECT_EQ(CountLines(log, "3 Case Definition(s) valid"), 1);
  }
}

TEST(OptStudyMap, FormulasDuplicatesRefusalsAndProjects) {
  RunFixture f;
  CCmdParameter* a = f.Param("a", kParamIndependent, unit_categories::kPower, {1, 2, 2});
  CCmdParameter* missing = f.Param("m", kParamIndependent, unit_categories::kLength, {0.01});
  CCmdParameter* bad = f.Param("bad", kParamFunction, unit_categories::kLength, {});
  bad->SetFormula("m*2");
  Link(bad, missing);
  CCmdParameter* size = f.Param("s", kParamFunction, unit_categories::kLength, {});
  size->SetFormula("0.025 - a/100");  // a = 3 would give a negative size
  Link(size, a);
  f.Entry(param_ids::kPower, a);
  f.Entry(param_ids::kSizeZ, bad);
  f.Entry(param_ids::kSizeX, size);
  f.Center().InsertObjFuncInstance(-1, nullptr);  // no object: logged, left out
  CObjFuncInstance& hot = f.Center().InsertObjFuncInstance(-1, nullptr);
  hot.object.reset(f.block);
  hot.function = 1;
  const double power_before = f.Power();
  const auto log = f.Map();
  EXPECT_EQ(CountLines(log, "Case Definition #2 invalid - function m in parameter bad cannot be evaluated"), 1)
      << ::testing::PrintToString(log);
  EXPECT_EQ(CountLines(log, "Objective Function #1 invalid - Object not selected"), 1);
  EXPECT_EQ(CountLines(log, "1 Objective Function(s) valid"), 1);
  // a = 2 twice: one case.
  ASSERT_EQ(f.Center().CaseCount(), 2);
  EXPECT_NEAR(f.Center().GetCase(1).params[1]->value, 0.005, 1e-15);
  EXPECT_EQ(f.Center().GetCase(1).objectives[0]->normalisation, f.doc.GetAmbientTemperature());
  EXPECT_EQ(f.Center().GetCase(1).objectives[0]->value, -DBL_MAX);
  const fs::path results = f.folder / "Board-Optimization";
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(f.Center().GetCase(k).state, kCasePending);
    CAppContext other;
    CKelviaDoc back(other);
    ASSERT_TRUE(back.OpenProject((results / ("Case-" + std::to_string(k + 1) + ".hcb")).string())) << k;
    double power = 0;
    FindNodeByPath(back.GetRoot()->GetInterior(), "/Chip")->GetParam(param_ids::kPower, power);
    EXPECT_EQ(power, k + 1.0);
  }
  EXPECT_EQ(f.Power(), power_before);
  EXPECT_EQ(CountLines(log, "2 Case(s) valid"), 1);
  // The block taken out of the model: its entries go at the next map, and no case is built.
  ASSERT_TRUE(f.doc.GetRoot()->GetInterior()->RemoveChild(f.block));
  const auto again = f.Map();
  EXPECT_EQ(CountLines(again, "Entries of objects no longer in the model were removed"), 1);
  EXPECT_EQ(f.Center().GetParamInstanceCount(), 0);
  EXPECT_EQ(f.Center().CaseCount(), 0);
}

TEST(OptStudyMap, ARefusedValueMakesAnInvalidCaseWithoutAProject) {
  RunFixture f;
  // A conductivity below 0 is outside the block's range.
  f.Entry(param_ids::kConductivityX, f.Param("k", kParamIndependent, unit_categories::kThermalConductivity, {10, -1}));
  double size_before = 0;
  f.block->GetParam(param_ids::kConductivityX, size_before);
  const auto log = f.Map();
  ASSERT_EQ(f.Center().CaseCount(), 2);
  EXPECT_EQ(f.Center().GetCase(0).state, kCasePending);
  EXPECT_EQ(f.Center().GetCase(1).state, kCaseInvalid);
  EXPECT_TRUE(fs::exists(f.folder / "Board-Optimization" / "Case-1.hcb"));
  EXPECT_FALSE(fs::exists(f.folder / "Board-Optimization" / "Case-2.hcb"));
  double size = 0;
  f.block->GetParam(param_ids::kConductivityX, size);
  EXPECT_EQ(size, size_before);
  EXPECT_EQ(CountLines(log, "1 Case(s) valid"), 1);
}

// A project never saved has no result folder: the map is refused before any case project could
// be written into the working folder.
TEST(OptStudyMap, AProjectWithoutAFileBuildsNoMap) {
  RunFixture f;
  f.doc.SetPathName("");
  f.Entry(param_ids::kPower, f.Param("a", kParamIndependent, unit_categories::kPower, {1, 2}));
  const auto log = f.Map();
  EXPECT_EQ(f.Center().CaseCount(), 0);
  EXPECT_EQ(CountLines(log, "Cannot create optimization directory"), 1) << ::testing::PrintToString(log);
  EXPECT_FALSE(fs::exists("Case-1.hcb"));
}

// Two objectives and three constraints, one of them the solver's: N = 3, the objectives, then
// the solver's constraint under its own code, then the case.
TEST(OptStudyRuns, RequestAndAnswersOfACase) {
  RunFixture f;
  f.Entry(param_ids::kPower, f.Param("a", kParamIndependent, unit_categories::kPower, {1, 2}));
  for (std::int32_t fn : {1, 6}) {
    CObjFuncInstance& e = f.Center().InsertObjFuncInstance(-1, nullptr);
    e.object.reset(f.block);
    e.function = fn;
  }
  for (std::int32_t kind : {0, 2, 0}) {
    CConstraintInstance& e = f.Center().InsertConstraintInstance(-1, nullptr);
    e.object.reset(f.block);
    e.constraint = kind;
    e.bound = 400;
  }
  f.Map();
  ASSERT_EQ(f.Center().CaseCount(), 2);
  // Parametric cases carry no constraints; a search's case does: give the second one three.
  COptCenterCase& c = f.Center().GetCase(1);
  for (std::int32_t kind : {0, 2, 0}) {
    auto part = std::make_unique<COptCenterConstraintPart>();
    part->object.reset(f.block);
    part->constraint = kind;
    part->relation = 0;
    part->bound = 400;
    c.constraints.push_back(std::move(part));
  }
  const double power_before = f.Power();
  FakeHost host;
  host.refuse_start = {1};  // the first case does not start: failed, the second starts
  ASSERT_TRUE(f.Center().StartStudy(f.doc, host));
  EXPECT_EQ(f.Center().GetCase(0).state, kCaseFailed);
  EXPECT_EQ(f.Center().GetCase(1).state, kCaseRunning);
  EXPECT_EQ(f.Power(), 2.0);  // applied while it runs
  const std::string request = (f.folder / "objfunc.dat").string();
  f.Center().WriteObjectiveRequest(request);
  const std::string path = GetNodePath(f.block, f.doc.GetRoot(), false);
  EXPECT_EQ(TextOf(request), "    3                  Number OF\n1 " + path + "\n6 " + path + "\n1 " + path +
                                 "\n    1                  Number Case\n");
  // The solver's answer, in its own form: single precision values.
  std::ofstream(request) << "    3\n    1  1.23460E+02\n    6  4.50000E+00\n    1  3.10000E+02\n    1\n";
  f.Center().FinishCase(true, false, 0, false, -1);
  EXPECT_EQ(c.state, kCaseSolved);
  EXPECT_EQ(c.objectives[0]->value, static_cast<double>(123.46f));
  EXPECT_EQ(c.objectives[1]->value, 4.5);
  EXPECT_EQ(c.constraints[1]->value, 310.0);
  // The model's own constraint (the block's mass) is the model's, not the solver's.
  double mass = -1;
  ASSERT_TRUE(f.block->GetConstraintValue(0, mass));
  EXPECT_EQ(c.constraints[0]->value, mass);
  EXPECT_EQ(c.penalty, 0.0);
  EXPECT_FALSE(f.Center().IsStudyRunning());
  EXPECT_FALSE(host.running);
  EXPECT_EQ(host.told.back(), "Parametric study completed");
  // The case's project holds its value; the model is back as it was.
  CAppContext other;
  CKelviaDoc back(other);
  ASSERT_TRUE(back.OpenProject((f.folder / "Board-Optimization" / "Case-2.hcb").string()));
  double saved = 0;
  FindNodeByPath(back.GetRoot()->GetInterior(), "/Chip")->GetParam(param_ids::kPower, saved);
  EXPECT_EQ(saved, 2.0);
  EXPECT_EQ(f.Power(), power_before);
}

// An answer for another case, or of another count, leaves the case failed (no fields file) or
// restartable (its fields file kept); the next case starts from the previous case's fields.
TEST(OptStudyRuns, AnswersOfAnotherCaseAreRefused) {
  RunFixture f;
  f.Entry(param_ids::kPower, f.Param("a", kParamIndependent, unit_categories::kPower, {1, 2, 3}));
  CObjFuncInstance& e = f.Center().InsertObjFuncInstance(-1, nullptr);
  e.object.reset(f.block);
  e.function = 1;
  f.Map();
  const double before = f.Power();
  FakeHost host;
  ASSERT_TRUE(f.Center().StartStudy(f.doc, host));
  const std::string request = (f.folder / "objfunc.dat").string();
  f.Center().WriteObjectiveRequest(request);
  std::ofstream(request) << "    1\n    1  3.00000E+02\n    7\n";  // another case's answer
  f.Center().FinishCase(true, false, 0, false, -1);
  EXPECT_EQ(f.Center().GetCase(0).state, kCaseFailed);
  EXPECT_EQ(f.Center().GetCase(0).total, DBL_MAX);
  // The second case: its fields file is there when the run ends, its answer has two values.
  const fs::path fields = f.folder / "Board-Optimization" / "Case-2.fld";
  f.Center().WriteObjectiveRequest(request);
  std::ofstream(request) << "    2\n    1  3.00000E+02\n    1  3.00000E+02\n    1\n";
  std::ofstream(fields) << "fields";
  f.Center().FinishCase(true, false, 0, false, -1);
  EXPECT_EQ(f.Center().GetCase(1).state, kCaseRestartable);
  // Each refusal says why.
  EXPECT_EQ(host.details, (std::vector<std::string>{
                              "Case-1: the solver's answer was not taken - the answer is for case 7",
                              "Case-2: the solver's answer was not taken - the answer holds 2 values for 1 asked"}));
  ASSERT_EQ(host.starts.size(), 3u);
  EXPECT_EQ(host.starts[0], "");
  EXPECT_EQ(host.starts[2], fields.string());  // a steady run goes on from the case before
  EXPECT_EQ(host.names, (std::vector<std::string>{"Case-1", "Case-2", "Case-3"}));
  // A stop asked during the third case ends the study with that case's end.
  f.Center().RequestStop();
  f.Center().WriteObjectiveRequest(request);
  std::ofstream(request) << "    1\n    1  3.50000E+02\n    2\n";
  f.Center().FinishCase(true, false, 0, false, -1);
  EXPECT_EQ(f.Center().GetCase(2).state, kCaseSolved);
  EXPECT_EQ(f.Center().GetCase(2).objectives[0]->value, 350.0);
  EXPECT_FALSE(f.Center().IsStudyRunning());
  EXPECT_EQ(f.Power(), before);
}

// A run that ended unconverged counts when its last residual is below the larger of the solver's
// convergence precision and the study's unconverged case precision: 0.005 against 0.001 and
// 0.01 is read, 0.02 is not.
TEST(OptStudyRuns, AnUnconvergedRunCountsByItsLastResidual) {
  struct Row {
    double residual;
    std::int32_t state;
  };
  const Row rows[] = {{0.005, kCaseSolved}, {0.02, kCaseFailed}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.residual);
    RunFixture f;
    f.Entry(param_ids::kPower, f.Param("a", kParamIndependent, unit_categories::kPower, {1}));
    CObjFuncInstance& e = f.Center().InsertObjFuncInstance(-1, nullptr);
    e.object.reset(f.block);
    e.function = 1;
    f.Map();
    f.doc.GetSolverSettings()->convergencePrecision = 0.001;
    f.Center().unconvergedPrecision = 0.01;
    {
      CMonitorData& data = *f.doc.GetMonitorData();
      auto log = std::make_unique<CIterationLogSteady>();
      SteadyIterationRecord early, last;
      early.residuals[0] = 0.5;
      last.residuals[1] = row.residual;
      last.residuals[3] = row.residual / 2;
      log->records = {early, last};
      data.logs.push_back(std::move(log));
    }
    EXPECT_EQ(COptCenter::LastResidual(f.doc), row.residual);
    FakeHost host;
    ASSERT_TRUE(f.Center().StartStudy(f.doc, host));
    const std::string request = (f.folder / "objfunc.dat").string();
    f.Center().WriteObjectiveRequest(request);
    std::ofstream(request) << "    1\n    1  3.00000E+02\n    0\n";
    f.Center().FinishCase(false, false, 0, false, -1);
    EXPECT_EQ(f.Center().GetCase(0).state, row.state);
  }
}

// Rating: minimised and maximised objectives over their normalisation, a quadratic penalty by
// relation, and the best case among the solved feasible ones.
TEST(OptStudyRuns, RatingOfCases) {
  COptCenter center;
  auto add = [&center](double minimised, double maximised, double constraint_value, std::uint32_t relation) {
    auto c = std::make_unique<COptCenterCase>();
    auto a = std::make_unique<COptCenterFuncPart>();
    a->kind = 0;
    a->value = minimised;
    a->normalisation = 300;
    auto b = std::make_unique<COptCenterFuncPart>();
    b->kind = 1;
    b->value = maximised;
    b->weight = 0.5;
    b->normalisation = 0;  // counts as 1
    c->objectives.push_back(std::move(a));
    c->objectives.push_back(std::move(b));
    auto k = std::make_unique<COptCenterConstraintPart>();
    k->relation = relation;
    k->bound = 10;
    k->value = constraint_value;
    c->constraints.push_back(std::move(k));
    c->state = kCaseSolved;
    center.AddCase(std::move(c));
  };
  add(300, 2, 12, 0);  // 1 - 1 = 0; "<=" exceeded by 2: 0.5 * 2 * 4 = 4 with factor 2
  add(300, 2, 8, 0);   // within: feasible
  add(300, 2, 8, 2);   // ">=" short by 2
  add(300, 2, 10, 1);  // "==" met
  add(600, 2, 10, 1);  // worse objective, feasible
  const double expected_penalty[] = {4, 0, 4, 0, 0};
  const double expected_objective[] = {0, 0, 0, 0, 1};
  for (int k = 0; k < center.CaseCount(); ++k) {
    const auto r = center.EvaluateCase(k, 2.0);
    EXPECT_DOUBLE_EQ(r.objective, expected_objective[k]) << k;
    EXPECT_DOUBLE_EQ(r.penalty, expected_penalty[k]) << k;
    EXPECT_DOUBLE_EQ(r.total, r.objective + r.penalty) << k;
  }
  EXPECT_EQ(center.bestCase, 3);  // ties go to the later case
  EXPECT_EQ(center.bestObjective, 0.0);

  // An edit of the built map: the bound moves to 13 and ">=" everywhere; every case is rated
  // again with factor 1 and keeps its total and penalty.
  center.UpdateConstraintInCases(nullptr, -1, 2, 13);
  const double penalties[] = {0.5, 12.5, 12.5, 4.5, 4.5};
  for (int k = 0; k < center.CaseCount(); ++k) {
    EXPECT_EQ(center.GetCase(k).constraints[0]->relation, 2u) << k;
    EXPECT_DOUBLE_EQ(center.GetCase(k).penalty, penalties[k]) << k;
    EXPECT_DOUBLE_EQ(center.GetCase(k).total, expected_objective[k] + penalties[k]) << k;
  }
  EXPECT_EQ(center.bestCase, -1);  // none is feasible now
  // Both objectives minimised: 300/300 + 2 * 0.5.
  center.UpdateObjFuncInCases(nullptr, -1, 0, 0.5);
  EXPECT_DOUBLE_EQ(center.GetCase(0).total, 0.5 + 1.0 + 0.5);
}

}  // namespace modeller::opt_study_runs_test

namespace modeller::opt_study_runs_test {

namespace {

// The analytic "solver": the block's maximum temperature over its power, lowest at 3 W, and its
// largest pressure growing with the power.
double HottestAt(double power) { return 320.0 + 10.0 * (power - 3.0) * (power - 3.0); }
double PressureAt(double power) { return 2.0 * power; }

// Answers the current case's request from its power, as the solver would.
void AnswerCurrentCase(RunFixture& f, const std::string& request) {
  const COptCenterCase* c = f.Center().GetCurrentCase();
  ASSERT_NE(c, nullptr);
  const double power = c->params[0]->value;
  char text[256];
  std::snprintf(text, sizeof text, "    %zu\n    1 %12.5E\n", 1 + c->constraints.size(), HottestAt(power));
  std::string answer = text;
  for (std::size_t k = 0; k < c->constraints.size(); ++k) {
    std::snprintf(text, sizeof text, "    6 %12.5E\n", PressureAt(power));
    answer += text;
  }
  std::snprintf(text, sizeof text, "%5d\n", f.Center().currentCase);
  std::ofstream(request) << answer << text;
}

void OptimisationSetUp(RunFixture& f, double pressure_bound) {
  f.Center().studyType = 1;
  f.Center().casesPerParameter = 3;
  f.Entry(param_ids::kPower, f.Param("a", kParamIndependent, unit_categories::kPower, {1, 5}));
  CObjFuncInstance& hot = f.Center().InsertObjFuncInstance(-1, nullptr);
  hot.object.reset(f.block);
  hot.function = 1;
  CConstraintInstance& limit = f.Center().InsertConstraintInstance(-1, nullptr);
  limit.object.reset(f.block);
  limit.constraint = 7;  // "Max Pressure"
  limit.relation = 0;
  limit.bound = pressure_bound;
}

}  // namespace

// One power between 1 and 5 W, the block's maximum temperature minimised, its pressure held
// below a bound: the best case lies inside the bounds, is feasible, and is no worse than any
// case of the start sample; the model is back as before and no search thread is left.
TEST(OptStudySearch, OptimisationFindsTheBestFeasiblePower) {
  struct Row {
    double bound, best_power;
  };
  const Row rows[] = {{100.0, 3.0}, {5.0, 2.5}};  // the constraint free, then binding at 2.5 W
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bound);
    RunFixture f;
    OptimisationSetUp(f, row.bound);
    std::vector<std::string> log;
    ASSERT_TRUE(f.Center().BuildCaseMap(f.doc, [&log](const std::string& l) { log.push_back(l); }))
        << ::testing::PrintToString(log);
    EXPECT_EQ(CountLines(log, "Building global map of 3 cases"), 1);
    ASSERT_EQ(f.Center().CaseCount(), 3);
    EXPECT_EQ(f.Center().GetCase(0).params[0]->value, 1.0);  // the faces' centres first
    EXPECT_EQ(f.Center().GetCase(1).params[0]->value, 5.0);
    const double before = f.Power();
    FakeHost host;
    const std::string request = (f.folder / "objfunc.dat").string();
    ASSERT_TRUE(f.Center().StartStudy(f.doc, host));
    int runs = 0;
    std::vector<double> solved;
    while (f.Center().IsStudyRunning() && runs < 400) {
      solved.push_back(f.Center().GetCurrentCase()->params[0]->value);
      f.Center().WriteObjectiveRequest(request);
      AnswerCurrentCase(f, request);
      f.Center().FinishCase(true, false, 0, false, -1);
      ++runs;
    }
    ASSERT_FALSE(f.Center().IsStudyRunning()) << runs;
    // No power is solved twice: a point met again (the search's start on the best map case,
    // a trial held at a bound) takes the earlier case's answers, constraint and all.
    std::sort(solved.begin(), solved.end());
    for (std::size_t k = 1; k < solved.size(); ++k)
      EXPECT_GT(solved[k] - solved[k - 1], 1e-5 * solved[k]) << solved[k] << " solved twice";
    EXPECT_EQ(f.Center().CaseCount(), runs) << "a copied search case stays in the list";
    EXPECT_FALSE(f.Center().IsSearchRunning());
    ASSERT_GE(f.Center().bestCase, 0);
    const COptCenterCase& best = f.Center().GetCase(f.Center().bestCase);
    const double p = best.params[0]->value;
    EXPECT_GE(p, 1.0);
    EXPECT_LE(p, 5.0);
    EXPECT_EQ(best.penalty, 0.0);
    EXPECT_LE(PressureAt(p), row.bound + 1e-9);
    EXPECT_NEAR(p, row.best_power, 0.05);
    for (int k = 0; k < 3; ++k)
      if (f.Center().GetCase(k).penalty == 0.0) EXPECT_LE(best.total, f.Center().GetCase(k).total) << k;
    EXPECT_EQ(f.Power(), before);
    EXPECT_GT(f.Center().CaseCount(), 3);
  }
}

// The pressure held at least 5.98 (the power at least 2.99 W) with the coldest power, 3 W,
// inside: the search ends on its feasible start, the sample's 3 W, its last trial a quarter
// watt below breaking the bound by more than the precision's penalty. Its end is judged by its
// end point: no restart, the penalty factor as it began.
TEST(OptStudySearch, TheEndIsJudgedByTheEndPointNotTheLastTrial) {
  RunFixture f;
  OptimisationSetUp(f, 5.98);
  f.Center().GetConstraintInstance(0).relation = 2;  // ">="
  f.Center().optimisationPrecision = 0.1;             // steps end at 0.4 W
  ASSERT_TRUE(f.Center().BuildCaseMap(f.doc, [](const std::string&) {}));
  FakeHost host;
  const std::string request = (f.folder / "objfunc.dat").string();
  ASSERT_TRUE(f.Center().StartStudy(f.doc, host));
  double last_power = 0;
  for (int runs = 0; f.Center().IsStudyRunning() && runs < 400; ++runs) {
    last_power = f.Center().GetCurrentCase()->params[0]->value;
    f.Center().WriteObjectiveRequest(request);
    AnswerCurrentCase(f, request);
    f.Center().FinishCase(true, false, 0, false, -1);
  }
  ASSERT_FALSE(f.Center().IsStudyRunning());
  EXPECT_LT(PressureAt(last_power), 5.98 - 0.45) << "the fixture's last trial breaks the bound";
  ASSERT_GE(f.Center().bestCase, 0);
  const double best = f.Center().GetCase(f.Center().bestCase).params[0]->value;
  EXPECT_GE(PressureAt(best), 5.98);
  EXPECT_NEAR(best, 3.0, 0.4);
  EXPECT_EQ(f.Center().PenaltyFactor(), 1.0);
}

TEST(OptStudySearch, AStopHalfwayEndsTheSearchThread) {
  RunFixture f;
  OptimisationSetUp(f, 100.0);
  ASSERT_TRUE(f.Center().BuildCaseMap(f.doc, [](const std::string&) {}));
  FakeHost host;
  const std::string request = (f.folder / "objfunc.dat").string();
  ASSERT_TRUE(f.Center().StartStudy(f.doc, host));
  for (int k = 0; k < 5; ++k) {  // the three map cases and two of the search's
    f.Center().WriteObjectiveRequest(request);
    AnswerCurrentCase(f, request);
    f.Center().FinishCase(true, false, 0, false, -1);
  }
  EXPECT_TRUE(f.Center().IsSearchRunning());
  f.Center().RequestStop();
  f.Center().WriteObjectiveRequest(request);
  AnswerCurrentCase(f, request);
  f.Center().FinishCase(true, false, 0, false, -1);
  EXPECT_FALSE(f.Center().IsStudyRunning());
  EXPECT_FALSE(f.Center().IsSearchRunning());
  EXPECT_EQ(host.told.back(), "Optimization completed");
}

// A corner the model refuses stops the build with the corner and "Incorrect bounds"; a single
// value is too few for an optimisation.
TEST(OptStudySearch, FailingCornersAndTooFewValuesBuildNothing) {
  RunFixture f;
  f.Center().studyType = 1;
  f.Entry(param_ids::kConductivityX, f.Param("k", kParamIndependent, unit_categories::kThermalConductivity, {-1, 10}));
  f.Entry(param_ids::kPower, f.Param("one", kParamIndependent, unit_categories::kPower, {2}));
  CObjFuncInstance& hot = f.Center().InsertObjFuncInstance(-1, nullptr);
  hot.object.reset(f.block);
  hot.function = 1;
  double k_before = 0;
  f.block->GetParam(param_ids::kConductivityX, k_before);
  const auto log = f.Map();
  EXPECT_EQ(CountLines(log, "Case Definition #2 invalid - parameter one has less than two values"), 1)
      << ::testing::PrintToString(log);
  const auto wrong = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("Wrong Bound {", 0) == 0; });
  ASSERT_NE(wrong, log.end()) << ::testing::PrintToString(log);
  EXPECT_EQ(*wrong, "Wrong Bound {Chip:Thermal Conductivity, x--1;}");
  ASSERT_NE(wrong + 1, log.end());
  EXPECT_EQ(*(wrong + 1), "Incorrect bounds");
  EXPECT_EQ(f.Center().CaseCount(), 0);
  EXPECT_EQ(f.Center().settingsChanged, 1);
  double k_after = 0;
  f.block->GetParam(param_ids::kConductivityX, k_after);
  EXPECT_EQ(k_after, k_before);
  EXPECT_EQ(static_cast<common::ScriptedPrompt&>(f.app.Prompt()).last(), "Cannot start optimization. See Details\nsection for more information.");
}

}  // namespace modeller::opt_study_runs_test

namespace modeller::opt_study_runs_test {

namespace {

// The program's check on the fixture's model: two blocks 10 um apart in a zone.
struct CheckingHost : FakeHost {
  explicit CheckingHost(check_testing::CheckFixture& f) : fixture(f) {}
  bool FindCloseSpacings(std::vector<std::pair<std::string, double>>& gaps, double& model_size) override {
    checks.RunChecks();
    std::vector<FindingPtr> found;
    CollectErrors(fixture.Settings(), check_category::kCloselySpaced, found);
    for (const FindingPtr& p : found)
      if (const auto* w = dynamic_cast<const CCloseSpcWarning*>(p.get()))
        gaps.emplace_back(w->ownerPath, std::fabs(w->position2 - w->position1));
    model_size = fixture.grid.Pipeline().GetModelSize();
    return true;
  }
  bool StartCaseRun(const std::string& restart) override {
    const CGridGenSettings& s = *zone->GetObjectGrid()->GetSettings();
    tolerance_in_run = s.ATolerance.Data;
    return FakeHost::StartCaseRun(restart);
  }
  check_testing::CheckFixture& fixture;
  CModelChecks checks{fixture.grid};
  CGroupObj* zone = nullptr;
  std::array<double, 3> tolerance_in_run{};
};

}  // namespace

// "Fix Automatically": a zone whose boundaries lie closer than its line tolerance runs its case
// with the tolerance widened to the gap, and has its own back after the case.
TEST(OptStudyRuns, CloselySpacedBoundariesWidenTheZonesToleranceForTheRun) {
  check_testing::CheckFixture f;
  CGroupObj* zone = grid_testing::AddZone(f.interior, check_testing::Box(0.1, 0.01, 0.01, 0.19, 0.09, 0.04), false, "Zone");
  CCompObj* left = grid_testing::AddBlock(zone, check_testing::Box(0.0, 0.0, 0.0, 0.02, 0.02, 0.01), "Left");
  grid_testing::AddBlock(zone, check_testing::Box(0.02001, 0.0, 0.0, 0.04, 0.02, 0.01), "Right");
  CGridGenSettings& settings = *zone->GetObjectGrid()->GetSettings();
  settings.ATolerance.Data = {1e-7, 1e-7, 1e-7};
  settings.ATolerance.Isotropic = 0;
  f.doc.SetPathName((fs::temp_directory_path() / ("opt-fix-" + std::to_string(::getpid())) / "Board.hcb").string());
  COptCenter& center = GetOptCenter(f.doc);
  auto* p = new CCmdParameter;
  p->SetName("a");
  p->SetType(unit_categories::kPower);
  p->AddValue(2);
  GetCmdParametersLib(f.doc).Add(p);
  COptCaseInstance& e = center.InsertParamInstance(-1, nullptr);
  e.object.reset(left);
  e.property = param_ids::kPower;
  e.parameter.reset(p);
  ASSERT_TRUE(center.BuildCaseMap(f.doc, [](const std::string&) {}));
  CheckingHost host(f);
  host.zone = zone;
  ASSERT_TRUE(center.StartStudy(f.doc, host));
  EXPECT_NEAR(host.tolerance_in_run[0], 1e-5, 1e-9);
  EXPECT_EQ(host.tolerance_in_run[1], host.tolerance_in_run[0]);
  center.FinishCase(false, false, 0, false, -1);  // the run's end, without an answer
  EXPECT_FALSE(center.IsStudyRunning());
  EXPECT_EQ(settings.ATolerance.Data, (std::array<double, 3>{1e-7, 1e-7, 1e-7}));
  EXPECT_EQ(settings.ATolerance.Isotropic, 0);
  fs::remove_all(fs::path(f.doc.GetPathName()).parent_path());
}

namespace {

// The checking host with one solver server: the zone's tolerance as the case starts there.
struct RemoteCheckingHost : CheckingHost {
  using CheckingHost::CheckingHost;
  std::size_t AcquireCaseServers(std::size_t wanted) override { return held = std::min<std::size_t>(wanted, 1); }
  bool StartRemoteCaseRun(int, const std::string&, std::string& server) override {
    server = "\\\\s1";
    held = 0;
    tolerance_in_run = zone->GetObjectGrid()->GetSettings()->ATolerance.Data;
    return true;
  }
  void ReleaseCaseServers() override { held = 0; }
  std::size_t held = 0;
};

}  // namespace

// A case's project is the model as the case ran, its widened tolerance included, so that its
// fields fit the grid it describes. A case on a server has its values applied again at its end
// (the model went back while it ran): the tolerance is widened again too, as a local case keeps
// it.
TEST(OptStudyRuns, ACasesProjectKeepsTheWidenedToleranceItRanWithLocallyOrOnAServer) {
  for (const bool remote : {false, true}) {
    check_testing::CheckFixture f;
    CGroupObj* zone =
        grid_testing::AddZone(f.interior, check_testing::Box(0.1, 0.01, 0.01, 0.19, 0.09, 0.04), false, "Zone");
    CCompObj* left = grid_testing::AddBlock(zone, check_testing::Box(0.0, 0.0, 0.0, 0.02, 0.02, 0.01), "Left");
    grid_testing::AddBlock(zone, check_testing::Box(0.02001, 0.0, 0.0, 0.04, 0.02, 0.01), "Right");
    CGridGenSettings& settings = *zone->GetObjectGrid()->GetSettings();
    settings.ATolerance.Data = {1e-7, 1e-7, 1e-7};
    const fs::path folder = fs::temp_directory_path() / ("opt-fix-remote-" + std::to_string(::getpid()));
    f.doc.SetPathName((folder / "Board.hcb").string());
    COptCenter& center = GetOptCenter(f.doc);
    auto* p = new CCmdParameter;
    p->SetName("a");
    p->SetType(unit_categories::kPower);
    p->AddValue(2);
    GetCmdParametersLib(f.doc).Add(p);
    COptCaseInstance& e = center.InsertParamInstance(-1, nullptr);
    e.object.reset(left);
    e.property = param_ids::kPower;
    e.parameter.reset(p);
    ASSERT_TRUE(center.BuildCaseMap(f.doc, [](const std::string&) {}));
    center.runOnNetwork = remote ? 1 : 0;
    RemoteCheckingHost host(f);
    host.zone = zone;
    ASSERT_TRUE(center.StartStudy(f.doc, host)) << remote;
    EXPECT_NEAR(host.tolerance_in_run[0], 1e-5, 1e-9) << remote;
    if (remote) {
      ASSERT_EQ(host.starts.size(), 0u);  // not started here
      EXPECT_EQ(settings.ATolerance.Data[0], 1e-7);  // back while the case runs elsewhere
      ASSERT_TRUE(center.ApplyCaseAsRun(0));
      EXPECT_NEAR(settings.ATolerance.Data[0], 1e-5, 1e-9);
    }
    center.FinishCase(false, false, 0, false, remote ? 0 : -1);
    EXPECT_FALSE(center.IsStudyRunning()) << remote;
    EXPECT_EQ(settings.ATolerance.Data, (std::array<double, 3>{1e-7, 1e-7, 1e-7})) << remote;
    CAppContext other;
    CKelviaDoc back(other);
    ASSERT_TRUE(back.OpenProject((folder / "Board-Optimization" / (center.GetCase(0).name + ".hcb")).string())) << remote;
    const auto* saved = dynamic_cast<CGroupObj*>(FindNodeByPath(back.GetRoot()->GetInterior(), "/Zone"));
    ASSERT_NE(saved, nullptr);
    EXPECT_NEAR(saved->GetObjectGrid()->GetSettings()->ATolerance.Data[0], 1e-5, 1e-9) << remote;
    fs::remove_all(folder);
  }
}

namespace {

// Stands for the program with solver servers: `free` servers to take, each case's request in a
// folder of its own, the servers taken back as the test ends their cases.
struct ServersHost : FakeHost {
  ServersHost(COptCenter& c, const fs::path& f, int servers) : center(c), folder(f), free(servers) {}
  std::size_t AcquireCaseServers(std::size_t wanted) override {
    while (held < wanted && free > 0) ++held, --free;
    return held;
  }
  bool StartRemoteCaseRun(int index, const std::string& restart_fields, std::string& server) override {
    if (held == 0) return false;
    --held;
    server = "\\\\s" + std::to_string(++taken);
    if (refuse_remote.count(index) != 0) return ++free, false;  // ended and freed
    const fs::path request = folder / ("case-" + std::to_string(index) + ".dat");
    center.WriteObjectiveRequest(request.string());
    starts.push_back(restart_fields);
    double power = 0;
    center.GetCase(index).params[0]->object->GetParam(param_ids::kPower, power);
    started.push_back({index, power});
    return true;
  }
  void ReleaseCaseServers() override { free += static_cast<int>(held), held = 0; }
  // Case `index` ended on its server with the answer `value`.
  void End(int index, double value) {
    char answer[96];
    std::snprintf(answer, sizeof answer, "    1\n    1  %.5E\n    %d\n", value, index);
    std::ofstream(folder / ("case-" + std::to_string(index) + ".dat")) << answer;
    ++free;
    ASSERT_TRUE(center.ApplyCaseAsRun(index));
    center.FinishCase(true, false, 0, false, index);
  }
  // Case `index`'s server went with it: the case fails and its server does not come back.
  void Lose(int index) {
    center.GetCase(index).state = kCaseFailed;
    center.FinishCase(false, false, 0, true, index);
  }
  COptCenter& center;
  fs::path folder;
  int free;
  std::size_t held = 0;
  int taken = 0;
  std::set<int> refuse_remote;  // case indexes whose start on a server fails
  std::vector<std::pair<int, double>> started;  // case index, the model's power as it started
};

void MaxTemperatureOf(RunFixture& f) {
  CObjFuncInstance& e = f.Center().InsertObjFuncInstance(-1, nullptr);
  e.object.reset(f.block);
  e.function = 1;
}

}  // namespace

// Four cases on two servers: two start at once with their own values and the model goes back
// while they run; each end in any order starts a waiting case; the study ends with the last end,
// every case solved with its own answer and its project holding its value.
TEST(OptStudyRemote, FourCasesOnTwoServersRunTwoAtATime) {
  RunFixture f;
  f.Entry(param_ids::kPower, f.Param("a", kParamIndependent, unit_categories::kPower, {1, 2, 3, 4}));
  MaxTemperatureOf(f);
  f.Map();
  f.Center().runOnNetwork = 1;
  const double before = f.Power();
  ServersHost host(f.Center(), f.folder, 2);
  ASSERT_TRUE(f.Center().StartStudy(f.doc, host));
  EXPECT_EQ(host.started, (std::vector<std::pair<int, double>>{{0, 1.0}, {1, 2.0}}));
  EXPECT_EQ(f.Power(), before);
  EXPECT_TRUE(f.Center().HasActiveRemoteCase());
  // The monitor is kept from an optimisation's remote cases only.
  EXPECT_FALSE(f.Center().BlocksConvergenceMonitor());
  f.Center().studyType = 1;
  EXPECT_TRUE(f.Center().BlocksConvergenceMonitor());
  f.Center().studyType = 0;
  EXPECT_EQ(f.Center().GetCase(2).state, kCasePending);
  EXPECT_EQ(f.Center().GetCase(0).serverName, "\\\\s1");

  host.End(1, 320.0);
  EXPECT_EQ(f.Center().GetCase(1).state, kCaseSolved);
  EXPECT_EQ(f.Center().GetCase(2).state, kCaseRunning);
  EXPECT_EQ(f.Center().GetCase(3).state, kCasePending);
  host.End(0, 310.0);
  host.End(3, 340.0);  // the last case, with another still running: the study waits for it
  EXPECT_TRUE(f.Center().IsStudyRunning());
  host.End(2, 330.0);
  EXPECT_FALSE(f.Center().IsStudyRunning());
  EXPECT_EQ(host.told, (std::vector<std::string>{"Parametric study completed"}));
  EXPECT_EQ(host.started.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const COptCenterCase& c = f.Center().GetCase(k);
    EXPECT_EQ(c.state, kCaseSolved) << k;
    EXPECT_EQ(c.objectives[0]->value, 310.0 + 10.0 * k) << k;
    CAppContext other;
    CKelviaDoc back(other);
    ASSERT_TRUE(back.OpenProject((f.folder / "Board-Optimization" / (c.name + ".hcb")).string())) << k;
    double saved = 0;
    FindNodeByPath(back.GetRoot()->GetInterior(), "/Chip")->GetParam(param_ids::kPower, saved);
    EXPECT_EQ(saved, k + 1.0);
  }
  EXPECT_FALSE(f.Center().HasActiveRemoteCase());
  f.Center().studyType = 1;
  EXPECT_FALSE(f.Center().BlocksConvergenceMonitor());
  EXPECT_EQ(f.Power(), before);
  EXPECT_EQ(host.free, 2);
}

// No free server: the study does not start and says so. A case whose start on its server fails
// is failed as "Servers busy" and the next listed case still starts; a stop asked waits for the
// cases still running.
TEST(OptStudyRemote, NoServerAndAFailedStartOnAServer) {
  RunFixture f;
  f.Entry(param_ids::kPower, f.Param("a", kParamIndependent, unit_categories::kPower, {1, 2, 3}));
  MaxTemperatureOf(f);
  f.Map();
  f.Center().runOnNetwork = 1;
  {
    ServersHost none(f.Center(), f.folder, 0);
    EXPECT_FALSE(f.Center().StartStudy(f.doc, none));
    EXPECT_EQ(none.told, (std::vector<std::string>{"Could not find available servers", "Parametric study completed"}));
    EXPECT_EQ(f.Center().GetCase(0).state, kCasePending);
  }
  ServersHost host(f.Center(), f.folder, 3);
  host.refuse_remote = {0};
  ASSERT_TRUE(f.Center().StartStudy(f.doc, host));
  EXPECT_EQ(f.Center().GetCase(0).state, kCaseFailed);
  EXPECT_EQ(f.Center().GetCase(0).serverName, "Servers busy");
  EXPECT_EQ(f.Center().CountRunningCases(), 2);
  EXPECT_EQ(host.free, 1);  // the refused case's server is back
  f.Center().RequestStop();
  host.End(1, 320.0);
  EXPECT_TRUE(f.Center().IsStudyRunning());
  host.End(2, 330.0);
  EXPECT_FALSE(f.Center().IsStudyRunning());
  EXPECT_EQ(f.Center().GetCase(2).state, kCaseSolved);
}

// The first case's server is lost while the second runs: the third finds no free server and
// waits, then runs on the server the second frees; the study ends with it.
TEST(OptStudyRemote, ACaseWithoutAServerWaitsForTheNextOneFreed) {
  RunFixture f;
  f.Entry(param_ids::kPower, f.Param("a", kParamIndependent, unit_categories::kPower, {1, 2, 3}));
  MaxTemperatureOf(f);
  f.Map();
  f.Center().runOnNetwork = 1;
  ServersHost host(f.Center(), f.folder, 2);
  ASSERT_TRUE(f.Center().StartStudy(f.doc, host));
  host.Lose(0);
  EXPECT_EQ(f.Center().GetCase(2).state, kCasePending);
  EXPECT_TRUE(f.Center().IsStudyRunning());
  EXPECT_TRUE(host.told.empty());  // a case still runs: no "no server" box
  host.End(1, 320.0);
  EXPECT_EQ(f.Center().GetCase(2).state, kCaseRunning);
  host.End(2, 330.0);
  EXPECT_FALSE(f.Center().IsStudyRunning());
  EXPECT_EQ(f.Center().GetCase(0).state, kCaseFailed);
  EXPECT_EQ(f.Center().GetCase(2).state, kCaseSolved);
}

}  // namespace modeller::opt_study_runs_test
