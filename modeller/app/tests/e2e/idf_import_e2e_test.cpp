// The IDF import through the built `boardwise`, scripted: a layered board's resistors written by
// command 33015 come back through "import idf" (the module found in the build tree and
// registered in the run's own class registry), are read back from the saved project and solved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "numkit_testing/patterns.hpp"
#include "numkit_testing/program_runner.hpp"
#include "reader/plot_reader.hpp"

namespace modeller {
namespace idf_import_e2e_test {
namespace fs = std::filesystem;


void AddResistor(CGroupObj& board, const char* name, bool turned, std::array<double, 3> at, double watts) {
  Ref<CCompObj> r(CreateCompObj(kPropsRES, kGeomBox));
  r->Release();
  r->SetName(name);
  const double size[3] = {0.01, 0.02, 0.003};
  r->SetSize(size);
  CTransform t;
  if (turned) {  // local x along +y, local y along -x: a quarter turn
    t.Rot.index = {1, 0, 2};
    t.Rot.sign = {-1, 1, 1};
  }
  t.Trans = at;
  r->SetTransform(t);
  CDependentPropImpl* power = nullptr;
  if (r->GetProps()->GetPower(power)) power->SetValue(watts);
  board.AddChild(r.get());
}

struct IdfImport : e2e::ProgramSession {
  IdfImport() : ProgramSession("idf-import-e2e-") {}
  // "p.hcb": a new project whose board holds a resistor "U1" of 1.5 W and one "R2" of 2.5 W
  // turned a quarter turn.
  void WriteBoardWithTwoResistors() {
    ASSERT_EQ(Script("new\nsave p.hcb\n").status, 0) << Log();
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "p.hcb"));
    CNodeObj* board = doc.GetRoot()->GetInterior()->FindChildByName("Comp-1");
    ASSERT_TRUE(board != nullptr && board->AsNewPcb() != nullptr);
    const double z = board->AsNewPcb()->GetBoardThickness();
    AddResistor(*board->AsGroupObj(), "U1", false, {0.01, 0.01, z}, 1.5);
    AddResistor(*board->AsGroupObj(), "R2", true, {0.06, 0.01, z}, 2.5);
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
};

// The imported package whose name starts with `prefix` on any layered board among the project
// objects, where the import puts its board.
CChipObj* ImportedPart(CKelviaDoc& doc, const std::string& prefix) {
  CGroupObj* objects = doc.GetProjectObjects();
  for (std::int32_t i = 0; i < objects->GetChildCount(); ++i) {
    CNewPcbObj* pcb = objects->GetChildAt(i)->AsNewPcb();
    if (!pcb) continue;
    for (std::int32_t k = 0; k < pcb->GetChildCount(); ++k)
      if (auto* chip = dynamic_cast<CChipObj*>(pcb->GetChildAt(k)); chip && chip->GetName().starts_with(prefix))
        return chip;
  }
  return nullptr;
}

double PowerOf(CChipObj& chip) {
  auto* layout = dynamic_cast<CChipObjLayout_RES*>(chip.GetLayout());
  auto* res = layout ? dynamic_cast<CProps_RES*>(layout->resistorProps.get()) : nullptr;
  CDependentPropImpl* power = nullptr;
  return res && res->GetPower(power) ? power->GetIndependentValue() : -1;
}

TEST_F(IdfImport, AnExportedBoardComesBackAndSolves) {
  ASSERT_NO_FATAL_FAILURE(WriteBoardWithTwoResistors());
  fs::create_directory(work / "idf");
  fs::create_directory(work / "out");
  const auto run = Script(
      "open p.hcb\nanswer file idf\ncommand 33015\nnew\n"
      "import idf idf/Comp-1.brd idf/Comp-1.lib\ngrid\nsave q.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("Files were successfully loaded."), std::string::npos) << Log();

  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "q.hcb"));
  const struct {
    const char* prefix;
    double sx, sy, watts;
  } parts[] = {{"U1 - ", 0.01, 0.02, 1.5}, {"R2 - ", 0.02, 0.01, 2.5}};
  for (const auto& p : parts) {
    CChipObj* chip = ImportedPart(doc, p.prefix);
    ASSERT_NE(chip, nullptr) << p.prefix;
    double size[3];
    chip->GetSize(size);
    EXPECT_NEAR(size[0], p.sx, 1e-9) << p.prefix;
    EXPECT_NEAR(size[1], p.sy, 1e-9) << p.prefix;
    EXPECT_NEAR(size[2], 0.003, 1e-9) << p.prefix;
    EXPECT_NEAR(PowerOf(*chip), p.watts, 1e-9) << p.prefix;  // watts to milliwatts to microwatts and back
  }

