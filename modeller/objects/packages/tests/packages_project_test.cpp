// The main road of the packages: a project holding every form of package (detailed, compact,
// resistor model, DELPHI) in the fan-cooled box saves and opens equal, and the program as built,
// `boardwise c`, opens it, rebuilds its compact package with the package-resistance program
// that lies beside it, and exports a set that the built solver takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/default_board_package.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/solver-run/testing/fan_box_model.hpp"
#include "numkit_testing/program_runner.hpp"
#include "solver/numkit/testing/numkit_testing/temp_folder.hpp"
#include "modeller/objects/packages/tests/test_paths.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

CChipObj* Place(CKelviaDoc& doc, CChipObjLayout* layout, const char* name, double x, double watts,
                void (*set_up)(CChipObjLayout&) = nullptr) {
  Ref<CChipObj> chip(new CChipObj(layout));
  chip->SetName(name);
  CTransform t;
  t.Trans = {x, 0.03, 0.0066};  // on the board, beside its three blocks
  chip->SetTransform(t);
  doc.GetRoot()->GetInterior()->AddChild(chip.get());
  layout->SetDefaults(&doc);
  if (set_up != nullptr) set_up(*layout);
  chip->Rebuild();
  EXPECT_EQ(chip->SetParam(7, watts), 1) << name;
  return chip.get();
}

// The box with a package of each form; `program_folder` where the package-resistance program
// is looked for (none: the compact package stays uncomputed, with resistances of 1).
void BuildBox(CKelviaDoc& doc, CAppContext& app, const std::string& program_folder) {
  app.programFolder = program_folder;
  fan_box::Build(doc, 0);
  Place(doc, new CChipObjLayout_Dip, "Dip", 0.03, 1.5);
  Place(doc, new CChipObjLayout_Qfp, "Qfp", 0.07, 2.0, [](CChipObjLayout& l) {
    l.modelMode = CChipObjLayout::kCompact;
    l.compactType = CChipObjLayout::kJedec2R;
  });
  CChipObj* res = Place(doc, new CChipObjLayout_RES, "Res", 0.11, 1.0);
  for (std::int32_t id : {3, 4}) EXPECT_EQ(res->SetParam(id, 0.01), 1);
  Place(doc, new CChipObjLayout_DEL, "Delphi", 0.15, 0.5, [](CChipObjLayout& l) {
    static_cast<CChipObjLayout_DEL&>(l).network = {{4, 1, 12.5}, {4, 5, 3.25}};
  });
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
}

const char* const kPackages[] = {"Dip", "Qfp", "Res", "Delphi"};

TEST(PackagesProject, EveryFormSavesAndOpensEqualAndSavesBackTheSame) {
  numkit::testing::TempFolder saved{"packages-project"};
  const std::string first = (saved.path() / "first.hcb").string(), second = (saved.path() / "second.hcb").string(),
                    third = (saved.path() / "third.hcb").string();
  doc_testing::DocFixture made;
  BuildBox(made.doc, made.app, fs::path(TESSAR).parent_path().string() + "/");
  ASSERT_TRUE(made.doc.SaveProject(first));
  doc_testing::DocFixture opened;
  ASSERT_TRUE(opened.doc.OpenProject(first));
  for (const char* name : kPackages) {
    CNodeObj* was = made.doc.GetRoot()->GetInterior()->FindChildByName(name);
    CNodeObj* now = opened.doc.GetRoot()->GetInterior()->FindChildByName(name);
    ASSERT_NE(now, nullptr) << name;
    EXPECT_EQ(now->runtimeClass().name, "CChipObj");
    EXPECT_TRUE(now->IsEqual(*was)) << name;
  }
  const auto* qfp = dynamic_cast<CChipObj*>(opened.doc.GetRoot()->GetInterior()->FindChildByName("Qfp"));
  EXPECT_TRUE(qfp->Layout()->compactModel.computed);
  ASSERT_TRUE(opened.doc.SaveProject(second));
  doc_testing::DocFixture again;
  ASSERT_TRUE(again.doc.OpenProject(second));
  ASSERT_TRUE(again.doc.SaveProject(third));
  EXPECT_TRUE(ReadAll(second) == ReadAll(third));
}

double LineValue(const std::string& text, const std::string& name) {
  const std::size_t at = text.find(name + "\n");
  if (at == std::string::npos) return -1;
  const std::size_t begin = text.rfind('\n', at) + 1;
  return std::stod(text.substr(begin, at - begin));
}

