// The composite-object constructors through the built `boardwise`, scripted: a constructor row
// opens its form over a new group, its lines rebuild it, OK keeps it and Cancel leaves nothing;
// the saved project is read back and the elements file taken by the built solver.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "numkit_testing/patterns.hpp"
#include "numkit_testing/program_runner.hpp"

namespace modeller {
namespace constructor_dialogs_e2e_test {

namespace fs = std::filesystem;

std::string TextOf(const fs::path& p) { return common::testing::ReadAll(p.string()); }

struct ConstructorDialogs : ::testing::Test {
  ConstructorDialogs() {
    RegisterParametricKinds();
    RegisterBoardKinds();
    RegisterStudyKinds();
    for (const char* d : {"work", "home", "config", "tmp"}) fs::create_directory(root / d);
    work = root / "work";
    fs::copy_file(fs::path(FIXTURES) / "steady-block.hcb", work / "box.hcb");
    CAppContext app;
    CKelviaDoc doc(app);
    EXPECT_TRUE(doc.OpenProject((work / "box.hcb").string()));
    doc.GetRoot()->GetEnclosure()->GetSize(enclosure);
  }
  // A "place" line putting `path`'s origin at the fractions `at` of the enclosure (in mm).
  std::string Place(const std::string& path, const double at[3]) const {
    std::string line = "place " + path;
    for (int axis = 0; axis < 3; ++axis) line += " " + std::to_string(1000 * at[axis] * enclosure[axis]);
    return line + "\n";
  }
  numkit::testing::ProgramRun Script(const std::string& text) {
    std::ofstream(work / "run.txt") << text;
    numkit::testing::ProgramCall call{BOARDWISE, {"c", "run.txt"}, work, std::nullopt, {}};
    call.env = {{"HOME", (root / "home").string()}, {"XDG_CONFIG_HOME", (root / "config").string()},
                {"TMPDIR", (root / "tmp").string()}, {"OMP_NUM_THREADS", "2"}};
    return numkit::testing::run_program(call);
  }
  // The set of a steady project through the built solver: one pass.
  numkit::testing::ProgramRun SolveOnePass(const fs::path& folder, const std::string& base) {
    const fs::path tsk = folder / (base + ".tsk");
    const std::string task = numkit::testing::PatternReplace(TextOf(tsk), "\n *[0-9]+( +MIter\n)", "\n       1$1");
    std::ofstream(tsk) << task;
    std::ofstream list(folder / "batch.dat");
    for (const std::string& name : {base + ".grd", base + ".tsk", base + ".elm", std::string("in.fld"),
                                   std::string("out.fld"), std::string("output.dat"), base + ".plt",
                                   std::string("stop.dat"), std::string("monitor.dat"), std::string("status.dat"),
                                   base + ".jex", base + ".cvs", base + ".cvd", std::string("rep.dat"),
                                   std::string("obj.dat"), std::string("pic.dat")})
      list << (folder / name).string() << "\n";
    list.close();
    numkit::testing::ProgramCall call{SOLVER, {}, folder, "batch.dat", {{"OMP_NUM_THREADS", "2"}}};
    return numkit::testing::run_program(call);
  }
  std::string Log() const { return TextOf(work / "Kelvia.log"); }
  // The names of the fixture's objects, in order.
  static std::vector<std::string> InteriorNames(CKelviaDoc& doc) {
    std::vector<std::string> names;
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    for (std::int32_t i = 0; i < interior->GetChildCount(); ++i) names.push_back(interior->GetChildAt(i)->GetName());
    return names;
  }
  common::testing::TempFolder folder{"constructor-dialogs-e2e-"};
  fs::path root{folder.path()}, work;
  double enclosure[3] = {};
};

double Volume(const CGroupObj& group) {
  double v = 0;
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) v += group.GetChildAt(i)->AsCompObj()->GetGeometry()->GetVolume();
  return v;
}

// The block with a hole from its row: an elliptic 8-segment hole, a size applied and then
// changed before OK; OK keeps the last build. A second opening starts from the values kept and
// builds the same block at once. The saved project holds both, each piece a solid of the
// elements file, and the built solver runs on them.
TEST_F(ConstructorDialogs, ABlockWithAHoleFromItsRowIsSavedExportedAndSolved) {
  // Lengths in mm; the groups' axes (their hole's centre) in the enclosure's middle plane of y.
  const double first[3] = {0.25, 0.5, 0.8}, second[3] = {0.75, 0.5, 0.8};
  fs::create_directory(work / "out");
  const auto run = Script(
      "open box.hcb\ncommand 32780\nfield 10415 Ring\nchoose 10462 0\nchoose 10360 1\nfield 10368 50\npress 10017\n"
      "field 10368 30\nfield 10369 10\nfield 10370 20\npress 1\n" + Place("Interior/Ring", first) +
      "command 32780\nfield 10415 Again\npress 1\n" + Place("Interior/Again", second) + "save saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  CAppContext app;
  CKelviaDoc saved(app);
  ASSERT_TRUE(saved.OpenProject((work / "saved.hcb").string())) << saved.OpenRefusal();
  // The octagon inscribed in the ellipse of half-axes a, b has the area 4 a b sin(pi/4).
  const double a = 0.015, b = 0.005, h = 0.02;
  const double expected = (4 * a * b - 4 * a * b * std::sin(std::numbers::pi / 4)) * h;
  const std::string elm = TextOf(work / "out" / "set.elm");
  for (const char* name : {"Ring", "Again"}) {
    SCOPED_TRACE(name);
    CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName(name);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->AsGroupObj(), nullptr);
    const CGroupObj& group = *node->AsGroupObj();
    EXPECT_EQ(group.GetChildCount(), 12);  // 8 segments, "b" boxes beside four of them
    EXPECT_NEAR(Volume(group), expected, 1e-12 * expected);
    for (std::int32_t i = 0; i < group.GetChildCount(); ++i) {
      const std::string path = std::string("\n/Interior/") + name + "/" + group.GetChildAt(i)->GetName() + "\n";
      EXPECT_NE(elm.find(path), std::string::npos) << path;
    }
  }
  const auto solved = SolveOnePass(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line().rfind(" >>>>>  ", 0), 0u) << solved.out;  // its closing line
}

// Cancel, right after the opening or after an Apply, takes the group out again, and so does a
// constructor left open when the next command comes; a construction kept by OK after an Apply is
// one undo step. The saved project holds the fixture's objects only.
TEST_F(ConstructorDialogs, CancelOrOneUndoAfterOkLeavesTheProjectAsItWas) {
  std::vector<std::string> before;
  {
    CAppContext app;
    CKelviaDoc doc(app);
    ASSERT_TRUE(doc.OpenProject((work / "box.hcb").string()));
    before = InteriorNames(doc);
  }
  const auto run = Script(
      "open box.hcb\ncommand 32783\npress 2\ncommand 32782\nfield 10368 20\npress 10017\npress 2\n"
      "command 32784\nfield 10233 Slope\npress 10017\n"
      "command 32781\nfield 10415 Cut\nfield 10368 20\npress 10017\nfield 10370 5\npress 1\ncommand 57643\n"
      "save saved.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  CAppContext app;
  CKelviaDoc saved(app);
  ASSERT_TRUE(saved.OpenProject((work / "saved.hcb").string())) << saved.OpenRefusal();
  EXPECT_EQ(InteriorNames(saved), before);
}

}  // namespace constructor_dialogs_e2e_test
}  // namespace modeller
