// The check before a run in the built program: a script's start on a project with a conflict is
// refused with its reason and starts nothing; the same project without it starts the solver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/checks/tests/checks_program_paths.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/solver-run/testing/fan_box_model.hpp"
#include "numkit_testing/program_runner.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

struct ScriptRun {
  int status = -1;
  std::string log;
};

ScriptRun RunScript(const fs::path& root, const std::string& script) {
  const fs::path work = root / "work";
  fs::create_directories(work);
  for (const char* d : {"home", "config", "tmp"}) fs::create_directories(root / d);
  std::ofstream(work / "run.txt") << script;
  numkit::testing::ProgramCall call{BOARDWISE_PROGRAM, {"c", "run.txt"}, work, std::nullopt, {}};
  call.env = {{"HOME", (root / "home").string()},
              {"XDG_CONFIG_HOME", (root / "config").string()},
              {"TMPDIR", (root / "tmp").string()},
              {"OMP_NUM_THREADS", "1"}};
  const auto run = numkit::testing::run_program(call);
  return {run.status, common::testing::ReadAll((work / "Kelvia.log").string())};
}

enum class Fault { kNone, kOverlap, kColdPlate };

void SaveFanBox(const fs::path& path, Fault fault) {
  doc_testing::DocFixture f;
  fan_box::Build(f.doc, 0);
  if (fault == Fault::kColdPlate) {
    // A plate left on the retired cold-plate model, in the empty corner of the box.
    CCompObj* plate = grid_testing::AddBlock(f.doc.GetRoot()->GetInterior(), grid_testing::Box(0.005, 0.125, 0.02, 0.02, 0.14, 0.02),
                                             "Old plate", kGeomRect);
    plate->SetProps(CreateModelProps(kPropsPLT));
    static_cast<CProps_PLT*>(plate->GetProps())->thermalModel = CProps_PLT::kColdPlate;
  }
  if (fault == Fault::kOverlap) {
    // Two fans crossing in the empty corner of the box.
    CGroupObj* interior = f.doc.GetRoot()->GetInterior();
    for (const TBox3D& b : {grid_testing::Box(0.005, 0.125, 0.01, 0.02, 0.14, 0.03),
                            grid_testing::Box(0.015, 0.13, 0.02, 0.03, 0.145, 0.04)}) {
      CCompObj* fan = grid_testing::AddBlock(interior, b, "Crossing fan");
      fan->SetProps(CreateModelProps(kPropsFAN));
    }
  }
  ASSERT_TRUE(f.doc.SaveProject(path.string()));
}

// Each conflict, read back from the saved project, refuses the start with its own log line.
TEST(ChecksProgram, AConflictRefusesTheScriptedStart) {
  struct Case {
    Fault fault;
    const char* line;
  };
  for (const Case& c : {Case{Fault::kOverlap, "Model check: Intersection and/or touching between Fan and Fan"},
                        Case{Fault::kColdPlate, "Model check: property conflict 19: /Interior/Old plate"}}) {
    common::testing::TempFolder temp;
    const fs::path root = temp.path();
    fs::create_directories(root / "work");
    ASSERT_NO_FATAL_FAILURE(SaveFanBox(root / "work" / "conflict.hcb", c.fault));
    const ScriptRun run = RunScript(root, "open conflict.hcb\nstart\n");
    EXPECT_NE(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("the solver did not start: Project has conflicts between components."), std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find(c.line), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("solver started"), std::string::npos) << run.log;
  }
}

TEST(ChecksProgram, ACleanModelStartsWithoutAQuestion) {
  common::testing::TempFolder temp;
  const fs::path root = temp.path();
  fs::create_directories(root / "work");
  ASSERT_NO_FATAL_FAILURE(SaveFanBox(root / "work" / "clean.hcb", Fault::kNone));
  const ScriptRun run = RunScript(root, "open clean.hcb\nstart\n");
  EXPECT_EQ(run.status, 0) << run.log;
  EXPECT_NE(run.log.find("solver started"), std::string::npos) << run.log;
}

}  // namespace
}  // namespace modeller
