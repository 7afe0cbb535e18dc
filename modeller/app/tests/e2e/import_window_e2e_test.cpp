// The STL import window through the built `boardwise`, scripted: File > Import > STL File...
// (32925) opens it, its Open takes two STL files and a text file the test writes, and Import puts
// the parts as one group into the saved project's model, whose run sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "numkit_testing/program_runner.hpp"
#include "platform/com/module_loader.hpp"
#include "step-export/library/meshford.h"

namespace modeller {
namespace import_window_e2e_test {

namespace fs = std::filesystem;

// The number of SOLID records of the elements file whose object path line (with its line end)
// holds `owner`.
std::size_t SolidsOf(const std::string& elm, const std::string& owner) {
  std::size_t count = 0;
  for (std::size_t at = elm.find("\nSOLID\n"); at != std::string::npos; at = elm.find("\nSOLID\n", at + 1)) {
    const std::size_t id_end = elm.find('\n', at + 7);
    const std::size_t path_end = id_end == std::string::npos ? id_end : elm.find('\n', id_end + 1);
    if (path_end == std::string::npos) break;
    if (elm.substr(id_end + 1, path_end - id_end).find(owner) != std::string::npos) ++count;  // with its line end
  }
  return count;
}

struct ImportWindow : e2e::ProgramSession {
  ImportWindow() : ProgramSession("import-window-e2e-") {
    stl_testing::WriteFile((work / "box.stl").string(), stl_testing::BinaryStl(stl_testing::Box({0, 0, 0}, {1, 2, 3})));
    stl_testing::WriteFile((work / "sphere.stl").string(),
                           stl_testing::BinaryStl(stl_testing::Icosphere(2, 5, {20, 10, 10})));
    std::ofstream(work / "notes.txt") << "no facets here\n";
  }
};

TEST_F(ImportWindow, OpenedStlFilesBecomeOneGroupOfTheSavedProject) {
  const auto run = Script(
      "new\n"
      "importwindow open\n"  // not open yet: fails, so it is tried in the second script
      );
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(Log().find("no import window"), std::string::npos) << Log();

  ASSERT_EQ(Script("new\n"
                   "command 32925\n"
                   "importwindow unit mm\n"
                   "answer files box.stl\n"
                   "importwindow open\n"
                   "answer files notes.txt sphere.stl\n"
                   "importwindow open\n"
                   "importwindow rename 0 Rack\n"
                   // The sphere, 10 mm across, approximated by blocks of 2 mm.
                   "importwindow select 2\n"
                   "importwindow step 0 0.002\n"
                   "importwindow step 1 0.002\n"
                   "importwindow step 2 0.002\n"
                   "importwindow visible 2 0\n"
                   "importwindow select 0\n"
                   "importwindow import\n"
                   "command 32925\n"
                   "importwindow unhide\n"
                   "save p.hcb\n"
                   // Solve > Start, two iterations: the run sees the imported bodies.
                   "command 32875\nfield 10562 2\npress 1\n"
                   "grid\nexport set\n"
                   "start\nwait 120\nexpect outcome iterations\n")
                .status,
            0)
      << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("Import STL Files: 1 parts; Min{0; 0; 0} Max{1; 2; 3} Size {1, 2, 3} mm"), std::string::npos)
      << log;
  EXPECT_NE(log.find("2 objects imported; Import STL Files: 2 parts"), std::string::npos) << log;
  // Closing and opening again keeps the parts (Unhide All's line after the import's).
  EXPECT_NE(log.find("Result: passed - Import STL Files: 2 parts; Min{0; 0; 0}", log.find("objects imported")),
            std::string::npos)
      << log;

  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcb"));
  auto* group = dynamic_cast<CGroupObj*>(doc.GetRoot()->GetInterior()->FindChildByName("Rack"));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetChildCount(), 2);
  // The box's one SOLID and the sphere's blocks are in the solver's elements, which the built
  // solver takes to its closing line.
  const std::string elm = TextOf(work / "set.elm");
  EXPECT_EQ(SolidsOf(elm, "/Interior/Rack/box\n"), 1u) << elm.substr(0, 2000);
  EXPECT_GT(SolidsOf(elm, "/Interior/Rack/sphere"), 1u);
  const auto solved = e2e::SolveOnePass(work, "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line().rfind(" >>>>>  ", 0), 0u) << solved.out;
  // The box is recognised as a solid block of its size in metres; the sphere stays detailed.
  CCompObj* box = group->FindChildByName("box")->AsCompObj();
  ASSERT_NE(box, nullptr);
  double size[3];
  box->GetSize(size);
  EXPECT_NEAR(size[0], 0.001, 1e-12);
  EXPECT_NEAR(size[2], 0.003, 1e-12);
  auto* sphere = dynamic_cast<CImportObj*>(group->FindChildByName("sphere"));
  ASSERT_NE(sphere, nullptr);
  // Its blocks, of the step given on the page.
  EXPECT_FALSE(sphere->Layout()->boxes.empty());
  EXPECT_DOUBLE_EQ(sphere->Layout()->resolution[0], 0.002);
  EXPECT_EQ(sphere->Layout()->autoResolution[0], 0);

  // A part the list does not hold fails the line.
  EXPECT_EQ(Script("new\ncommand 32925\nimportwindow select 3\n").status, 1);
  EXPECT_NE(Log().find("no part 3"), std::string::npos);
}

// File > Import > STEP File...: a three-body file written through the STEP session converts into
// "B0" to "B2" (their products' names) as they come, each recognised as a solid block; a text
// file says so and adds nothing.
TEST_F(ImportWindow, AStepFilesBodiesBecomePartsNamedAfterTheirProducts) {
  {
    std::string error;
    auto module = com::LoadedModule::Open(MESHFORD, &error);
    ASSERT_TRUE(module) << error;
    const auto begin = module->Function<ExportMeshfordBeginFn>("ExportMeshfordBegin");
    const auto object = module->Function<ExportMeshfordProcessObjectFn>("ExportMeshfordProcessObject");
    const auto end = module->Function<ExportMeshfordEndFn>("ExportMeshfordEnd");
    ASSERT_TRUE(begin && object && end);
    ASSERT_EQ(begin("three"), 0);
    for (int i = 0; i < 3; ++i) {
      const double x = 0.03 * i;
      ASSERT_EQ(object(0, 0, 0, ("B" + std::to_string(i)).c_str(), 0x808080, x, 0.002, 0.002, x + 0.01, 0.012, 0.022, 0,
                       0, 0, 0, 0, 0, 0, 0, 0, 0, 2),
                0);
    }
    ASSERT_EQ(end((work / "three.step").string().c_str(), "test", "test", "three"), 0);
  }
  ASSERT_EQ(Script("new\n"
                   "command 33002\n"
                   "importwindow unit m\n"
                   "answer file three.step\n"
                   "importwindow open\n"
                   "answer file notes.txt\n"
                   "importwindow open\n"
                   "importwindow select 0\n"
                   "importwindow import\n"
                   "save s.hcb\n")
                .status,
            0)
      << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("Import STEP Files: 3 parts; Min{0; 0.002; 0.002} Max{0.07; 0.012; 0.022}"), std::string::npos)
      << log;
  EXPECT_NE(log.find("Unable to import STEP file notes.txt."), std::string::npos) << log;
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "s.hcb"));
  auto* group = dynamic_cast<CGroupObj*>(doc.GetRoot()->GetInterior()->FindChildByName("Assembly Object"));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetChildCount(), 3);
  for (int i = 0; i < 3; ++i) {
    CNodeObj* part = group->FindChildByName("B" + std::to_string(i));
    ASSERT_NE(part, nullptr) << i;
    EXPECT_NE(part->AsCompObj(), nullptr) << i;
  }
}

}  // namespace import_window_e2e_test
}  // namespace modeller
