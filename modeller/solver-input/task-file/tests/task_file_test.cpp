#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <functional>
#include <sstream>

#include "modeller/document/app/program_version.hpp"
#include "modeller/solver-input/task-file/task_files.hpp"
#include "modeller/solver-input/task-file/tests/task_reading.hpp"
#include "modeller/solver-input/task-file/tests/test_paths.hpp"

namespace modeller {
namespace {

using task_testing::FixedContext;
using task_testing::ReadTask;
using task_testing::Same;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The settings of the bundled example: one gas block, steady, 20 iterations, constant fluid tables.
struct ExampleSettings {
  ExampleSettings() {
    ss.maxIterations = 20;
    ss.saveRestart = 0;
    ss.saveListing = 1;
    ss.listingType = 0;
    ss.courantNumber = 1.0;
    ss.htcReferenceTemperature = 293.15;
    gs.fERelMaxPatchSize = gs.fIRelMaxPatchSize = 0.1;
    gs.Gas_fCollisionDiam = 3.617;
    gs.Gas_fCharEnergyK = 97;
    gs.Gas_fHeatCapacity = 1005;
    gs.depLiq_fDynViscosity.SetValue(1e-3);
    gs.depLiq_fConductiity.SetValue(0.6);
    gs.nFlowMode = 0;
    gs.fConstantC = 0.1;
    gs.fUrelaxFactor = 0.5;
    gs.fTurbulence = 0;
    gs.fIntIterTol = 1e-3;
  }
  CSolverSettings ss;
  CGlobalSettings gs;
};

TEST(TaskFile, TheExampleSettingsWriteTheExampleFile) {
  ExampleSettings e;
  const std::string expected = FileText(std::string(EXAMPLES_MINIMAL) + "/task.dat");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(TaskFileText(e.ss, e.gs, FixedContext()), expected);
}

// One setting changed from the example, and where the solver holds it afterwards.
struct Case {
  const char* name;
  std::function<void(CSolverSettings&, CGlobalSettings&, TaskFileContext&)> change;
  std::function<void(const solver::TaskParams&, const solver::OutputSections&)> check;
};

const Case kCases[] = {
    {"defaults as written", [](auto&, auto&, auto&) {},
     [](const solver::TaskParams& t, const solver::OutputSections& s) {
       EXPECT_EQ(t.MIter, 20);
       EXPECT_TRUE(t.steady);
       EXPECT_EQ(s.NumOutTimes, 0);
       EXPECT_TRUE(Same(t.Cp_GAS, 1005));
     }},
    {"transient with output times",
     [](CSolverSettings& ss, auto&, auto&) {
       ss.temporalBehaviour = 1;
       ss.timeInterval = 30;
       ss.outputTimes = {1.5, 4, 9};
       ss.timeStep.SetValue(0.25);
     },
     [](const solver::TaskParams& t, const solver::OutputSections& s) {
       EXPECT_FALSE(t.steady);
       EXPECT_TRUE(Same(t.StopTime, 30));
       ASSERT_EQ(t.NtSteps, 1);
       EXPECT_TRUE(Same(t.tSteps[1], 0.25));
       ASSERT_EQ(s.NumOutTimes, 3);
       EXPECT_TRUE(Same(s.OutTime[3], 9));
     }},
    {"steady keeps its stored output times out",
     [](CSolverSettings& ss, auto&, auto&) { ss.outputTimes = {1, 2}; },
     [](const solver::TaskParams&, const solver::OutputSections& s) { EXPECT_EQ(s.NumOutTimes, 0); }},
    {"listing planes of every axis",
     [](CSolverSettings& ss, auto&, auto&) {
       ss.listingType = 1;
       ss.planes = {std::vector<std::int32_t>{1}, std::vector<std::int32_t>{0, 2}, std::vector<std::int32_t>{1}};
     },
     [](const solver::TaskParams&, const solver::OutputSections& s) {
       ASSERT_EQ(s.NumPlanes, 4);
       EXPECT_EQ(s.ListPlaneDir, (std::vector<std::int32_t>{1, 2, 2, 3}));
       EXPECT_EQ(s.ListPlanePos, (std::vector<std::int32_t>{1, 0, 2, 1}));
       EXPECT_EQ(s.AllPlanesY, 1);
     }},
    {"listing of the whole volume",
     [](CSolverSettings& ss, auto&, auto&) {
       ss.listingType = 0;
       ss.planes = {std::vector<std::int32_t>{1}, std::vector<std::int32_t>{}, std::vector<std::int32_t>{}};
     },
     [](const solver::TaskParams&, const solver::OutputSections& s) {
       ASSERT_EQ(s.NumPlanes, 1);  // every k plane, whatever planes are stored
       EXPECT_EQ(s.ListPlaneDir[0], 3);
       EXPECT_EQ(s.AllPlanesZ, 1);
       EXPECT_EQ(s.AllPlanesX, 0);
     }},
    {"plot and listing flags, British units",
     [](CSolverSettings& ss, auto&, auto&) {
       ss.outputUnits = 1;
       ss.plotVars = {0, 1, 0, 0, 0, 1, 1, 0};
       ss.listingCellVars = {1, 0, 0, 1, 0, 0, 0};
       ss.listingFaceVars = {0, 1, 1};
     },
     [](const solver::TaskParams& t, const solver::OutputSections& s) {
       EXPECT_FALSE(t.Siunit);
       // PlotVars 1..4 are P and the velocity components, 8..10 the heat flux, 11 and 12 the HTC.
       EXPECT_FALSE(s.PlotVars[1]);
       EXPECT_TRUE(s.PlotVars[2] && s.PlotVars[3] && s.PlotVars[4]);
       EXPECT_FALSE(s.PlotVars[5]);
       EXPECT_TRUE(s.PlotVars[8] && s.PlotVars[10] && s.PlotVars[11] && s.PlotVars[12]);
       EXPECT_FALSE(s.PlotVars[13]);
       EXPECT_TRUE(s.ListVars[1] && s.ListVars[4]);
       EXPECT_FALSE(s.ListVars[2] || s.ListVars[5]);
       EXPECT_TRUE(s.ListVars[11] && s.ListVars[13] && s.ListVars[14] && s.ListVars[16]);
     }},
    {"radiation fast with heat",
     [](auto&, CGlobalSettings& gs, auto&) {
       gs.bEnableRadiation = 1;
       gs.nRadiationModel = 0;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) { EXPECT_EQ(t.Rad_Model, 1); }},
    {"radiation advanced",
     [](auto&, CGlobalSettings& gs, auto&) {
       gs.bEnableRadiation = 1;
       gs.nRadiationModel = 1;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) { EXPECT_EQ(t.Rad_Model, 2); }},
    {"radiation without heat transfer is none",
     [](auto&, CGlobalSettings& gs, auto&) {
       gs.bEnableRadiation = 1;
       gs.nRadiationModel = 1;
       gs.bEnableHeatTransfer = 0;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) {
       EXPECT_EQ(t.Rad_Model, 0);
       EXPECT_TRUE(t.Only_Dyn);
     }},
    {"liquid with a viscosity curve",
     [](auto&, CGlobalSettings& gs, auto&) {
       gs.nMediumType = 1;
       auto* f = new CPieceLinearFunc;
       f->Add(280, 2e-3);
       f->Add(320, 1e-3);
       f->Add(360, 5e-4);
       gs.depLiq_fDynViscosity.SetDependenceFunc(f);
       gs.Liq_fHeatCapacity = 4181;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) {
       EXPECT_EQ(t.mediumType, 2);
       ASSERT_EQ(t.Nmu_FLUID, 3);
       EXPECT_TRUE(Same(t.mu_FLUID[2], 320) && Same(t.mu_FLUID[5], 5e-4));
       EXPECT_TRUE(Same(t.Cp_GAS, 4181));
       EXPECT_EQ(t.Nrho_FLUID, 1);
     }},
    {"medium 4 and another code",
     [](auto&, CGlobalSettings& gs, auto&) { gs.nMediumType = 7; },
     [](const solver::TaskParams& t, const solver::OutputSections&) { EXPECT_EQ(t.mediumType, 4); }},
    {"gas model values",
     [](auto&, CGlobalSettings& gs, auto&) {
       gs.Gas_bMonoatomic = 1;
       gs.Gas_fMolecularMass = 4.0;
       gs.Gas_fRelHumidity = 40;
       gs.fPressure = 9e4;
       gs.fTemperature = 300;
       gs.fGVector[0] = 1;
       gs.fGVector[2] = -2;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) {
       EXPECT_FALSE(t.Euken);
       EXPECT_TRUE(Same(t.MM_GAS, 4.0) && Same(t.d_stolk, 3.617) && Same(t.param_pf, 97));
       EXPECT_TRUE(Same(t.RelHumidity, 40) && Same(t.P_level, 9e4) && Same(t.T_level, 300));
       EXPECT_TRUE(Same(t.g_x, 1) && Same(t.g_y, -9.81) && Same(t.g_z, -2));
       EXPECT_TRUE(Same(t.th_inf, 293.15 - 300));  // held relative to T_level
     }},
    {"stop at a temperature",
     [](CSolverSettings& ss, auto&, auto&) {
       ss.stopCriterion = 1;
       ss.stopTemperature = 350;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) {
       EXPECT_EQ(t.StopCriterion, 1);
       EXPECT_TRUE(Same(t.StopCriterionValue, 350));
     }},
    {"stop criterion 2 at a precision",
     [](CSolverSettings& ss, auto&, auto&) {
       ss.stopCriterion = 2;
       ss.stopPrecision = 2e-4;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) {
       EXPECT_EQ(t.StopCriterion, 2);
       EXPECT_TRUE(Same(t.StopCriterionValue, 2e-4));
     }},
    {"fan curve takes the fan underrelaxation",
     [](CSolverSettings& ss, auto&, TaskFileContext& c) {
       c.hasFanCurve = true;
       ss.fanUnderrelaxation = 0.35;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) { EXPECT_TRUE(Same(t.Demp_Fan, 0.35)); }},
    {"heat scaling off",
     [](CSolverSettings& ss, auto&, auto&) {
       ss.autoHeatScaling = 0;
       ss.heatIterationFactor = 3;
       ss.heatPrecision = 5e-4;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) {
       EXPECT_FALSE(t.autoHeat);
       EXPECT_TRUE(Same(t.MIterHeatBlk, 3) && Same(t.Time_Mult, 3) && Same(t.Prec_heat, 5e-4));
     }},
    {"heat scaling on ignores the stored factor",
     [](CSolverSettings& ss, auto&, auto&) {
       ss.heatIterationFactor = 3;
       ss.heatPrecision = 5e-4;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) {
       EXPECT_TRUE(t.autoHeat);
       EXPECT_TRUE(Same(t.MIterHeatBlk, 1) && Same(t.Prec_heat, 1e-3));
     }},
    {"automatic Courant number and reference temperature",
     [](CSolverSettings& ss, auto&, TaskFileContext& c) {
       ss.courantNumber = -1;
       ss.htcReferenceTemperature = -1;
       c.suggestedCourant = 12;
       c.temperatureFloor = 305;
       c.minimumTemperature = 250;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) {
       EXPECT_TRUE(Same(t.CurNum_0, 12) && Same(t.CurNum_1, 12));
       EXPECT_TRUE(Same(t.th_inf, 305 - 293.15));
       EXPECT_TRUE(Same(t.MinAllowT, 250));
     }},
    {"inner precision too close to convergence",
     [](CSolverSettings& ss, auto&, auto&) { ss.innerIterationPrecision = 5e-4; },
     [](const solver::TaskParams& t, const solver::OutputSections&) { EXPECT_TRUE(Same(t.IntIterPrec, 1e-4)); }},
    {"switches and expert values",
     [](CSolverSettings& ss, CGlobalSettings& gs, TaskFileContext& c) {
       ss.restartFromFile = 1;
       ss.saveRestart = 1;
       ss.savePlot = 0;
       ss.checkMethodOff = 1;
       ss.secondOrder = 1;
       ss.advancedOutlet = 1;
       ss.localTimeStepping = 0;
       ss.multiplierB = 2;
       ss.velocityScale = 0.5;
       ss.momentumIterations = 3;
       ss.momentumPrecision = 0.02;
       ss.heatSourceUnderrelaxation = 0.7;
       ss.heatTransferMode = 2;
       ss.resetTimeHistory = 1;
       ss.saveFrequency = 7;
       ss.filesToKeep = 4;
       ss.singlePlotFile = 0;
       gs.bTurbCoarseGrid = 1;
       gs.bEnableFlow = 0;
       c.hasBoundaryData = true;
       c.fullHistory = true;
       c.modelSize = 2;
     },
     [](const solver::TaskParams& t, const solver::OutputSections&) {
       EXPECT_TRUE(t.ReadFields && t.writeFields && !t.preGraphics && t.ReadSbdFile && t.FullHistory);
       EXPECT_EQ(t.CheckMethod, 0);
       EXPECT_TRUE(t.second && t.AdvOpenBC && !t.tauLocal && t.ResetTimeHistory && t.CoarseGridTurb && t.Only_Heat);
       EXPECT_TRUE(Same(t.B_mult, 2) && Same(t.V_scale, 0.5) && Same(t.Demp_HSRC, 0.7));
       EXPECT_EQ(t.NIterADI, 3);
       EXPECT_TRUE(Same(t.PrecADI, 0.02));
       EXPECT_EQ(t.ConvMode, 2);
       EXPECT_EQ(t.SaveFrqn, 7);
       EXPECT_EQ(t.FilesKeep, 4);
       EXPECT_FALSE(t.TimeSingleFile);
       EXPECT_TRUE(Same(t.Patch_Size_Ext, 0.2) && Same(t.Patch_Size_Int, 0.2));
     }},
};

TEST(TaskFile, EverySettingLandsWhereTheSolverReadsIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExampleSettings e;
    TaskFileContext context = FixedContext();
    c.change(e.ss, e.gs, context);
    const std::string text = TaskFileText(e.ss, e.gs, context);
    const solver::testing::Captured run = ReadTask(text);
    ASSERT_FALSE(run.stopped) << solver::testing::console_tail(run.out) << "\n" << text;
    c.check(solver::task(), solver::output_sections());
  }
}

// The solver takes item 34 by position; its name in the file follows the criterion, a
// temperature only for criterion 1.
TEST(TaskFile, StopCriteriaNameTheirValue) {
  struct Row {
    std::int32_t criterion;
    const char* name;
    double value;
  };
  for (const Row& r : {Row{0, "StopAtPrecision", 2e-4}, Row{1, "StopAtMaxTemperature", 350},
                       Row{2, "StopAtPrecision", 2e-4}}) {
    SCOPED_TRACE(::testing::Message() << "criterion " << r.criterion);
    ExampleSettings e;
    e.ss.stopCriterion = r.criterion;
    e.ss.stopTemperature = 350;
    e.ss.stopPrecision = 2e-4;
    const std::string text = TaskFileText(e.ss, e.gs, FixedContext());
    const auto lines = solver::testing::lines_of(text);
    const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with(" StopCriterion"); });
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_TRUE((at + 1)->ends_with(std::string("      ") + r.name)) << *(at + 1);
    const solver::testing::Captured run = ReadTask(text);
    ASSERT_FALSE(run.stopped) << solver::testing::console_tail(run.out);
    EXPECT_EQ(solver::task().StopCriterion, r.criterion);
    EXPECT_TRUE(Same(solver::task().StopCriterionValue, r.value));
  }
}

