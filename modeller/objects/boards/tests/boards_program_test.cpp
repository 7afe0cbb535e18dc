// The main road of the boards through the program as built: a project with a classic board
// (a component on a solid gap) and a layered board is saved; `boardwise c` opens it (the kinds
// registered by the program's own start), grids it and exports its set; the built solver takes
// the set for one pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/testing/temp_folder.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "numkit_testing/program_runner.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "modeller/objects/boards/tests/test_paths.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

bool SaveBoards(const std::string& path) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  const double size[3] = {0.1, 0.1, 0.1};
  f.doc.ResizeModel(size, nullptr, false);
  f.doc.GetSolverSettings()->maxIterations = 1;
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();

  Ref<CPcbObj> classic(new CPcbObj);
  classic->SetName("Classic");
  classic->ResetLayout(&f.doc);
  CPcbLayout& layout = *classic->Layout();
  layout.board->geometry->outline->SetSquare(0.06);
  layout.board->material->power = 1.0;
  Ref<CPcbComp_Box> type(new CPcbComp_Box);
  type->Reset();
  type->name = "Chip";
  type->power = 2.0;
  type->body = TBox3D{0, 0, 0, 0.01, 0.01, 0.003};
  auto placed = std::make_unique<CPcbCompInstance>();
  placed->Clear(type.get());
  placed->name = "U1";
  placed->x = placed->y = 0.02;
  placed->gap->gapType = CPcbCompInterface::kSolidBlock;
  layout.components.push_back(std::move(placed));
  classic->Rebuild();
  CTransform at;
  at.Trans = {0.02, 0.02, 0.03};
  classic->SetTransform(at);
  interior->AddChild(classic.get());

  Ref<CNewPcbObj> layered(new CNewPcbObj);
  const double board[3] = {0.05, 0.05, 0.0016};
  layered->GetBoardGroup()->SetSize(board);
  layered->GetBoardGroup()->mode = CNewPcbBoardGrp::kLayers;
  layered->RecomputeBoard();
  at.Trans = {0.025, 0.025, 0.07};
  layered->SetTransform(at);
  interior->AddChild(layered.get());
  f.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  return f.doc.SaveProject(path);
}

TEST(BoardsProgram, BoardwiseOpensGridsAndExportsBoardsAndTheSolverTakesTheSet) {
  numkit::testing::TempFolder root{"boards-boardwise"};
  const fs::path work = root.path() / "work";
  for (const char* d : {"work", "home", "config", "data", "cache", "tmp", "work/out"}) fs::create_directories(root.path() / d);
  ASSERT_TRUE(SaveBoards((work / "boards.hcb").string()));
  std::ofstream(work / "run.txt") << "open boards.hcb\ngrid\nexport \"out/set\"\nexpect file out/set.elm\n";
  numkit::testing::ProgramCall call{BOARDWISE, {"c", "run.txt"}, work, std::nullopt, {}};
  call.env = {{"HOME", (root.path() / "home").string()},          {"XDG_CONFIG_HOME", (root.path() / "config").string()},
              {"XDG_DATA_HOME", (root.path() / "data").string()}, {"XDG_CACHE_HOME", (root.path() / "cache").string()},
              {"TMPDIR", (root.path() / "tmp").string()},         {"OMP_NUM_THREADS", "2"}};
  const auto modeller_run = numkit::testing::run_program(call);
  ASSERT_EQ(modeller_run.status, 0) << modeller_run.out << common::testing::ReadAll((work / "Kelvia.log").string());
  const fs::path out = work / "out";
  const std::string elements = common::testing::ReadAll((out / "set.elm").string());
  for (const char* part : {"/Interior/Classic/Board/Plate", "/Interior/Classic/Components/U1",
                           "/Interior/Classic/Components/U1-gap", "/Interior/PCB/Board/Board"})
    EXPECT_NE(elements.find("\n" + std::string(part) + "\n"), std::string::npos) << part;

  std::ofstream list(out / "batch.dat");
  for (const char* name : {"set.grd", "set.tsk", "set.elm", "in.fld", "out.fld", "output.dat", "set.plt", "stop.dat",
                           "monitor.dat", "status.dat", "set.jex", "set.cvs", "set.cvd", "rep.dat", "obj.dat", "pic.dat"})
    list << (out / name).string() << "\n";
  list.close();
  const auto run = numkit::testing::run_program({SUITE_SOLVER_PROGRAM, {}, out, "batch.dat", {{"OMP_NUM_THREADS", "2"}}});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("ERR"), std::string::npos) << run.out;
}

// The new project's layered board resized by a script line, as the mode bar's size fields do it:
// the saved project, read back, holds the typed size (it once reverted silently); a strip is
// refused on the terminal with the run failed.
TEST(BoardsProgram, BoardwiseResizesTheNewProjectsBoardAndTheSavedProjectKeepsIt) {
  numkit::testing::TempFolder root{"boards-resize"};
  const fs::path work = root.path() / "work";
  for (const char* d : {"work", "home", "config", "data", "cache", "tmp"}) fs::create_directories(root.path() / d);
  const auto boardwise = [&](const std::string& script) {
    std::ofstream(work / "run.txt") << script;
    numkit::testing::ProgramCall call{BOARDWISE, {"c", "run.txt"}, work, std::nullopt, {}};
    call.env = {{"HOME", (root.path() / "home").string()},          {"XDG_CONFIG_HOME", (root.path() / "config").string()},
                {"XDG_DATA_HOME", (root.path() / "data").string()}, {"XDG_CACHE_HOME", (root.path() / "cache").string()},
                {"TMPDIR", (root.path() / "tmp").string()}};
    return numkit::testing::run_program(call);
  };
  const auto board_of = [](doc_testing::DocFixture& f) -> CNewPcbObj* {
    CGroupObj* interior = f.doc.GetRoot()->GetInterior();
    return interior->GetChildCount() == 1 ? interior->GetChildAt(0)->AsNewPcb() : nullptr;
  };
  // The board's name as the new project gives it.
  ASSERT_EQ(boardwise("new\nsave new.hcb\n").status, 0);
  doc_testing::DocFixture fresh;
  ASSERT_TRUE(fresh.doc.OpenProject((work / "new.hcb").string()));
  ASSERT_NE(board_of(fresh), nullptr);
  const std::string path = "\"Interior/" + board_of(fresh)->GetName() + "\"";

  // A fresh profile types lengths in millimetres.
  const auto sized = boardwise("new\nsize " + path + " 250 300 2\nsave sized.hcb\n");
  ASSERT_EQ(sized.status, 0) << sized.out;
  doc_testing::DocFixture read;
  ASSERT_TRUE(read.doc.OpenProject((work / "sized.hcb").string()));
  CNewPcbObj* board = board_of(read);
  ASSERT_NE(board, nullptr);
  double size[3];
  board->GetSize(size);
  EXPECT_NEAR(size[0], 0.25, 1e-9);
  EXPECT_NEAR(size[1], 0.3, 1e-9);
  EXPECT_NEAR(size[2], 0.002, 1e-9);
  EXPECT_NEAR(board->GetBoardThickness(), 0.002, 1e-9);

  const auto strip = boardwise("new\nsize " + path + " 5 300 2\n");
  EXPECT_EQ(strip.status, 1);
  EXPECT_NE(strip.out.find("refuses the size 5 x 300 x 2"), std::string::npos) << strip.out;
}

}  // namespace
}  // namespace modeller
