// The measuring tools through the built `boardwise`, scripted: Set Reference Point takes a
// formula and the box's centre, the saved project keeps the point; the Distance Toolkit moves the
// box by a typed distance from it; Measure picks a vertex, logs the distance and moves the box by
// a typed vector. Every project is read back by the project reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "numkit_testing/program_runner.hpp"

namespace modeller {
namespace measure_tools_e2e_test {

namespace fs = std::filesystem;

struct MeasureTools : ::testing::Test {
  MeasureTools() {
    RegisterParametricKinds();
    RegisterBoardKinds();
    RegisterStudyKinds();
    for (const char* d : {"work", "home", "config", "tmp"}) fs::create_directory(root / d);
    work = root / "work";
  }
  numkit::testing::ProgramRun Script(const std::string& text) {
    std::ofstream(work / "run.txt") << text;
    numkit::testing::ProgramCall call{BOARDWISE, {"c", "run.txt"}, work, std::nullopt, {}};
    call.env = {{"HOME", (root / "home").string()}, {"XDG_CONFIG_HOME", (root / "config").string()},
                {"TMPDIR", (root / "tmp").string()}};
    return numkit::testing::run_program(call);
  }
  std::string Log() const { return common::testing::ReadAll((work / "Kelvia.log").string()); }
  common::testing::TempFolder folder{"measure-tools-e2e-"};
  fs::path root{folder.path()}, work;
};

// B: 20 x 10 x 30 mm at (50, 40, 0) mm; lengths in mm, the program's first length unit.
TEST_F(MeasureTools, TheReferencePointIsKeptTheToolkitAndTheMeasureMoveTheBox) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
    block->Release();
    block->SetName("B");
    const double size[3] = {0.02, 0.01, 0.03};
    block->SetSize(size);
    common::CTransform at;
    at.Trans = {0.05, 0.04, 0};
    block->SetTransform(at);
    doc.GetRoot()->GetInterior()->AddChild(block.get());
    ASSERT_TRUE(doc.SaveProject((work / "p.hcb").string()));
  }
  const auto run = Script(
      "open p.hcb\ncurrent Interior/B\n"
      // x from the box's centre, y typed as a formula, z left at 0; a refused box first.
      "command 32799\ncheck 10514 1\nfield 10518 2*\npress 1 refused 1218\nfield 10518 5*2\npress 1\nsave ref.hcb\n"
      // 0 from the reference point to the box's minimum along y: the box moves to y = 10 mm.
      "command 32794\nfield 10039 0\npress 10017\npress 1\nsave toolkit.hcb\n"
      // The box's vertex 0 measured from the origin, then put 5 mm further along x.
      "command 32944\npick Interior/B 0\nfield 10939 65\npress 1\npress 2\nsave measured.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("L = 0.0509902 m (dX 0.05, dY 0.01, dZ 0)"), std::string::npos) << Log();

  const auto read = [this](const char* file, CAppContext& app) {
    auto doc = std::make_unique<CKelviaDoc>(app);
    EXPECT_TRUE(doc->OpenProject((work / file).string())) << doc->OpenRefusal();
    return doc;
  };
  CAppContext app;
  const auto ref = read("ref.hcb", app);
  ASSERT_NE(ref->GetRefPoints(), nullptr);
  EXPECT_NEAR(ref->GetRefPoints()->stored[0], 0.06, 1e-12);
  EXPECT_NEAR(ref->GetRefPoints()->stored[1], 0.01, 1e-12);
  EXPECT_EQ(ref->GetRefPoints()->stored[2], 0.0);
  const auto at = [](CKelviaDoc& doc) { return doc.GetRoot()->GetInterior()->FindChildByName("B")->GetTransform().Trans; };
  EXPECT_NEAR(at(*ref)[1], 0.04, 1e-12);
  const auto toolkit = read("toolkit.hcb", app);
  EXPECT_NEAR(at(*toolkit)[0], 0.05, 1e-12);
  EXPECT_NEAR(at(*toolkit)[1], 0.01, 1e-12);
  const auto measured = read("measured.hcb", app);
  EXPECT_NEAR(at(*measured)[0], 0.065, 1e-12);
  EXPECT_NEAR(at(*measured)[1], 0.01, 1e-12);
  EXPECT_NEAR(measured->GetRefPoints()->stored[0], 0.06, 1e-12);
}

}  // namespace measure_tools_e2e_test
}  // namespace modeller