TEST(TaskFile, TurbulenceModelsAndLaminar) {
  struct Row {
    std::int32_t flowMode, model, code;
    double level;
  };
  const Row rows[] = {{1, 0, 1, 1.5e-4}, {1, 1, 2, 0.01}, {1, 2, 3, 1.5e-4}, {1, 3, 4, 1.5e-4},
                      {1, 4, 5, 1.5e-4}, {1, 5, 6, 1.5e-4}, {0, 3, 0, 1.5e-4}, {1, 9, 0, 1.5e-4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "flow mode " << r.flowMode << " model " << r.model);
    ExampleSettings e;
    e.gs.nFlowMode = r.flowMode;
    e.gs.nTurbModel = r.model;
    e.gs.fTurbulence = 1.5e-4;
    e.gs.fTurbulenceDM = 0.01;
    const solver::testing::Captured run = ReadTask(TaskFileText(e.ss, e.gs, FixedContext()));
    ASSERT_FALSE(run.stopped) << solver::testing::console_tail(run.out);
    EXPECT_EQ(solver::task().TurbModel, r.code);
    EXPECT_TRUE(Same(solver::task().Turb_level, r.level));
  }
}

TEST(TaskFile, ATimeStepCurveStartingLateGainsAFirstPointOnlyInTheFile) {
  ExampleSettings e;
  e.ss.temporalBehaviour = 1;
  auto* f = new CPieceLinearFunc;
  f->Add(2.0, 0.5);
  f->Add(10.0, 1.0);
  e.ss.timeStep.SetDependenceFunc(f);
  const solver::testing::Captured run = ReadTask(TaskFileText(e.ss, e.gs, FixedContext()));
  ASSERT_FALSE(run.stopped) << solver::testing::console_tail(run.out);
  const solver::TaskParams& t = solver::task();
  ASSERT_EQ(t.NtSteps, 3);
  const double expected[] = {0, 0.1, 2, 0.5, 10, 1};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Same(t.tSteps[i], expected[i])) << i;
  EXPECT_EQ(f->GetCount(), 2);
  EXPECT_EQ(f->At(0), (TPlfPoint{2.0, 0.5}));
}

