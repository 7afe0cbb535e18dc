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

#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {
namespace constructor_dialogs_e2e_test {

namespace fs = std::filesystem;

using e2e::SolveOnePass;
using e2e::TextOf;

struct ConstructorDialogs : e2e::ProgramSession {
  ConstructorDialogs() : ProgramSession("constructor-dialogs-e2e-") {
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
  // The names of the project's objects, in order.
  static std::vector<std::string> InteriorNames(CKelviaDoc& doc) {
    std::vector<std::string> names;
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    for (std::int32_t i = 0; i < interior->GetChildCount(); ++i) names.push_back(interior->GetChildAt(i)->GetName());
    return names;
  }
  double enclosure[3] = {};
};

// The pieces' power (W), shared out by volume.
double Power(const CGroupObj& group) {
  double sum = 0;
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) {
    CDependentPropImpl* power = nullptr;
    if (group.GetChildAt(i)->AsCompObj()->GetProps()->GetPower(power)) sum += power->GetIndependentValue();
  }
  return sum;
}

double Volume(const CGroupObj& group) {
  double v = 0;
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) v += group.GetChildAt(i)->AsCompObj()->GetGeometry()->GetVolume();
  return v;
}

// One object of each constructor's row, typed on its form (sizes 10 and 30 mm across, 20 mm
// along its axis) and kept by OK. The block with a hole is applied at another size first and opened a second time, which
// starts from the values kept and builds the same block at once. The saved project holds every
// group with the pieces its closed form asks for, each piece (but the cutout's) is an element of
// the elements file, and the built solver runs on them.
TEST_F(ConstructorDialogs, EachConstructorsObjectIsSavedExportedAndSolved) {
  constexpr double kPi = std::numbers::pi;
  const double a = 0.005, b = 0.015, h = 0.02;  // half-axes and height
  const std::string round = "choose 10360 1\nchoose 10462 0\nfield 10368 10\nfield 10369 30\nfield 10370 20\n";
  struct Row {
    const char* name;
    int command;
    std::string lines;
    double at[3];      // its origin, as fractions of the enclosure (clear of the fixture's block)
    int pieces;        // -1: not checked
    double volume;     // NaN: not checked
    bool elements = true;  // its pieces are elements of the file (a cutout only cuts others)
    double power = 0;      // W, typed on the pieces' set and shared out among them
  };
  const Row rows[] = {
      // The box less the octagon inscribed in its ellipse; "b" boxes beside four of the 8 segments.
      {"Ring", 32780, round + "field 10368 20\npress 10017\nfield 10368 10\npress 10452\nfield 10448 12\npress 1\n",
       {0.25, 0.5, 0.8}, 12, (4 * a * b - 4 * a * b * std::sin(kPi / 4)) * h, true, 12},
      {"Again", 32780, "", {0.75, 0.5, 0.8}, 12, (4 * a * b - 4 * a * b * std::sin(kPi / 4)) * h},
      // 3 slices, the first of the list.
      {"Cut", 32781, round, {0.125, 0.5, 0.05}, 3, NAN, false},
      // The octagon itself: (N/2) a b sin(2 pi / N) h.
      {"Sector", 32782, round, {0.375, 0.5, 0.05}, -1, 4 * a * b * std::sin(kPi / 4) * h},
      // 8 plates of the wall: 4 rectangles and 4 baffles.
      {"Tube", 32783, round, {0.625, 0.5, 0.05}, 8, NAN},
      // Upright: one box of W x H x D.
      {"Slab", 32784, "field 10241 10\nfield 10229 30\nfield 10227 20\n", {0.875, 0.3, 0.1}, 1, 0.01 * 0.03 * 0.02},
  };
  std::string script = "open box.hcb\n";
  for (const Row& row : rows) {
    const int name_field = row.command == 32784 ? 10233 : 10415;
    script += "command " + std::to_string(row.command) + "\nfield " + std::to_string(name_field) + " " + row.name + "\n" +
              row.lines + "press 1\n" + Place(std::string("Interior/") + row.name, row.at);
  }
  fs::create_directory(work / "out");
  const auto run = Script(script + "save saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  const std::string elm = TextOf(work / "out" / "set.elm");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName(row.name);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->AsGroupObj(), nullptr);
    const CGroupObj& group = *node->AsGroupObj();
    EXPECT_GT(group.GetChildCount(), 0);
    if (row.pieces >= 0) EXPECT_EQ(group.GetChildCount(), row.pieces);
    if (!std::isnan(row.volume)) EXPECT_NEAR(Volume(group), row.volume, 1e-12 * row.volume);
    if (row.power > 0) EXPECT_NEAR(Power(group), row.power, 1e-12 * row.power);
    for (std::int32_t i = 0; i < group.GetChildCount(); ++i) {
      const std::string path = std::string("\n/Interior/") + row.name + "/" + group.GetChildAt(i)->GetName() + "\n";
      EXPECT_EQ(elm.find(path) != std::string::npos, row.elements) << path;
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
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    before = InteriorNames(doc);
  }
  const auto run = Script(
      "open box.hcb\ncommand 32783\npress 2\ncommand 32782\nfield 10368 20\npress 10017\npress 2\n"
      "command 32784\nfield 10233 Slope\npress 10017\n"
      "command 32781\nfield 10415 Cut\nfield 10368 20\npress 10017\nfield 10370 5\npress 1\ncommand 57643\n"
      "save saved.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  EXPECT_EQ(InteriorNames(saved), before);
}

}  // namespace constructor_dialogs_e2e_test
}  // namespace modeller
