// Task file: header, items, value and read errors, versions, the output sections.
#include <cctype>

#include "input/output_section_readers.hpp"
#include "input_fixture.hpp"
#include "state/file_table.hpp"

namespace solver::testing {
namespace {

class TaskInput : public ::testing::Test {
 protected:
  Captured run(const CaseSpec& desc) { return run_input(folder, desc, Stage::kTask); }
  RunFolder folder;
};

TEST_F(TaskInput, HeaderTitleAndItems) {
  CaseSpec desc = minimal_case();
  desc.task.project_path = "D:\\runs\\box.prj";
  desc.task.save_path = "box2.prj";
  desc.task.program_versions = {"21.0.0.12 ", "21.36.0001", " 0.00.0000"};
  desc.task.mediumType = 2;
  desc.task.mu_FLUID = {{280.0, 1.8e-5}, {320.0, 2.0e-5}};
  desc.task.T_level = 293.15;
  desc.task.th_inf = 298.15;
  desc.task.tSteps = {{0.0, 0.1}, {100.0, 0.5}};
  const Captured r = run(desc);
  ASSERT_FALSE(r.stopped) << r.out;
  EXPECT_TRUE(reported(r.out).empty()) << r.out;
  const TaskParams& t = task();
  EXPECT_EQ(t.ProjectFileName, "box.prj");
  EXPECT_EQ(t.SaveFileName, "box2.prj");
  EXPECT_EQ(t.SaveDateText, desc.task.save_date);
  EXPECT_EQ(t.RunTitle, "(Kelvia 21.0.0.12 , Vistrane 21.36.0001, Solver  0.00.0000)");
  EXPECT_EQ(t.RunTitle.size(), 59u);
  EXPECT_EQ(t.TaskVersion, 27);
  EXPECT_EQ(t.typeGUI, 1);
  EXPECT_TRUE(t.Siunit);
  EXPECT_EQ(t.MIter, 5);
  EXPECT_EQ(t.Nmu_FLUID, 2);
  EXPECT_EQ(t.mu_FLUID, (std::vector<double>{280.0, 1.8e-5, 320.0, 2.0e-5}));
  EXPECT_DOUBLE_EQ(t.th_inf, 5.0);
  EXPECT_EQ(t.tSteps, (std::vector<double>{0.0, 0.1, 100.0, 0.5}));
  EXPECT_DOUBLE_EQ(t.Tau, 0.1);
  EXPECT_DOUBLE_EQ(t.g_y, -9.81);
  EXPECT_EQ(error_context().input_error_count, 0);
}

struct ValueError {
  const char* item;          // the modeller's item name
  const char* value;
  std::vector<std::string> expected;
};

// The header names are cut after the last folder separator of either system.
TEST_F(TaskInput, HeaderNamesCutAtEitherSeparator) {
  const struct {
    const char* path;
    const char* name;
  } rows[] = {{"D:\\runs\\box.prj", "box.prj"}, {"/home/runs/box.prj", "box.prj"},
              {"/home/a\\b/c.prj", "c.prj"}, {"C:\\x/y\\z.prj", "z.prj"}, {"plain.prj", "plain.prj"}};
  for (const auto& row : rows) {
    CaseSpec desc = minimal_case();
    desc.task.project_path = row.path;
    desc.task.save_path = row.path;
    ASSERT_FALSE(run(desc).stopped) << row.path;
    EXPECT_EQ(task().ProjectFileName, row.name) << row.path;
    EXPECT_EQ(task().SaveFileName, row.name) << row.path;
  }
}

TEST_F(TaskInput, ValueErrorsAreCountedAndReadingGoesOn) {
  const std::string label = " ERR 0002 (Sbr get_TASK):";
  const ValueError cases[] = {
      {"AdvDiag", "-1", {label, "  Incorrect AdvDiag value"}},
      {"Patch_Size_Ext", "0", {label, "  Patch_Size_Ext must be > 0"}},
      {"Demp_Rad_T", "1.0001", {label, "  Incorrect Dempf_Rad"}},
      {"Med", "7", {label, "  Incorrect mediumType"}},
      {"Radiation", "3", {label, "  Incorrect Rad_Model"}},
      {"MIter", "0", {label, "  MIter must be >= 1"}},
      {"ConvectionMode", "-1", {label, "  convMode must be 0, 1 or 2"}},
      {"MIterHeatBlk", "0", {label, "  MIterHeatBlk  must be > 0.0"}},
      {"SaveFrqn", "0", {label, "  SaveFrqn must be positive"}},
      {"FilesKeep", "0", {label, "  FilesKeep must be > 0"}},
      {"FilesKeep", "1000000", {label, "  FilesKeep must be < 1000000"}},
      {"CheckMethod", "2", {label, "  Incorrect CheckMethod"}},
      {"StopCriterion", "5", {label, "  Incorrect Stopping Criterion"}},
      {"CurItr_1", "9", {label, "  CurItr_1 must be > or = CurItr_0"}},
      {"V_scale", "-0.5", {label, "  V_scale must be non-negative"}},
      {"Sigma_GAS", "0", {label, " d_stolk must be positive"}},
      {"RelHum_GAS", "100.5", {label, "  RelHumidity must be in [0,100]"}},
      {"TurbModel", "7", {label, "  Incorrect TurbModel"}},
      {"Turb_AM_C", "0.08", {label, "  Incorrect Turb_AM_C"}},
      {"Turb_kM_C", "10.5", {label, "  Incorrect Turb_kM_C"}},
      {"Damper HSRC", "0", {label, "  Incorrect Demp_HSRC"}},
      {"T_ref_for_HTC", "0", {label, "  th_inf must be positive"}},
      {"VersionNumber", "28", {" ERR 0001 (Sbr get_TASK):", "  Incorrect task file version"}},
      {"VersionNumber", "0",
       {" ERR 0001 (Sbr get_TASK):", "  Incorrect versionNumber value", " ERR 0001 (Sbr get_TASK):",
        "  Incorrect task file version"}},
      {"NumListSpecs", "-2", {" ERR 0002 (Sbr get_ListPar):", "  NumPlanes must >= 0"}},
  };
  for (const ValueError& c : cases) {
    CaseSpec desc = minimal_case();
    desc.task.overrides[c.item] = c.value;
    if (std::string(c.item) == "NumListSpecs") desc.task.list_planes.clear();
    // A version of 16 or below has no coarse-grid line.
    if (std::string(c.item) == "VersionNumber" && std::string(c.value) == "0") desc.task.overrides["TurbCoarseGrid"] = std::nullopt;
    const Captured r = run(desc);
    EXPECT_FALSE(r.stopped) << c.item << "\n" << r.out;
    EXPECT_EQ(reported(r.out), c.expected) << c.item;
    EXPECT_EQ(error_context().input_error_count, static_cast<int>(c.expected.size() / 2)) << c.item;
  }
}

// Every real of the task file at 1e300, at -1e300 and at each end of the range its meaning
// allows: refused outside it with the item named, taken inside it.
struct RealRow {
  const char* named;  // what the refusal names (the Part's own words where it has a message)
  void (*set)(TaskSpec&, double);
  double low, high;
  bool low_open, high_open;
  void (*prepare)(TaskSpec&) = nullptr;
};

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

#define FIELD(member) [](TaskSpec& t, double v) { t.member = v; }

TEST_F(TaskInput, EveryRealIsRefusedOutsideItsRangeAndTakenInside) {
  const RealRow rows[] = {
      {"Patch_Size_Ext", FIELD(Patch_Size_Ext), 0, 1e4, true, false},
      {"Patch_Size_Int", FIELD(Patch_Size_Int), 0, 1e4, true, false},
      {"Demp", FIELD(Demp_Rad), 0, 1, true, false},
      {"MIterHeatBlk", FIELD(MIterHeatBlk), 0, 1e3, true, false},
      {"Time_Mult", FIELD(Time_Mult), 0, 1e3, true, false},
      {"ConvergPrec", FIELD(ConvergPrec), 0, 1, true, true},
      {"IntIterPrec", FIELD(IntIterPrec), 0, 1, true, true},
      {"Prec_heat", FIELD(Prec_heat), 0, 1, true, true},
      {"PrecADI", FIELD(PrecADI), 0, 1, true, true},
      {"Stopping Criterion Value", FIELD(StopCriterionValue), 0, 1, false, true},
      {"Stopping Criterion Value", FIELD(StopCriterionValue), 0, 5000, true, false,
       [](TaskSpec& t) { t.StopCriterion = 1; }},
      {"StopTime", FIELD(StopTime), 0, 1e10, true, false},
      {"tSteps", [](TaskSpec& t, double v) { t.tSteps = {{v, 0.01}}; }, 0, 1e10, false, false},
      {"tSteps", [](TaskSpec& t, double v) { t.tSteps = {{0.0, v}}; }, 0, 1e10, true, false},
      // A transient run's step lies within its end.
      {"tSteps", [](TaskSpec& t, double v) { t.tSteps = {{0.0, v}}; }, 0, 10, true, false,
       [](TaskSpec& t) {
         t.steady = false;
         t.StopTime = 10;
       }},
      {"CurNum_0", FIELD(CurNum_0), 0, 1e6, true, false},
      {"CurNum_1", FIELD(CurNum_1), 0, 1e6, true, false},
      {"Demp_Fan", FIELD(Demp_Fan), 0, 1, true, false},
      {"B_mult", FIELD(B_mult), 0, 1e6, true, false},
      {"V_scale", FIELD(V_scale), 0, 3000, false, false},
      {"MM_GAS", FIELD(MM_GAS), 1, 1000, false, false},
      {"d_stolk", FIELD(d_stolk), 0, 100, true, false},
      {"param_pf", FIELD(param_pf), 0, 1e4, true, false},
      {"RelHumidity", FIELD(RelHumidity), 0, 100, false, false},
      {"mu_FLUID", [](TaskSpec& t, double v) { t.mu_FLUID = {{v, 1e-3}}; }, 0, 5000, false, false},
      {"mu_FLUID", [](TaskSpec& t, double v) { t.mu_FLUID = {{300.0, v}}; }, 0, 1e3, true, false},
      {"lam_FLUID", [](TaskSpec& t, double v) { t.lam_FLUID = {{v, 0.6}}; }, 0, 5000, false, false},
      {"lam_FLUID", [](TaskSpec& t, double v) { t.lam_FLUID = {{300.0, v}}; }, 0, 1e4, true, false},
      {"Cp_GAS", FIELD(Cp_GAS), 0, 1e5, true, false},
      {"rho_FLUID", [](TaskSpec& t, double v) { t.Rho_FLUID = {{v, 1000.0}}; }, 0, 5000, false, false},
      {"Rho_FLUID", [](TaskSpec& t, double v) { t.Rho_FLUID = {{300.0, v}}; }, 0, 1e5, true, false},
      {"P_level", FIELD(P_level), 0, 1e9, true, false},
      {"T_level", FIELD(T_level), 0, 5000, true, false},
      {"th_inf", FIELD(th_inf), 0, 5000, true, false},
      {"MinAllowT", FIELD(MinAllowT), 0, 5000, true, false},
      {"X-components", FIELD(g_x), -1e3, 1e3, false, false},
      {"Y-components", FIELD(g_y), -1e3, 1e3, false, false},
      {"Z-components", FIELD(g_z), -1e3, 1e3, false, false},
      {"Pr_t", FIELD(Pr_t), 0, 10, true, false},
      {"Turb_AM_C", FIELD(Turb_AM_C), 0.09, 0.261, false, false},
      {"Turb_kM_C", FIELD(Turb_kM_C), 0.01, 10, false, false},
      {"Demp_Sec", FIELD(Demp_Sec), 0, 1, false, false},
      {"Turb_level", FIELD(Turb_level), 0, 100, false, false},
      {"Demp_HSRC", FIELD(Demp_HSRC), 0, 1, true, false},
      {"Tmp 1", FIELD(Tmp1), 0, 1e3, false, false},
      {"Tmp 2", FIELD(Tmp2), 0, 1e3, false, false},
  };
  for (const RealRow& row : rows) {
    const double step = (row.high - row.low) * 1e-6;
    struct Probe {
      double value;
      bool taken;
    } probes[] = {{1e300, false},
                  {-1e300, false},
                  {row.low, !row.low_open},
                  {row.high, !row.high_open},
                  {row.low - step, false},
                  {row.high + step, false},
                  {row.low + step, true},
                  {row.high - step, true}};
    for (const Probe& probe : probes) {
      CaseSpec desc = minimal_case();
      if (row.prepare) row.prepare(desc.task);
      row.set(desc.task, probe.value);
      const Captured r = run(desc);
      const std::string where = std::string(row.named) + " = " + std::to_string(probe.value);
      ASSERT_FALSE(r.stopped) << where << "\n" << r.out;
      const std::vector<std::string> lines = reported(r.out);
      if (probe.taken) {
        EXPECT_TRUE(lines.empty()) << where << "\n" << r.out;
        continue;
      }
      ASSERT_EQ(lines.size(), 2u) << where << "\n" << r.out;
      EXPECT_EQ(lines[0], " ERR 0002 (Sbr get_TASK):") << where;
      EXPECT_NE(lower(lines[1]).find(lower(row.named)), std::string::npos) << where << ": " << lines[1];
      EXPECT_EQ(error_context().input_error_count, 1) << where;
    }
  }
}

TEST_F(TaskInput, RangeRefusalsSayTheRange) {
  CaseSpec desc = minimal_case();
  desc.task.ConvergPrec = 1e300;
  desc.task.T_level = 6000;
  desc.task.steady = false;
  desc.task.StopTime = 10;
  desc.task.tSteps = {{0.0, 20.0}};
  const Captured r = run(desc);
  EXPECT_EQ(reported(r.out),
            (std::vector<std::string>{" ERR 0002 (Sbr get_TASK):", "  ConvergPrec must be in (0, 1)",
                                      " ERR 0002 (Sbr get_TASK):", "  tSteps val must be in (0, 10]",
                                      " ERR 0002 (Sbr get_TASK):", "  T_level must be in (0, 5000]"}));
}

#undef FIELD

TEST_F(TaskInput, TablesWithoutEntriesAreRefused) {
  const std::string label = " ERR 0002 (Sbr get_TASK):";
  struct {
    void (*change)(TaskSpec&);
    const char* message;
  } cases[] = {
      {[](TaskSpec& t) { t.tSteps.clear(); }, "  NtSteps must be positive"},
      {[](TaskSpec& t) { t.mu_FLUID.clear(); }, "  Nmu_FLUID must be positive"},
      {[](TaskSpec& t) { t.lam_FLUID.clear(); }, "  Nlam_FLUID must be positive"},
      {[](TaskSpec& t) { t.Rho_FLUID.clear(); }, "  Nrho_FLUID must be positive"},
      {[](TaskSpec& t) { t.Rho_FLUID = {{300.0, 0.0}}; }, "  val in rho_FLUID must be positive"},
      {[](TaskSpec& t) { t.lam_FLUID = {{-1.0, 0.6}}; }, "  T in lam_FLUID must be not negative"},
  };
  for (const auto& c : cases) {
    CaseSpec desc = minimal_case();
    c.change(desc.task);
    const Captured r = run(desc);
    EXPECT_FALSE(r.stopped) << c.message;
    EXPECT_EQ(reported(r.out), (std::vector<std::string>{label, c.message}));
    // Without a time step the run has none to start from, and nothing is read past the table.
    if (desc.task.tSteps.empty()) {
      EXPECT_DOUBLE_EQ(task().Tau, 0.0);
    }
  }
}

TEST_F(TaskInput, PairWithBadTimeAndStepReportsBoth) {
  CaseSpec desc = minimal_case();
  desc.task.tSteps = {{-1.0, 0.0}};
  const Captured r = run(desc);
  EXPECT_EQ(reported(r.out),
            (std::vector<std::string>{" ERR 0002 (Sbr get_TASK):", "  Time in tSteps must be not negative",
                                      " ERR 0002 (Sbr get_TASK):", "  tStep in tSteps must be positive"}));
  EXPECT_EQ(error_context().input_error_count, 2);
}

TEST_F(TaskInput, UnsteadyArtificialCompressibilityIsRefused) {
  CaseSpec desc = minimal_case();
  desc.task.steady = false;
  desc.task.Project = false;
  desc.task.out_times = {0.5, 1.0};
  const Captured r = run(desc);
  EXPECT_EQ(reported(r.out), (std::vector<std::string>{
                                 " ERR 0002 (Sbr get_TASK):",
                                 "  Artificial Compressibility Method is unacceptable for unsteady tasks"}));
  EXPECT_EQ(task().NIterPoisson, 0);
  EXPECT_EQ(output_sections().OutTimeCount, 2);
  EXPECT_EQ(task().SolState, 1);
  EXPECT_EQ(task().TcState, 2);
}

struct ReadError {
  const char* item;
  std::optional<std::string> value;  // nullopt drops the line
  std::vector<std::string> expected;
};

TEST_F(TaskInput, ReadErrorsStopTheRun) {
  const std::string label = " ERR 0001 (Sbr get_TASK):";
  const ReadError cases[] = {
      // After the item's line, what the item needed and the line that holds something else.
      {"Radiation", "x",
       {label, " Input error on item  Rad_Model",
        "  Expected an integer; line 20 reads: \"       x               Radiation\""}},
      {"MIter", "2.5",
       {label, " Input error on item MIter", "  Expected an integer; line 25 reads: \"     2.5               MIter\""}},
      {"Only_Heat", "X",
       {label, " Input error on item Only_Heat", "  Expected T or F; line 19 reads: \"       X               Only_Heat\""}},
      {"g_y", "#",
       {label, " Input error on item <gravity acceleration Y-components>",
        "  Expected a number; line 80 reads: \"                #      g_y\""}},
      {"TStep.Time#0: ", "?",
       {label, " Input error on item tSteps Time",
        "  Expected a number; line 44 reads: \"                ?      #0: TStep.Time\""}},
      {"PlotVars", "TTXTTFFFFFFF", {" ERR 0001 (Sbr get_PlotPar):", " Input error on item <VAR-Plot>"}},
      {"ListVars", "TTTTTTTTTTTTTTT?", {" ERR 0001 (Sbr get_ListPar):", " Input error on item <VAR-List>"}},
      {"ListSpec#0", "       3       x", {" ERR 0001 (Sbr get_ListPar):", " Input error on item <Parameters of a plane>"}},
      {"TimeSingleFile", "1",
       {" ERR 0001 (Sbr get_ListPar):", " Input error on item TimeSingleFile",
        "  Expected T or F; line 96 reads: \"       1               TimeSingleFile\""}},
      {"NumOutTimes", std::nullopt,
       {" ERR 0001 (Sbr get_OutTime):", " Input error on item NumOutTimes",
        "  Expected an integer; the file ends after line 96"}},
  };
  for (const ReadError& c : cases) {
    CaseSpec desc = minimal_case();
    desc.task.overrides[c.item] = c.value;
    const Captured r = run(desc);
    EXPECT_TRUE(r.stopped) << c.item;
    EXPECT_EQ(r.status, 33) << c.item;
    auto expected = c.expected;
    expected.push_back(" >>>>> Internal solver error #  33");
    EXPECT_EQ(reported(r.out), expected) << c.item;
  }
}

TEST_F(TaskInput, MissingTaskFileStops) {
  CaseSpec desc = minimal_case();
  desc.write_task = false;
  const Captured r = run(desc);
  EXPECT_EQ(r.status, 32);
  const std::vector<std::string> lines = reported(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0], " ERR 0001 (Sbr get_TASK):");
  EXPECT_EQ(lines[1], "  Impossible to open the main input file");
  // Then the file and the system's reason.
  EXPECT_EQ(lines[2], " Task file cannot be opened: " + files().name(kTaskFile) + " (No such file or directory)");
  EXPECT_EQ(lines[3], " >>>>> Internal solver error #  32");
}

TEST_F(TaskInput, CommentInsideTheItemsIsAReadError) {
  CaseSpec desc = minimal_case();
  desc.task.overrides["SaveFrqn"] = "# 100";
  const Captured r = run(desc);
  EXPECT_EQ(r.status, 33);
}

TEST_F(TaskInput, BlankLinesAndLogicalWordsBetweenItems) {
  CaseSpec desc = minimal_case();
  desc.task.overrides["SaveFrqn"] = "\n\n     250";
  desc.task.overrides["Only_Dyn"] = ".true.";
  desc.task.overrides["Steady"] = "fALSE";
  desc.task.out_time_count = 0;
  const Captured r = run(desc);
  ASSERT_FALSE(r.stopped) << r.out;
  EXPECT_EQ(task().SaveFrqn, 250);
  EXPECT_TRUE(task().Only_Dyn);
  EXPECT_FALSE(task().steady);
}

TEST_F(TaskInput, Version16HasNoCoarseGridLine) {
  CaseSpec desc = minimal_case();
  desc.task.version = 16;
  desc.task.CoarseGridTurb = true;  // not written for version 16
  Captured r = run(desc);
  ASSERT_FALSE(r.stopped) << r.out;
  EXPECT_TRUE(reported(r.out).empty());
  EXPECT_FALSE(task().CoarseGridTurb);

  // A version-16 number over a file that holds the line: its logical lands on "Tmp 1".
  desc.task.version = 27;
  desc.task.overrides["VersionNumber"] = "16";
  r = run(desc);
  EXPECT_EQ(r.status, 33);
  EXPECT_EQ(reported(r.out),
            (std::vector<std::string>{" ERR 0001 (Sbr get_TASK):", " Input error on item Tmp 1",
                                      "  Expected a number; line 89 reads: \"       T               TurbCoarseGrid\"",
                                      " >>>>> Internal solver error #  33"}));
}

TEST_F(TaskInput, RadiationSwitches) {
  struct {
    bool only_dyn, read_fields;
    int model;
    int model_after;
    bool radiation, new_view_factors;
  } cases[] = {{true, false, 2, 0, false, false}, {false, true, 2, 2, true, false}, {false, false, 2, 2, true, true},
               {false, false, 1, 1, true, false}, {false, false, 0, 0, false, false}};
  for (const auto& c : cases) {
    CaseSpec desc = minimal_case();
    desc.task.Only_Dyn = c.only_dyn;
    desc.task.ReadFields = c.read_fields;
    desc.task.Rad_Model = c.model;
    run(desc);
    EXPECT_EQ(task().Rad_Model, c.model_after);
    EXPECT_EQ(task().Radiation, c.radiation);
    EXPECT_EQ(task().NewViewFactors, c.new_view_factors);
  }
}

TEST_F(TaskInput, NIterAdiIsOneWithSeveralBlocks) {
  CaseSpec desc = minimal_case();
  desc.grid.blocks.push_back(uniform_block(2, {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6}, {2, 2, 2}));
  desc.task.NIterADI = 5;
  run(desc);
  EXPECT_EQ(task().NIterADI, 1);
  desc.task.NIterADI = 0;
  const Captured r = run(desc);
  EXPECT_EQ(reported(r.out), (std::vector<std::string>{" ERR 0002 (Sbr get_TASK):", "  NIterADI must be positive"}));
  EXPECT_EQ(task().NIterADI, 1);
}

// ---- plot, listing and output-time sections ---------------------------------------------

TEST(FlagColumns, ColumnRules) {
  bool flags[6];
  EXPECT_EQ(read_flag_columns("tfTF", 0, 6, flags), 6u);
  EXPECT_TRUE(flags[0]);
  EXPECT_FALSE(flags[1]);
  EXPECT_TRUE(flags[2]);
  EXPECT_FALSE(flags[3]);
  EXPECT_FALSE(flags[4]);  // beyond the line: blank
  EXPECT_EQ(read_flag_columns("T F.T", 0, 6, flags), 3u);  // '.' is no flag
  EXPECT_EQ(read_flag_columns("", 0, 6, flags), 6u);
  EXPECT_EQ(read_flag_columns("TTTTTTTTTTTTTT X", 12, 6, flags), 3u);
}

TEST_F(TaskInput, PlotVariableLine) {
  struct {
    const char* line;
    int turb_model;
    std::vector<int> true_elements;
    bool message;
  } cases[] = {
      {"tfTF", 0, {1, 3}, false},
      {"TTTTTTTTTTTTTTTTTT", 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20}, false},
      {"FFFFFFFFFFFFTTX", 0, {15, 16}, true},
      {"", 0, {}, false},
      {"FFFFFFFFFFTT           PlotVars", 0, {11, 12}, false},  // y+ needs a turbulence model
  };
  for (const auto& c : cases) {
    CaseSpec desc = minimal_case();
    desc.task.plot_vars = c.line;
    desc.task.TurbModel = c.turb_model;
    desc.task.overrides["PlotVars"] = c.line;
    const Captured r = run(desc);
    ASSERT_FALSE(r.stopped) << c.line;
    const auto& v = output_sections().PlotVars;
    std::vector<int> on;
    for (int n = 1; n <= 20; ++n)
      if (v[n]) on.push_back(n);
    EXPECT_EQ(on, c.true_elements) << c.line;
    const std::vector<std::string> message{" ERR 0001 (Sbr get_PlotPar):", " Input error on item <VAR-Plot>"};
    EXPECT_EQ(reported(r.out), c.message ? message : std::vector<std::string>{}) << c.line;
  }
}