TEST(TaskFile, VersionTextsAreTenColumns) {
  EXPECT_EQ(VersionText10(MakeVersion(2, 35, 167)), " 2.35.0167");
  EXPECT_EQ(VersionText10(MakeVersion(21, 0, 100)), "21.00.0100");
  // The solver reads the run title from the versions' columns: a missing program stays blank-led.
  ExampleSettings e;
  TaskFileContext c = FixedContext();
  c.versions = {VersionText10(MakeVersion(2, 35, 167)), " 0.00.0000", "21.00.0100"};
  ASSERT_FALSE(ReadTask(TaskFileText(e.ss, e.gs, c)).stopped);
  EXPECT_EQ(solver::task().RunTitle, "(Kelvia  2.35.0167, Vistrane  0.00.0000, Solver 21.00.0100)");
}

class TaskFilesOnDisk : public ::testing::Test {
 protected:
  solver::testing::RunFolder folder;
  std::string Path(const char* name) const { return (folder.path() / name).string(); }
  ExampleSettings e;
  std::string message;
};

TEST_F(TaskFilesOnDisk, WritesBothFilesWithLineFeedEnds) {
  ASSERT_TRUE(WriteTaskFiles(Path("task.dat"), e.ss, e.gs, FixedContext(), message)) << message;
  const std::string task = FileText(Path("task.dat"));
  EXPECT_EQ(task, TaskFileText(e.ss, e.gs, FixedContext()));
  EXPECT_EQ(task.find('\r'), std::string::npos);
  EXPECT_FALSE(FileText(Path("amg.in")).empty());
}