TEST(PackagesProject, BoardwiseRebuildsTheCompactPackageWithItsProgramAndExportsTheSet) {
  numkit::testing::TempFolder root{"packages-boardwise"};
  const fs::path work = root.path() / "work";
  for (const char* d : {"work", "home", "config", "data", "cache", "tmp", "work/out"})
    fs::create_directories(root.path() / d);
  double expected_rjb = 0;
  {
    // Saved where no program lies: the compact package goes out uncomputed. Its parts are small
    // against the box: the export's emissivity step rebuilds it, in the program, with the
    // program beside it.
    doc_testing::DocFixture f;
    BuildBox(f.doc, f.app, (root.path() / "cache").string() + "/");
    auto* qfp = dynamic_cast<CChipObj*>(f.doc.GetRoot()->GetInterior()->FindChildByName("Qfp"));
    ASSERT_FALSE(qfp->Layout()->compactModel.computed);
    f.doc.GetGlobalSettings()->fMinRadsrfRelSize = 0.5;
    f.doc.GetSolverSettings()->maxIterations = 1;
    ASSERT_TRUE(f.doc.SaveProject((work / "box.hcb").string()));
    f.app.programFolder = fs::path(TESSAR).parent_path().string() + "/";
    qfp->Rebuild();
    ASSERT_TRUE(qfp->Layout()->compactModel.computed);
    expected_rjb = qfp->Layout()->compactModel.Rjb;
  }
  std::ofstream(work / "run.txt") << "open box.hcb\ngrid\nexport \"out/set\"\nexpect file out/set.elm\n";
  numkit::testing::ProgramCall call{BOARDWISE, {"c", "run.txt"}, work, std::nullopt, {}};
  call.env = {
      {"HOME", (root.path() / "home").string()},          {"XDG_CONFIG_HOME", (root.path() / "config").string()},
      {"XDG_DATA_HOME", (root.path() / "data").string()}, {"XDG_CACHE_HOME", (root.path() / "cache").string()},
      {"TMPDIR", (root.path() / "tmp").string()},         {"OMP_NUM_THREADS", "2"}};
  const auto modeller_run = numkit::testing::run_program(call);
  ASSERT_EQ(modeller_run.status, 0) << modeller_run.out << ReadAll(work / "Kelvia.log");
  const std::string elements = ReadAll(work / "out" / "set.elm");
  for (const char* part :
       {"/Interior/Dip/Lead down 16", "/Interior/Qfp/Qfp", "/Interior/Res/Res", "/Interior/Delphi/Resistors Network"})
    EXPECT_NE(elements.find("\n" + std::string(part) + "\n"), std::string::npos) << part;
  // The compact block carries what the program beside the modeller gave, not the 1 K/W saved.
  const std::size_t qfp = elements.find("\n/Interior/Qfp/Qfp\n");
  ASSERT_NE(qfp, std::string::npos);
  const double rjb = LineValue(elements.substr(qfp), "rjb_RESISTOR");
  EXPECT_NEAR(rjb, expected_rjb, 1e-5 * expected_rjb);
  EXPECT_GT(std::fabs(rjb - 1.0), 1e-3);

  const fs::path out = work / "out";
  std::ofstream list(out / "batch.dat");
  for (const char* name :
       {"set.grd", "set.tsk", "set.elm", "in.fld", "out.fld", "output.dat", "set.plt", "stop.dat", "monitor.dat",
        "status.dat", "set.jex", "set.cvs", "set.cvd", "rep.dat", "obj.dat", "pic.dat"})
    list << (out / name).string() << "\n";
  list.close();
  // The solver's leaks are its own tests' to check: on this model the leak checker of the
  // sanitizer runtime reads a thread's dynamic TLS range as garbage and stops with its own fatal
  // error after the run, so this child runs without it.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
  const auto run = numkit::testing::run_program(
      {SUITE_SOLVER_PROGRAM, {}, out, "batch.dat", {{"OMP_NUM_THREADS", "2"}, {"ASAN_OPTIONS", options}}});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("ERR"), std::string::npos) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Not converged: Max iterations reached") << run.out;
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// "Add IC Package" on a layered board: resistor models U1, then U2, on the board solid's top face.
TEST(BoardPackages, TwoDefaultPackagesStandOnTheBoardNamedInTurn) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  Ref<CNewPcbObj> board(new CNewPcbObj);
  f.doc.GetRoot()->GetInterior()->AddChild(board.get());
  CChipObj* u1 = CreateDefaultChipObj(*board, &f.doc);
  CChipObj* u2 = CreateDefaultChipObj(*board, &f.doc);
  ASSERT_TRUE(u1 != nullptr && u2 != nullptr);
  EXPECT_EQ(u1->GetName(), "U1");
  EXPECT_EQ(u2->GetName(), "U2");
  for (CChipObj* chip : {u1, u2}) {
    EXPECT_EQ(chip->GetParent(), board.get());
    EXPECT_EQ(chip->GetPackageKind(), package_kinds::kResistor);
    ASSERT_EQ(chip->GetChildCount(), 1);
    EXPECT_EQ(chip->GetChildAt(0)->GetName(), chip->GetName());
    TBox3D box;
    chip->GetBounds(box, CTransform{});  // in the board's frame
    EXPECT_NEAR(box.zmin, board->GetBoardThickness(), 1e-15);
    EXPECT_NEAR(box.zmax - box.zmin, 0.003, 1e-15);
  }
}

}  // namespace
}  // namespace modeller