TEST_F(TaskInput, ListingVariablesFollowTheEquationsAsRead) {
  CaseSpec desc = minimal_case();
  desc.task.list_vars = "TTTTTTTTTTTTTTTT";
  desc.task.Only_Dyn = true;
  desc.task.TurbModel = 5;
  desc.task.plot_vars = "TTTTTTTTTTTT";
  run(desc);
  const auto& l = output_sections().ListVars;
  std::vector<int> on;
  for (int n = 1; n <= 16; ++n)
    if (l[n]) on.push_back(n);
  EXPECT_EQ(on, (std::vector<int>{1, 2, 3, 4, 7, 8, 9, 10}));
  const auto& p = output_sections().PlotVars;
  EXPECT_FALSE(p[5]);
  EXPECT_FALSE(p[6]);
  EXPECT_TRUE(p[7]);
  EXPECT_TRUE(p[13]);
  EXPECT_FALSE(p[11]);
  EXPECT_TRUE(task().Calc_HTC);  // taken from the plot flag as read, before the adjustment
}

TEST_F(TaskInput, ListingPlanes) {
  CaseSpec desc = minimal_case();
  desc.grid.blocks[0] = uniform_block(1, {0, 0, 0}, {1, 1, 1}, {20, 4, 4});
  desc.grid.blocks.push_back(uniform_block(2, {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6}, {8, 2, 2}));
  desc.task.list_planes = {{3, 0}, {1, 0}, {1, 7}, {1, 9}, {0, 4}, {4, 2}, {2, -1}, {3, 2}};
  const Captured r = run(desc);
  EXPECT_EQ(reported(r.out), (std::vector<std::string>{" ERR 0002 (Sbr get_ListPar):",
                                                      "  Incorrect orientation of plane"}));
  const OutputSections& o = output_sections();
  EXPECT_EQ(o.NumPlanes, 6);  // position 9 lies beyond the last block's 8 cells; -1 is dropped
  EXPECT_EQ(o.ListPlaneDir, (std::vector<std::int32_t>{3, 1, 1, 0, 4, 3}));
  EXPECT_EQ(o.ListPlanePos, (std::vector<std::int32_t>{0, 0, 7, 4, 2, 2}));
  EXPECT_EQ(o.AllPlanesX, 1);
  EXPECT_EQ(o.AllPlanesY, 0);
  EXPECT_EQ(o.AllPlanesZ, 1);
}

