// The check before a run in the built program: a script's start on a project with a conflict is
// refused with its reason and starts nothing; the same project without it starts the solver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/checks/tests/checks_program_paths.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"
#include "modeller/objects/datacentre/tests/dc_test_room.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/solver-run/testing/fan_box_model.hpp"
#include "numkit_testing/program_runner.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

struct ScriptRun {
  int status = -1;
  std::string log;
  std::string out;  // what the terminal showed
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
  return {run.status, common::testing::ReadAll((work / "Kelvia.log").string()), run.out};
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

// Every insertion row into a new project, one after the other in one run: what the model check
// refuses where the row first puts the object is moved clear, so the set is written. Axial fan,
// contact resistance, cooling pipe, flow source, fluid region, hollow box, IC package, planar
// resistance, plate, resistor model and cooler came in conflicting before; a block, a QFP, a
// cylinder and an enclosure fan did not.
TEST(ChecksProgram, EveryNewObjectOfANewProjectPassesTheCheck) {
  const int rows[] = {32842, 32828, 32940, 32822, 32829, 32994, 32837, 32965,
                      32840, 32834, 33022, 32947, 33025, 32844, 32824};
  std::string script;
  for (const int r : rows) script += "new\ncommand " + std::to_string(r) + "\nexport out/k" + std::to_string(r) + "\n";
  common::testing::TempFolder temp;
  const fs::path root = temp.path();
  fs::create_directories(root / "work" / "out");
  const ScriptRun run = RunScript(root, script);
  EXPECT_EQ(run.status, 0) << run.log;
  for (const int r : rows) EXPECT_TRUE(fs::exists(root / "work" / "out" / ("k" + std::to_string(r) + ".elm"))) << r;
  EXPECT_EQ(run.log.find("Model check:"), std::string::npos) << run.log;
}

// Two blocks placed one into the other, and two axial fans in one place, refuse the export and
// name both parties, the later first.
TEST(ChecksProgram, CrossingBlocksAndCoincidentFansAreRefusedByName) {
  struct Case {
    const char* script;
    const char* line;
  };
  for (const Case& c :
       {Case{"new\ncommand 32842\ncommand 32842\nplace Interior/Comp-3 10 1.6 5\nexport set\n",
             "Model check: Intersection and/or touching between Solid Block and Solid Block: /Interior/Comp-3, /Interior/Comp-2"},
        Case{"new\ncommand 32828\ncommand 32828\nplace Interior/Comp-3 2 1.6 0\nexport set\n",
             "Model check: Intersection and/or touching between Fan and Fan: /Interior/Comp-3/Fan, /Interior/Comp-2/Fan"}}) {
    common::testing::TempFolder temp;
    const fs::path root = temp.path();
    fs::create_directories(root / "work");
    const ScriptRun run = RunScript(root, c.script);
    EXPECT_NE(run.status, 0) << run.log;
    EXPECT_NE(run.log.find(c.line), std::string::npos) << run.log;
    // The terminal names the finding too, before the refused command's result.
    const std::size_t shown = run.out.find(c.line);
    EXPECT_NE(shown, std::string::npos) << run.out;
    EXPECT_LT(shown, run.out.find("Result: failed")) << run.out;
    EXPECT_FALSE(fs::exists(root / "work" / "set.elm"));
  }
}

// What cannot stand anywhere in the new project's channel (3 cm high: a crossflow fan of 10 cm, a
// rack) keeps its place and says so at the insertion; the check then names both parties.
TEST(ChecksProgram, ANewObjectThatFitsNowhereSaysSo) {
  struct Case {
    int command;
    const char* line;
  };
  for (const Case& c : {Case{32993, "Model check: Object is outside of Enclosure: /Enclosure, /Interior/Comp-2/Fan"},
                        Case{33040, "Model check: Intersection and/or touching between Rack and Enclosure Cyclic "
                                    "Side: /Interior/Comp-2/Body, /Enclosure/Y max/[Enclosure Cyclic Side]"}}) {
    common::testing::TempFolder temp;
    const fs::path root = temp.path();
    fs::create_directories(root / "work");
    const ScriptRun run = RunScript(root, "new\ncommand " + std::to_string(c.command) + "\nexport set\n");
    EXPECT_NE(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("no free place was found for it: Comp-2"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(c.line), std::string::npos) << run.log;
  }
}

// The constant power of the heat source record of `path` in an elements file; NaN without one.
double HeatSourcePower(const std::string& elm, const std::string& path) {
  for (std::size_t at = 0; (at = elm.find("\nHSRC\n", at)) != std::string::npos; ++at) {
    const std::size_t id_end = elm.find('\n', at + 6);
    if (id_end == std::string::npos || elm.compare(id_end + 1, path.size() + 1, path + "\n") != 0) continue;
    const std::size_t power = elm.find("Const_Power", id_end);
    const std::size_t line = elm.rfind('\n', power);
    if (power == std::string::npos || line == std::string::npos) break;
    return std::strtod(elm.c_str() + line + 1, nullptr);
  }
  return std::nan("");
}

// A power given by a script line to a block and to a package's die that had none is the heat
// source the object's dialog makes: the check finds the model's power in its elements, the set
// carries both sources and the run starts.
TEST(ChecksProgram, APowerGivenByAParameterLineReachesTheElementsAndTheRunStarts) {
  RegisterBoardKinds();
  RegisterPackageKinds();
  common::testing::TempFolder temp;
  const fs::path root = temp.path();
  fs::create_directories(root / "work");
  const ScriptRun run = RunScript(root,
                                  "new\ncommand 32842\nparam Interior/Comp-2 Power 2\ncommand 33025\n"
                                  "param Interior/Comp-3/Die Power 2\nexport set\nstart\n");
  EXPECT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.log.find("Model check:"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("solver started"), std::string::npos) << run.log;
  const std::string elm = common::testing::ReadAll((root / "work" / "set.elm").string());
  EXPECT_DOUBLE_EQ(HeatSourcePower(elm, "/Interior/Comp-2"), 2.0);
  EXPECT_DOUBLE_EQ(HeatSourcePower(elm, "/Interior/Comp-3/Die"), 2.0);
}

// Racks and a cooling unit standing on the slab of a room without a raised floor: their bottom
// openings lie on the floor's wall, as units stand; one sunk into the slab is still refused.
TEST(ChecksProgram, UnitsStandingOnTheSlabPassAndOneBelowItDoesNot) {
  RegisterDataCentreKinds();
  for (const double sunk : {0.0, 0.05}) {
    common::testing::TempFolder temp;
    const fs::path root = temp.path();
    fs::create_directories(root / "work");
    {
      doc_testing::DocFixture f;
      f.doc.InitNewDocument();
      const double size[3] = {6, 3.2, 6};
      f.doc.ResizeModel(size, nullptr, false);
      for (int end : {0, 1}) f.doc.GetRoot()->GetEnclosure()->GetSideOf(1, end)->SetSideKind(kPropsEWP);
      dc_testing::PutUnit<CRack>(f.doc, "Rack A", 1.0, 0.0, 2.5);
      dc_testing::PutUnit<CRack>(f.doc, "Rack B", 2.0, 0.0, 2.5);
      dc_testing::PutUnit<CCRAC>(f.doc, "CRAC A", 4.0, -sunk, 4.0);
      ASSERT_TRUE(f.doc.SaveProject((root / "work" / "room.hcb").string()));
    }
    const ScriptRun run = RunScript(root, "open room.hcb\nexport set\n");
    if (sunk == 0.0) {
      EXPECT_EQ(run.status, 0) << run.log;
      EXPECT_EQ(run.log.find("Model check:"), std::string::npos) << run.log;
    } else {
      EXPECT_NE(run.status, 0) << run.log;
      EXPECT_NE(run.log.find("Model check: Object is outside of Enclosure: /Enclosure, /Interior/CRAC A"), std::string::npos)
          << run.log;
    }
  }
}

// A package of the new project lies on its board: its thickness across the board and its bottom on
// the board's top, and the solver starts on the model.
TEST(ChecksProgram, ANewPackageLiesOnTheBoardAndTheRunStarts) {
  RegisterBoardKinds();
  RegisterPackageKinds();
  common::testing::TempFolder temp;
  const fs::path root = temp.path();
  fs::create_directories(root / "work");
  const ScriptRun run = RunScript(root, "new\ncommand 33025\nsave p.hcb\nstart\n");
  EXPECT_EQ(run.status, 0) << run.log;
  EXPECT_NE(run.log.find("solver started"), std::string::npos) << run.log;
  doc_testing::DocFixture f;
  ASSERT_TRUE(LoadDocumentFromFile(f.doc, (root / "work" / "p.hcb").string()));
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  CNodeObj* board = nullptr;
  CNodeObj* package = nullptr;
  for (std::int32_t i = 0; i < interior->GetChildCount(); ++i) {
    CNodeObj* c = interior->GetChildAt(i);
    (c->AsNewPcb() != nullptr ? board : package) = c;
  }
  ASSERT_NE(board, nullptr);
  ASSERT_NE(package, nullptr);
  TBox3D b, p;
  board->GetBounds(b, CTransform{});
  package->GetBounds(p, CTransform{});
  const int normal = board->GetTransform().InverseAxisIndex(2);
  EXPECT_EQ(package->GetTransform().InverseAxisIndex(2), normal);
  EXPECT_NEAR(p.min(normal), b.max(normal), 1e-12);
  // Thinner across the board than along it.
  for (int k = 0; k < 3; ++k)
    if (k != normal) EXPECT_GT(p.max(k) - p.min(k), p.max(normal) - p.min(normal)) << k;
}

}  // namespace
}  // namespace modeller
