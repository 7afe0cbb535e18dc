// The board dialogs through the built `boardwise`, scripted: a classic PCB edited by its layout
// sheet's lines with values typed in the units shown and refusals first, then read back from the
// saved project and from the elements file, which the built solver takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "numkit_testing/patterns.hpp"
#include "numkit_testing/program_runner.hpp"

namespace modeller {
namespace board_dialogs_e2e_test {

namespace fs = std::filesystem;

using e2e::TextOf;

struct BoardDialogs : e2e::ProgramSession {
  BoardDialogs() : ProgramSession("board-dialogs-e2e-") { fs::create_directory(work / "out"); }
  // The transient box with a classic board "PCB-1" (its default 100 mm layout) and one
  // component type "Res" (2 x 1 x 0.5 mm, 0.25 W) in the project's types.
  void WriteProject() {
    fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    Ref<CPcbObj> pcb(new CPcbObj);
    pcb->SetName("PCB-1");
    pcb->ResetLayout(&doc);
    doc.GetRoot()->GetInterior()->AddChild(pcb.get());
    const double at[3] = {0.02, 0.005, 0.1};  // the box is 0.4 x 0.03 x 0.4 m
    for (int axis = 0; axis < 3; ++axis) pcb->SetParam(param_ids::kPositionX + axis, at[axis]);
    Ref<CPcbComp_Box> type(new CPcbComp_Box);
    type->name = "Res";
    type->body = {0, 0, 0, 0.002, 0.001, 0.0005};
    type->power = 0.25;
    type->k[0] = type->k[1] = type->k[2] = 20;
    dynamic_cast<CPcbCompsContainer*>(doc.GetProjectComponentTypes())->InsertNear(type.get(), nullptr, false);
    ASSERT_TRUE(doc.SaveProject((work / "pcb.hcb").string()));
  }
  // The transient box with a layered board "Comp-1" (100 x 80 x 1.6 mm) lying flat in it, its
  // thickness along the box's y: "layered.hcb".
  void WriteLayeredBoardProject() {
    fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    Ref<CNewPcbObj> board(new CNewPcbObj);
    board->SetName("Comp-1");
    doc.GetRoot()->GetInterior()->AddChild(board.get());
    const double size[3] = {0.1, 0.08, 0.0016};
    board->SetSize(size);
    ASSERT_TRUE(board->Transform().SetAxes(1, 3, -2));
    board->Transform().Trans = {0.1, 0.01, 0.2};
    ASSERT_TRUE(doc.SaveProject((work / "layered.hcb").string()));
  }
  // The set through the built solver: two time steps of one pass each.
  numkit::testing::ProgramRun Solve(const std::string& base) {
    e2e::LimitTask(work / "out", base, 1, "2.000000000E+00");
    return e2e::RunSolver(work / "out", base);
  }
  const CPcbLayout& SavedLayout(CKelviaDoc& saved, const char* name) const {
    EXPECT_TRUE(saved.OpenProject((work / "saved.hcb").string())) << saved.OpenRefusal();
    CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName(name);
    EXPECT_NE(node, nullptr) << name;
    return *dynamic_cast<CPcbObj&>(*node).Layout();
  }
};

// The value of the item `name` after the object's path in an elements file (NaN when missing).
double ItemAfter(const std::string& elm, const std::string& path, const std::string& name) {
  const std::size_t start = elm.find("\n" + path + "\n");
  if (start == std::string::npos) return NAN;
  const std::size_t at = elm.find("      " + name + "\n", start);
  if (at == std::string::npos || at > elm.find("\n#\n", start)) return NAN;
  const std::size_t line = elm.rfind('\n', at);
  return std::strtod(elm.substr(line + 1, at - line - 1).c_str(), nullptr);
}

// Geometry and material pages: refusals first, two cut-outs of the one default name, a stack of
// three 0.5 mm layers of 10, 1 and 10 W/(m K) on a 1.6 mm board (2.5 through, 7 in plane, the
// sum warned of and stored); Apply then Cancel of a second edit leaves the first.
TEST_F(BoardDialogs, TheLayoutSheetsGeometryAndLayerStackReachTheProjectAndTheSolver) {
  WriteProject();
  const auto run = Script(
      "open pcb.hcb\ncurrent Interior/PCB-1\nedit\n"
      "field 12381 0\npress 1 refused 4324\nfield 12381 60\nfield 12389 20\nfield 12367 0\npress 1 refused 4323\n"
      "field 12367 1.6\nfield 12329 a/b\npress 1 refused 4316\nfield 12329 Board\n"
      "press 12312\npress 1\npress 12312\nfield 12377 30\nfield 12376 40\npress 1\n"
      "choose 12320 1\nchoose 12327 1\npress 10017 refused 4317\n"
      "press 12322\nfield 12367 0.5\nfield 12347 10\npress 1\n"
      "press 12322\nfield 12367 0.5\nfield 12347 1\npress 1\n"
      "press 12322\nfield 12367 0.5\nfield 12347 10\npress 1\n"
      "press 1\n"
      "edit\nfield 12329 Other\npress 10017\npress 2\n"
      "save saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("The sum of layers is not equal to the board thickness"), std::string::npos) << Log();

  CAppContext app;
  CKelviaDoc saved(app);
  const CPcbLayout& layout = SavedLayout(saved, "Board");
  EXPECT_EQ(saved.GetRoot()->GetInterior()->FindChildByName("Other"), nullptr);
  const CPcbBoardGeom& geom = *layout.board->geometry;
  EXPECT_NEAR(geom.outline->rect.xmax, 0.06, 1e-15);
  EXPECT_NEAR(geom.thickness, 0.0016, 1e-15);
  ASSERT_EQ(geom.cutouts.size(), 2u);
  EXPECT_EQ(geom.cutouts[0]->name, "Cutout-1");
  EXPECT_EQ(geom.cutouts[1]->name, "Cutout-1");
  EXPECT_NEAR(geom.cutouts[1]->rect.xmin, 0.03, 1e-15);
  const CPcbBoardProps& m = *layout.board->material;
  EXPECT_EQ(m.mode, 1);
  ASSERT_EQ(m.layers.size(), 3u);
  EXPECT_NEAR(m.throughConductivity, 2.5, 1e-12);
  EXPECT_NEAR(m.inPlaneConductivity, 7.0, 1e-12);

  const std::string elm = TextOf(work / "out" / "set.elm");
  EXPECT_NEAR(ItemAfter(elm, "/Interior/Board/Board/Plate", "lam_SOLID_X"), 7.0, 1e-9) << elm.substr(0, 3000);
  EXPECT_NEAR(ItemAfter(elm, "/Interior/Board/Board/Plate", "lam_SOLID_Z"), 2.5, 1e-9);
  const auto solved = Solve("set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Assigned time was reached") << solved.out;
}

// Components page: U1 twice asks for another name, u1 is another; Clone of R5 3 x 2 at 10 and 5 mm
// adds the six numbered placements after the selected row, all in the colour R5's "Color" took
// from the scripted chooser; the rebuilt board runs.
TEST_F(BoardDialogs, PlacementsAndTheirClonesAreStoredAndBuiltAsTheBoardsComponents) {
  WriteProject();
  const auto run = Script(
      "open pcb.hcb\ncurrent Interior/PCB-1\nanswer colour #FF0000\nedit\nfield 12381 60\nfield 12389 20\nchoose 12320 2\n"
      "field 12337 U1\nfield 12375 10\nfield 12383 5\npress 12306\n"
      "field 12375 50\npress 12306\nfield 10268 U7\npress 1\n"
      "field 12337 u1\nfield 12375 30\npress 12306\n"
      "choose 12318 3\nfield 12319 0\nfield 12337 R9\npress 12306 refused 4312\nchoose 12318 0\n"
      "field 12337 R5\nfield 12375 20\nfield 12383 10\nfield 12332 0.5\npress 12398\npress 12302\n"
      "field 12378 3\nfield 12386 2\nfield 12380 10\nfield 12388 5\npress 1\n"
      "press 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  CAppContext app;
  CKelviaDoc saved(app);
  const CPcbLayout& layout = SavedLayout(saved, "PCB-1");
  const char* names[] = {"U1", "U7", "u1", "R5", "R5-1", "R5-2", "R5-3", "R5-4", "R5-5"};
  const double x[] = {10, 50, 30, 20, 20, 30, 30, 40, 40}, y[] = {5, 5, 5, 10, 15, 10, 15, 10, 15};
  ASSERT_EQ(layout.components.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(layout.components[i]->name, names[i]);
    EXPECT_NEAR(layout.components[i]->x, x[i] * 1e-3, 1e-12) << names[i];
    EXPECT_NEAR(layout.components[i]->y, y[i] * 1e-3, 1e-12) << names[i];
    ASSERT_NE(layout.components[i]->component.get(), nullptr);
    EXPECT_EQ(layout.components[i]->component->name, "Res");
  }
  EXPECT_EQ(layout.components[0]->powerOverride, 0);
  EXPECT_EQ(layout.components[3]->powerOverride, 1);  // the typed power is the clones' own
  EXPECT_DOUBLE_EQ(layout.components[8]->GetPower(), 0.5);
  for (std::size_t i = 0; i < 9; ++i)
    EXPECT_EQ(layout.components[i]->visual->GetColor() == 0x0000FFu, i >= 3) << names[i];

  const std::string elm = TextOf(work / "out" / "set.elm");
  for (const char* name : {"U1", "U7", "u1", "R5-5"})
    EXPECT_NE(elm.find("\n/Interior/PCB-1/Components/" + std::string(name) + "\n"), std::string::npos) << name;
  const auto solved = Solve("set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Assigned time was reached") << solved.out;
}

// The layered board from "Create PCB": a Cancel after Apply of layers added, edited and removed,
// a dielectric changed and a resistor added and removed gives back the project as it was; then
// two fully covered 35 um copper layers of 398 W/(m K) on FR4 reach the saved board group and
// its block in the elements file; a cell conductivity of 0 is left out, a resistor height of 0
// refused.
TEST_F(BoardDialogs, TheLayeredBoardsDialogComputesItsBlockAndCancelGivesTheBoardBack) {
  ASSERT_NO_FATAL_FAILURE(WriteLayeredBoardProject());
  const auto run = Script(
      "open layered.hcb\ncurrent Interior/Comp-1\njson before.json\nedit\nchoose 11098 2\npress 11095\nchoose 11094 0\n"
      "field 11500 Top\npress 11099\nchoose 11094 1\npress 11096\nchoose 11113 1\npress 11130\npress 11131\n"
      "press 11130\nchoose 11113 0\npress 10017\npress 2\njson after.json\n"
      "answer yes\nedit\nchoose 11394 2\npress 11097\npress 11095\npress 11095\n"
      "choose 11094 0\nfield 11503 0.035\nfield 11505 100\nfield 11502 398\npress 11099\n"
      "choose 11094 1\nfield 11503 0.035\nfield 11505 100\nfield 11502 0\npress 11099\nfield 11502 398\npress 11099\n"
      "choose 11113 1\npress 11130\nchoose 11110 0\nfield 11606 0\npress 11111 refused 476\nfield 11606 3\nfield 11602 20\npress 11111\npress 11131\n"
      "press 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_EQ(TextOf(work / "after.json"), TextOf(work / "before.json"));

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName("Comp-1");
  ASSERT_NE(node, nullptr);
  CNewPcbObj* board = node->AsNewPcb();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->GetLayerCount(), 2);
  const double t = board->GetBoardThickness(), copper = 2 * 3.5e-5;
  EXPECT_DOUBLE_EQ(board->GetLayer(1)->metalConductivity, 398);
  const CNewPcbBoardGrp& g = *board->GetBoardGroup();
  EXPECT_EQ(g.mode, 2);
  // By hand: copper and FR4 side by side along the board, one after the other through it.
  EXPECT_NEAR(g.inPlaneX, (copper * 398 + (t - copper) * 0.3) / t, 1e-9);
  EXPECT_NEAR(g.through, t / (copper / 398 + (t - copper) / 0.3), 1e-9);
  if (t == 0.0016) {
    EXPECT_NEAR(g.inPlaneX, 17.70, 0.005);
    EXPECT_NEAR(g.through, 0.3137, 0.00005);
  }
  const std::string elm = TextOf(work / "out" / "set.elm");
  EXPECT_NE(elm.find("\n/Interior/Comp-1/Board/Board\n"), std::string::npos) << elm.substr(0, 3000);
  const auto solved = Solve("set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Assigned time was reached") << solved.out;
}

// The layered board's power kinds, thermal vias and "&Material..." by script: a transient power
// table from the kinds' popup and 200 vias in mode 1 (the board's values the vias' own), then
// entered values taken from a library aluminium; each read back from the saved project, and the
// last run by the built solver.
TEST_F(BoardDialogs, TheLayeredBoardsPowerKindsViasAndMaterialReachTheSavedProject) {
  ASSERT_NO_FATAL_FAILURE(WriteLayeredBoardProject());
  const auto run = Script(
      "open layered.hcb\ncurrent Interior/Comp-1\nedit\nchoose 11394 1\nmenu 33036\npress 11302\n"
      "table 10267 0 2 100 6\npress 1\npress 11353\nfield 11354 200\npress 1\npress 1\nsave vias.hcb\n"
      "answer material \"Aluminum 1100-H18\"\nedit\nchoose 11394 3\nfield 10450 -1\npress 11128 refused 441\nfield 10450 5\n"
      "press 11128\npress 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile vias;
  ASSERT_TRUE(vias.Read(work / "vias.hcb"));
  const CNewPcbObj* board = vias.GetRoot()->GetInterior()->FindChildByName("Comp-1")->AsNewPcb();
  ASSERT_NE(board, nullptr);
  const CNewPcbBoardGrp& g = *board->GetBoardGroup();
  EXPECT_EQ(g.mode, 1);
  EXPECT_EQ(g.viaProps->viaCount, 200);
  EXPECT_DOUBLE_EQ(g.through, g.viaProps->effectiveConductivity[2]);
  const CProps_HSx& power = *g.GetBoardSolidProps()->heatSource;
  EXPECT_EQ(power.powerMode, CProps_HSx::kTime);
  ASSERT_TRUE(power.timePower.IsDependent());
  ASSERT_EQ(power.timePower.GetFunction()->GetCount(), 2);
  EXPECT_EQ(power.timePower.GetFunction()->At(1), (TPlfPoint{100, 6}));

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  const CNewPcbBoardGrp& entered = *saved.GetRoot()->GetInterior()->FindChildByName("Comp-1")->AsNewPcb()->GetBoardGroup();
  EXPECT_EQ(entered.mode, 3);
  EXPECT_DOUBLE_EQ(entered.inPlaneX, 218);
  EXPECT_DOUBLE_EQ(entered.GetBoardSolidProps()->conductivity[0], 218);
  EXPECT_DOUBLE_EQ(entered.GetBoardSolidProps()->density.GetIndependentValue(), 2710);
  EXPECT_DOUBLE_EQ(entered.boardDensity, 2710);
  const auto solved = Solve("set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Assigned time was reached") << solved.out;
}

// Drawn layers onto the new project's board: a Gerber file by the script's line (four pads and a
// trace, 8.125 mm2 of copper by hand), a DXF trace in inches turned once and inverted, and the
// same DXF through the board dialog's "&Import..." after its refusal of no thickness, then both
// layers of another DXF chosen by one line; read back from the saved project and run by the
// built solver.
TEST_F(BoardDialogs, DrawingLayersImportedOntoTheBoardReachTheProjectAndTheSolver) {
  const fs::path drawings = fs::path(SOURCE_ROOT) / "modeller/imports/board-drawing/tests/fixtures";
  for (const char* name : {"pads.gbr", "pads-r12.dxf"}) fs::copy_file(drawings / name, work / name);
  // Two traced layers, TOP above BOT in the list.
  std::ofstream(work / "two.dxf") << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\nTOP\n62\n1\n70\n0\n"
                                     "0\nLAYER\n2\nBOT\n62\n5\n70\n0\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                                     "0\nPOLYLINE\n8\nTOP\n66\n1\n40\n0.2\n41\n0.2\n0\nVERTEX\n8\nTOP\n10\n0\n20\n0\n"
                                     "0\nVERTEX\n8\nTOP\n10\n10\n20\n0\n0\nVERTEX\n8\nTOP\n10\n10\n20\n5\n0\nSEQEND\n"
                                     "0\nPOLYLINE\n8\nBOT\n66\n1\n40\n0.3\n41\n0.3\n0\nVERTEX\n8\nBOT\n10\n0\n20\n0\n"
                                     "0\nVERTEX\n8\nBOT\n10\n0\n20\n8\n0\nVERTEX\n8\nBOT\n10\n6\n20\n8\n"
                                     "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
  const auto run = Script(
      "new\nimport layers Interior/Comp-1 pads.gbr thickness 3.5e-5\n"
      "import layers Interior/Comp-1 pads-r12.dxf layer TOP unit in turn 1 inverted\n"
      "current Interior/Comp-1\nanswer file pads-r12.dxf\nedit\npress 11212\npress 32995\nfield 11210 0\n"
      "press 32996 refused 476\nfield 11210 0.035\npress 32996\npress 1\n"
      "answer file two.dxf\nedit\npress 11212\npress 32995\nchoose 11205 1 0\npress 32996\npress 1\n"
      "save saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName("Comp-1");
  ASSERT_NE(node, nullptr);
  const CNewPcbObj& board = *node->AsNewPcb();
  ASSERT_GE(board.GetLayerCount(), 5);
  double size[3];
  board.GetSize(size);
  const std::int32_t first = board.GetLayerCount() - 5;
  const CNewPcbLayer& gerber = *board.GetLayer(first);
  EXPECT_EQ(gerber.name, "Layer 0");
  EXPECT_EQ(gerber.drawn, 1);
  EXPECT_DOUBLE_EQ(gerber.thickness, 3.5e-5);
  EXPECT_NEAR(gerber.coverage, 8.125e-6 / (size[0] * size[1]) * 100, 1e-6);
  EXPECT_FALSE(gerber.entities.empty());
  const CNewPcbLayer& inches = *board.GetLayer(first + 1);
  EXPECT_EQ(inches.name, "TOP");
  EXPECT_EQ(inches.inverted, 1);
  ASSERT_EQ(inches.entities.size(), 2u);
  EXPECT_NEAR(inches.coverage, 100 - inches.metalArea / (size[0] * size[1]) * 100, 1e-9);
  const CNewPcbLayer& dialog = *board.GetLayer(first + 2);
  EXPECT_EQ(dialog.name, "TOP");
  EXPECT_NEAR(dialog.thickness, 3.5e-5, 1e-12);
  // The same trace in millimetres: 0.0254^2 of the inch layer's copper.
  EXPECT_NEAR(dialog.metalArea, inches.metalArea / (25.4 * 25.4), 1e-12);
  // Both layers one dialog line chose, in list order.
  EXPECT_EQ(board.GetLayer(first + 3)->name, "TOP");
  EXPECT_EQ(board.GetLayer(first + 4)->name, "BOT");

  const auto solved = Solve("set");
  EXPECT_EQ(solved.status, 0) << solved.out;
}

// Tools › "PCB Components Library..." in a scripted run: a new library, a name refused, a
// component added there and one of the same name in the project, Save As; the library file read
// back holds the component and the saved project its type.
TEST_F(BoardDialogs, TheComponentsLibraryAddsToBothLibrariesAndSavesTheLibrary) {
  const fs::path library = work / "parts.pcblib";
  const auto run = Script(
      "new\nanswer file " + library.string() + "\ncommand 32883\npress 33301\nchoose 12301 1\nfield 12329 [R\n"
      "press 12306 refused 4316\nfield 12329 Reg\nfield 12332 1.5\nfield 12319 2\npress 12306\nchoose 12301 0\n"
      "press 12306\npress 33304\npress 2\nsave proj.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  CPcbLib read;
  ASSERT_TRUE(read.Load(library.string())) << read.LoadRefusal();
  ASSERT_EQ(read.GetContent()->GetCount(), 1);
  const CPcbComp_Box& reg = *read.GetContent()->GetAt(0);
  EXPECT_EQ(reg.name, "Reg");
  EXPECT_DOUBLE_EQ(reg.power, 1.5);
  EXPECT_DOUBLE_EQ(reg.Height(), 0.002);

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "proj.hcb"));
  const auto* types = dynamic_cast<const CPcbCompsContainer*>(saved.GetProjectComponentTypes());
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->GetCount(), 1);
  EXPECT_EQ(types->GetAt(0)->name, "Reg");
}

// The placement page's "Library..." in a scripted run: the components library opened first
// offers its component; Select copies it into the project (4315 answered) and the placement
// added takes it; the saved project holds the copy and the placement on it.
TEST_F(BoardDialogs, ThePlacementPagesLibraryButtonPlacesALibraryComponent) {
  WriteProject();
  CPcbLib library;
  library.CreateContent();
  Ref<CPcbComp_Box> cap(new CPcbComp_Box);
  cap->Reset();
  cap->name = "Cap";
  cap->power = 0.5;
  library.GetContent()->InsertNear(cap.get(), nullptr, false);
  ASSERT_TRUE(library.Save((work / "parts.pcblib").string()));
  const auto run = Script("open pcb.hcb\nanswer file " + (work / "parts.pcblib").string() +
                          "\ncommand 33300\ncurrent Interior/PCB-1\nanswer ok\nedit\nchoose 12320 2\npress 12303\n"
                          "choose 12301 3\npress 1\nfield 12337 U1\nfield 12375 10\nfield 12383 5\npress 12306\npress 1\n"
                          "save saved.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  CAppContext app;
  CKelviaDoc saved(app);
  const CPcbLayout& layout = SavedLayout(saved, "PCB-1");
  ASSERT_EQ(layout.components.size(), 1u);
  ASSERT_NE(layout.components[0]->component.get(), nullptr);
  EXPECT_EQ(layout.components[0]->component->name, "Cap");
  EXPECT_DOUBLE_EQ(layout.components[0]->GetPower(), 0.5);
  const auto* types = dynamic_cast<const CPcbCompsContainer*>(saved.GetProjectComponentTypes());
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->GetCount(), 2);
  EXPECT_EQ(types->GetAt(1)->name, "Cap");
}

// The Report page's Copy in a script: the run's clipboard takes the page's plain text, which the
// log shows, twice the same; the sheet's Cancel leaves the project as it was.
TEST_F(BoardDialogs, TheReportPagesCopyPutsTheShownReportOnTheRunsClipboard) {
  WriteProject();
  const auto run = Script("open pcb.hcb\ncurrent Interior/PCB-1\nedit\nfield 12367 3\nchoose 12320 3\npress 12311\n"
                          "choose 12320 0\nchoose 12320 3\npress 12311\npress 2\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  const std::string log = Log();
  // Each copy: the text after "Copied:" up to the log's next time-stamped line.
  std::vector<std::string> copies;
  const std::regex stamp("\n[0-9]{4}-[0-9]{2}-[0-9]{2} ");
  for (std::size_t at = log.find("Copied:\n"); at != std::string::npos; at = log.find("Copied:\n", at + 1)) {
    std::smatch next;
    const auto from = log.begin() + static_cast<std::ptrdiff_t>(at + 8);
    copies.emplace_back(from, std::regex_search(from, log.end(), next, stamp) ? next[0].first : log.end());
  }
  ASSERT_EQ(copies.size(), 2u) << log;
  EXPECT_NE(copies[0].find("PCB object name:\tPCB-1"), std::string::npos) << copies[0];
  EXPECT_NE(copies[0].find("Thickness (mm):\t3 "), std::string::npos) << copies[0];  // as typed, before any store
  EXPECT_EQ(copies[0].find('\\'), std::string::npos) << copies[0];  // the plain form, no control words
  EXPECT_EQ(copies[1], copies[0]);
}

}  // namespace board_dialogs_e2e_test
}  // namespace modeller