TEST_F(TaskInput, OutputTimes) {
  struct {
    std::vector<double> times;
    int errors;
  } cases[] = {{{0.0, 5.0}, 0}, {{0.0, 10.0, 10.0}, 1}, {{-1.0}, 1}, {{}, 0}};
  for (const auto& c : cases) {
    CaseSpec desc = minimal_case();
    desc.task.steady = false;
    desc.task.out_times = c.times;
    const Captured r = run(desc);
    ASSERT_FALSE(r.stopped);
    EXPECT_EQ(error_context().input_error_count, c.errors);
    const OutputSections& o = output_sections();
    EXPECT_EQ(o.OutTimeCount, static_cast<int>(c.times.size()));
    EXPECT_DOUBLE_EQ(o.OutTime[0], -1.0);
    for (std::size_t n = 0; n < c.times.size(); ++n) EXPECT_DOUBLE_EQ(o.OutTime[n + 1], c.times[n]);
  }
  CaseSpec desc = minimal_case();
  desc.task.steady = false;
  desc.task.out_time_count = -2;
  const Captured r = run(desc);
  EXPECT_EQ(reported(r.out), (std::vector<std::string>{" ERR 0002 (Sbr get_OutTime):", "  NumOutTimes must > 0"}));
  EXPECT_EQ(output_sections().OutTimeCount, 0);
}

}  // namespace
}  // namespace solver::testing