TEST_F(TaskFilesOnDisk, ARefusedMultigridValueWritesNothing) {
  e.ss.amg[CSolverSettings::kAmgVelocity].coarsenType = 4;
  EXPECT_FALSE(WriteTaskFiles(Path("task.dat"), e.ss, e.gs, FixedContext(), message));
  EXPECT_NE(message.find("velocity"), std::string::npos) << message;
  EXPECT_NE(message.find("\"Coarsen Type\""), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(Path("task.dat")));
  EXPECT_FALSE(std::filesystem::exists(Path("amg.in")));
}

TEST_F(TaskFilesOnDisk, FailuresNameTheFileAndKeepOlderFiles) {
  std::ofstream(Path("task.dat")) << "older";
  std::filesystem::create_directory(Path("amg.in"));  // a name that is a folder
  EXPECT_FALSE(WriteTaskFiles(Path("task.dat"), e.ss, e.gs, FixedContext(), message));
  EXPECT_NE(message.find(Path("amg.in")), std::string::npos) << message;

  EXPECT_FALSE(WriteTaskFiles(Path("missing/task.dat"), e.ss, e.gs, FixedContext(), message));
  EXPECT_NE(message.find(Path("missing/task.dat")), std::string::npos) << message;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().filename().string().rfind(".~", 0), 0u) << "temporary file left: " << entry.path();
}

// A file-size limit reached inside the task file: the write fails, naming it, and the older
// file stays whole.
TEST_F(TaskFilesOnDisk, AFileSizeLimitKeepsTheOlderFile) {
  std::ofstream(Path("task.dat")) << "older";
  struct rlimit old_limit {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = old_limit;
  limit.rlim_cur = 2000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool written = WriteTaskFiles(Path("task.dat"), e.ss, e.gs, FixedContext(), message);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_NE(message.find(Path("task.dat")), std::string::npos) << message;
  EXPECT_EQ(FileText(Path("task.dat")), "older");
  EXPECT_FALSE(std::filesystem::exists(Path("amg.in")));
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().filename().string().rfind(".~", 0), 0u) << "temporary file left: " << entry.path();
}

}  // namespace
}  // namespace modeller