  const fs::path tsk = work / "out/set.tsk";
  const std::string task = numkit::testing::PatternReplace(common::testing::ReadAll(tsk.string()),
                                                           "\n *[0-9]+( +MIter\n)", "\n       1$1");
  std::ofstream(tsk) << task;
  numkit::testing::ProgramCall solve{SOLVER, {}, work, "out/set.bat", {{"OMP_NUM_THREADS", "2"}}};
  const auto solved = numkit::testing::run_program(solve);
  EXPECT_EQ(solved.status, 0) << solved.out;
}

// The board an IDF import leaves among the project objects comes into the model by the move
// line (the tree's drag with Ctrl held), the model's own empty board taken out the same way
// first; turned as that board lay, the model grids and the solver runs it with the board's
// powered parts, and the saved project holds the board in the model and no longer among the
// project objects. A move of an object that is not there, or onto itself, fails saying so.
TEST_F(IdfImport, AnImportedBoardMovedIntoTheModelRunsWithItsParts) {
  ASSERT_NO_FATAL_FAILURE(WriteBoardWithTwoResistors());
  fs::create_directory(work / "idf");
  const auto run = Script(
      "open p.hcb\nanswer file idf\ncommand 33015\nnew\n"
      "rename Interior/Comp-1 Blank\nmove Interior/Blank \"Project Objects\"\n"
      "import idf idf/Comp-1.brd idf/Comp-1.lib\nmove \"Project Objects/Comp-1\" Interior\n"
      // It comes in at the interior's origin unturned, as a drag brings it: turned as the model's
      // own board lay.
      "turn Interior/Comp-1 x -1\nturn Interior/Comp-1 y -1\n"
      // A few passes: the run is the model's own (the new project's box does not converge soon).
      "command 32875\nfield 10562 20\npress 1\ngrid\nstart\nwait 300\nexpect outcome iterations\nsave q.hcb\n");
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("Result: passed - moved to /Interior/Comp-1\n"), std::string::npos) << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "q.hcb"));
  CNodeObj* board = doc.GetRoot()->GetInterior()->FindChildByName("Comp-1");
  ASSERT_TRUE(board != nullptr && board->AsNewPcb() != nullptr);
  EXPECT_EQ(doc.GetProjectObjects()->FindChildByName("Comp-1"), nullptr);
  EXPECT_NE(doc.GetProjectObjects()->FindChildByName("Blank"), nullptr);
  EXPECT_EQ(doc.GetRoot()->GetInterior()->FindChildByName("Blank"), nullptr);
  // The parts the board brought in carry their power into the solved model.
  double watts = 0;
  for (std::int32_t k = 0; k < board->AsGroupObj()->GetChildCount(); ++k)
    if (auto* chip = dynamic_cast<CChipObj*>(board->AsGroupObj()->GetChildAt(k))) watts += PowerOf(*chip);
  EXPECT_NEAR(watts, 4.0, 1e-9);
  EXPECT_NE(run.out.find("Summary: power 4 W"), std::string::npos) << run.out;
  for (const char* part : {"\"/Interior/Comp-1/U1 - ", "\"/Interior/Comp-1/R2 - "})
    EXPECT_NE(run.out.find(part), std::string::npos) << part << run.out;

  for (const char* line : {"move \"Project Objects/Comp-1\" Interior\n", "move Interior/Comp-1 Interior/Comp-1\n"}) {
    const auto refused = Script(std::string("open q.hcb\n") + line);
    EXPECT_EQ(refused.status, 1) << line << refused.out;
  }
  EXPECT_NE(Log().find("Result: failed - no object Project Objects/Comp-1\n"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Result: failed - Interior/Comp-1 does not take Interior/Comp-1\n"), std::string::npos) << Log();
}

// A board whose two parts were drawn into one another ("overlapping-parts.emn": U2 reaches 3 mm
// into U1 along the board and 4 mm across it) is listed by name at the import and refused by the
// check; "trim" (the Model Check window's Trim All) cuts U2 back to U1's face where that keeps most
// of it, and the board solves. The saved project and the result file read back show both parts,
// U1 as drawn and U2 7 mm long.
TEST_F(IdfImport, ABoardWithOverlappingPartsIsTrimmedThroughTheCheckAndSolves) {
  for (const char* name : {"overlapping-parts.emn", "overlapping-parts.emp"})
    fs::copy_file(fs::path(FIXTURES) / name, work / name);
  const std::string into_model =
      "new\nrename Interior/Comp-1 Blank\nmove Interior/Blank \"Project Objects\"\n"
      "import idf overlapping-parts.emn overlapping-parts.emp\nmove \"Project Objects/overlap_board\" Interior\n"
      "turn Interior/overlap_board x -1\nturn Interior/overlap_board y -1\n";
  const auto refused = Script(into_model + "export set\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(Log().find("IDF parts U1 - PN-B (blk) and U2 - PN-B (blk) overlap on the top side"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Model check: Intersection and/or touching between Resistor and Resistor: "
                       "/Interior/overlap_board/U2 - PN-B (blk)"),
            std::string::npos)
      << Log();

  const auto run = Script(into_model +
                          "trim\nsave b.hcb\ncommand 32875\nfield 10562 20\npress 1\ngrid\nstart\nwait 300\n"
                          "expect outcome iterations\nsave b.hcb\ntrim\n");
  EXPECT_EQ(run.status, 1) << Log();  // the last line: nothing left to trim
  EXPECT_NE(Log().find("Trim: /Interior/overlap_board/U2 - PN-B (blk) trimmed along z to the upper face of "
                       "/Interior/overlap_board/U1 - PN-B (blk) (70 % of it kept)"),
            std::string::npos)
      << Log();
  EXPECT_NE(Log().find("Result: passed - 1 part trimmed, 0 conflicts left"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Result: failed - no overlapping parts to trim"), std::string::npos) << Log();
  EXPECT_NE(run.out.find("Summary: power 2 W"), std::string::npos) << run.out;

  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "b.hcb"));
  CNodeObj* board = doc.GetRoot()->GetInterior()->FindChildByName("overlap_board");
  ASSERT_TRUE(board != nullptr && board->AsNewPcb() != nullptr);
  const struct {
    const char* prefix;
    double x, sx;
  } parts[] = {{"U1 - ", 0.010, 0.010}, {"U2 - ", 0.020, 0.007}};
  for (const auto& p : parts) {
    CChipObj* chip = nullptr;
    for (std::int32_t k = 0; k < board->AsGroupObj()->GetChildCount(); ++k)
      if (auto* c = dynamic_cast<CChipObj*>(board->AsGroupObj()->GetChildAt(k)); c && c->GetName().starts_with(p.prefix)) chip = c;
    ASSERT_NE(chip, nullptr) << p.prefix;
    double size[3];
    chip->GetSize(size);
    EXPECT_NEAR(size[0], p.sx, 1e-9) << p.prefix;
    EXPECT_NEAR(size[1], 0.006, 1e-9) << p.prefix;
    EXPECT_NEAR(size[2], 0.003, 1e-9) << p.prefix;
    EXPECT_NEAR(chip->GetTransform().Trans[0], p.x, 1e-9) << p.prefix;  // on the board, as drawn or cut
    EXPECT_NEAR(PowerOf(*chip), 1.0, 1e-9) << p.prefix;
  }

  viewer::CPlot3DDoc plot;
  ASSERT_EQ(viewer::LoadPlotFile(plot, (work / "b.plt").string()), 0);
  EXPECT_GE(plot.frame_count(), 1);
  for (const char* part : {"U1 - PN-B (blk)", "U2 - PN-B (blk)"}) {
    bool found = false;
    for (const auto& c : plot.components) found = found || c->name().find(part) != std::string::npos;
    EXPECT_TRUE(found) << part;
  }
}

TEST_F(IdfImport, BadLinesAndUnreadableFilesFail) {
  const struct {
    const char* line;
    const char* logged;
  } cases[] = {
      {"import idf only-a-board.brd\n", nullptr},
      {"import idf missing.brd missing.lib\n", "Unable to load IDF components library file."},
      {"import idf b.brd l.lib precision -1\n", nullptr},
  };
  for (const auto& c : cases) {
    const auto run = Script(std::string("new\n") + c.line);
    EXPECT_EQ(run.status, 1) << c.line << Log();
    if (c.logged) EXPECT_NE(Log().find(c.logged), std::string::npos) << c.line << Log();
  }
}

}  // namespace idf_import_e2e_test
}  // namespace modeller
